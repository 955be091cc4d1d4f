/*
 * Reads and writes the texture-mod layout through CByteReader and CByteWriter. Parsing checks the
 * header length once, then checks each entry header and its data block in sequence. It builds into
 * a local file, so the caller's file changes only on success. Serializing writes the same fields
 * in the same order, with each text field padded with zeros to its size.
 */
#include "texmod/TexModFile.h"

#include "core/ByteOrder.h"

#include <algorithm>

namespace vx {

namespace {

// A text field: up to its first NUL, or the whole field when it has none.
std::string ReadText(std::span<const std::uint8_t> field) {
    // With no NUL the whole field becomes the text, so a parsed name can be 28 bytes even though
    // writing keeps at most 27.
    auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

void WriteText(CByteWriter& writer, const std::string& text, std::size_t fieldSize) {
    // Keeps at most fieldSize - 1 bytes so at least one zero follows. For example, a 30-byte name
    // in the 28-byte field writes 27 bytes and 1 zero.
    std::size_t length = std::min(text.size(), fieldSize - 1);
    writer.Text(std::string_view(text).substr(0, length));
    writer.Zeros(fieldSize - length);
}

}  // namespace

int ParseTexModFile(std::span<const std::uint8_t> bytes, TexModFile& file) {
    CByteReader reader(bytes);
    if (!reader.Has(0, kTexModHeaderSize)) return -1;
    TexModFile parsed;
    TexModHeader& header = parsed.header;
    // Dereferenced without checks because the Has test covers the first 128 bytes: name 4–31,
    // creator 32–59, description 60–121, region 122, level 123, count 124–127.
    header.name = ReadText(*reader.Bytes(4, kTexModNameSize));
    header.creator = ReadText(*reader.Bytes(32, kTexModCreatorSize));
    header.description = ReadText(*reader.Bytes(60, kTexModDescriptionSize));
    header.region = *reader.U8(122);
    header.levelCode = *reader.U8(123);
    header.entryCount = *reader.U32LE(124);

    std::size_t position = kTexModHeaderSize;
    // entryCount is read from the file and bounded only by the bytes present: each pass checks
    // that its entry fits, so an inflated count fails at the first missing entry.
    for (std::uint32_t i = 0; i < header.entryCount; ++i) {
        if (!reader.Has(position, kModEntrySize)) return -1;
        TexModEntry item;
        ModEntry& entry = item.entry;
        entry.separatePalette = *reader.U32LE(position + 0);
        entry.checksum = *reader.U32LE(position + 4);
        entry.offsetKey = *reader.U32LE(position + 8);
        entry.dataOffset = *reader.U32LE(position + 12);
        entry.dataSize = *reader.U32LE(position + 16);
        position += kModEntrySize;
        // Rejected before the data is read, so an entry cannot claim more than the import buffer
        // holds.
        if (entry.dataSize > kMaxModDataSize) return -1;
        auto data = reader.Bytes(position, entry.dataSize);
        if (!data) return -1;
        item.data.assign(data->begin(), data->end());
        // Blocks are read one after another behind their entry headers; the stored dataOffset
        // plays no part in finding them.
        position += entry.dataSize;
        parsed.entries.push_back(std::move(item));
    }
    file = std::move(parsed);
    return 0;
}

std::vector<std::uint8_t> SerializeTexModFile(const TexModFile& file) {
    std::vector<std::uint8_t> bytes;
    CByteWriter writer(bytes);
    const TexModHeader& header = file.header;
    writer.U32LE(0);  // reserved
    WriteText(writer, header.name, kTexModNameSize);
    WriteText(writer, header.creator, kTexModCreatorSize);
    WriteText(writer, header.description, kTexModDescriptionSize);
    writer.U8(header.region);
    writer.U8(header.levelCode);
    // Written from entries.size(), so a stale header.entryCount never reaches the file.
    writer.U32LE(static_cast<std::uint32_t>(file.entries.size()));
    for (const TexModEntry& item : file.entries) {
        const ModEntry& entry = item.entry;
        writer.U32LE(entry.separatePalette);
        writer.U32LE(entry.checksum);
        writer.U32LE(entry.offsetKey);
        writer.U32LE(entry.dataOffset);
        writer.U32LE(entry.dataSize);
        writer.Bytes(item.data);
    }
    return bytes;
}

}  // namespace vx
