/*
 * Reads and writes the settings file: a checksum word followed by four length-prefixed texts in
 * kFields order. FormatSettingsFile writes a zero placeholder and the fields, then overwrites the
 * first word with a CRC taken over the bytes with that word zeroed. ParseSettingsFile recomputes
 * the same CRC before it reads any field.
 */
#include "settings/SettingsFile.h"

#include "core/ByteOrder.h"
#include "core/Crc32.h"
#include "core/ReadFile.h"
#include "core/WriteFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vx {

namespace {

constexpr std::size_t kChecksumSize = 4;

// The fields in file order, which differs from the members' order.
struct Field {
    // A pointer to member, so one loop can reach each text by its place in the file.
    std::string Settings::*member;
    std::size_t capacity;
};
constexpr Field kFields[] = {
    {&Settings::saveStateFolder, kMaxFolderLength},
    {&Settings::textureFolder, kMaxFolderLength},
    {&Settings::textureModFolder, kMaxFolderLength},
    {&Settings::defaultCreator, kMaxCreatorLength},
};

// The bytes are taken by value so the check word can be zeroed without changing the caller's copy.
// A file under four bytes is zeroed whole.
std::uint32_t FileChecksum(std::vector<std::uint8_t> bytes) {
    std::fill_n(bytes.begin(), std::min(bytes.size(), kChecksumSize), std::uint8_t{0});
    CCrc32 crc;
    crc.Init(0);
    return crc.Compute(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

}  // namespace

std::vector<std::uint8_t> FormatSettingsFile(const Settings& settings) {
    std::vector<std::uint8_t> bytes;
    CByteWriter writer(bytes);
    writer.U32LE(0);
    for (const Field& field : kFields) {
        const std::string& text = settings.*field.member;
        writer.U32LE(static_cast<std::uint32_t>(text.size()));
        writer.Text(text);
    }
    StoreU32LE(bytes.data(), FileChecksum(bytes));
    return bytes;
}

int ParseSettingsFile(std::span<const std::uint8_t> bytes, Settings& settings) {
    settings = Settings{};
    CByteReader reader(bytes);
    std::optional<std::uint32_t> stored = reader.U32LE(0);
    // A file too short for the check word, or whose word differs, is rejected with the settings
    // already cleared.
    if (!stored || *stored != FileChecksum({bytes.begin(), bytes.end()})) return -1;

    std::size_t offset = kChecksumSize;
    for (const Field& field : kFields) {
        std::optional<std::uint32_t> length = reader.U32LE(offset);
        if (!length) break;
        offset += 4;
        std::size_t available = bytes.size() - offset;
        // take is bounded by what follows the length word and by the field's capacity. For
        // example, a folder length of 300 keeps 255 bytes, then all 300 are skipped.
        std::size_t take = std::min({static_cast<std::size_t>(*length), field.capacity, available});
        std::span<const std::uint8_t> text = bytes.subspan(offset, take);
        auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
        (settings.*field.member).assign(text.begin(), end);
        // The whole announced length is skipped, so the next field stays in place.
        if (*length >= available) break;
        offset += *length;
    }
    return 0;
}

int LoadSettingsFile(const std::string& path, Settings& settings) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (ReadWholeFile(path, kMaxSettingsFileSize, bytes, reason) != 0) {
        settings = Settings{};
        return -1;
    }
    return ParseSettingsFile(bytes, settings);
}

int SaveSettingsFile(const std::string& path, const Settings& settings) {
    if (path.empty()) return -1;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::vector<std::uint8_t> bytes = FormatSettingsFile(settings);
    return WriteWholeFile(path, bytes);
}

}  // namespace vx
