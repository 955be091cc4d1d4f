#include "textures/TextureScanner.h"

#include "core/Crc32.h"
#include "core/MemoryImage.h"
#include "core/WriteFile.h"
#include "textures/GameLayout.h"
#include "textures/TextureFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace vx {

namespace {

// One run of the scanner: the records it fills, its own CRC engine and the
// debug list it builds.
class CScan {
public:
    CScan(std::span<TextureRecord> records, const CMemoryImage& memory) : m_records(records), m_memory(memory) {
        m_crc.Init(0);
    }

    void WalkResourceList();
    void WalkObjectTable();

    int Filled() const { return static_cast<int>(std::min(m_found, m_records.size())); }
    const std::string& DebugList() const { return m_debug; }

private:
    void AddNode(std::uint32_t node);
    void AddObject(std::uint32_t object);
    TextureRecord* RecordFor(std::uint32_t k);
    void Checksum(TextureRecord& record, std::uint32_t size);
    void AppendHex(std::uint32_t value);

    std::span<TextureRecord> m_records;
    const CMemoryImage& m_memory;
    CCrc32 m_crc;
    std::size_t m_found = 0;  // textures found so far, also those past the records' end
    std::vector<std::uint8_t> m_scratch;
    std::string m_debug;
};

void CScan::AppendHex(std::uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%x", value);
    m_debug += text;
}

// The record of texture k of the structure being read; none past the end of
// the records.
TextureRecord* CScan::RecordFor(std::uint32_t k) {
    const std::size_t index = m_found + k;
    return index < m_records.size() ? &m_records[index] : nullptr;
}

// The checksum of size bytes from the record's data address. The scratch bytes
// are cleared first, so a read the memory image refuses still gives the same
// checksum every time. A size that wraps negative checksums no bytes.
void CScan::Checksum(TextureRecord& record, std::uint32_t size) {
    const auto length = static_cast<std::int32_t>(size);
    if (length < 1) {
        record.checksum = m_crc.Compute(nullptr, length);
        return;
    }
    m_scratch.assign(size, 0);
    m_memory.Read(record.dataAddress, m_scratch.data(), size);
    record.checksum = m_crc.Compute(m_scratch.data(), length);
}

void CScan::AddNode(std::uint32_t node) {
    AppendHex(node);
    m_debug += '\n';
    const std::uint32_t n = m_memory.Read16(node + kNodeTextureCount);
    const std::uint32_t base = node + kNodeEntries + kNodeEntrySize * n;
    for (std::uint32_t k = 0; k < n; ++k) {
        TextureRecord* record = RecordFor(k);
        if (!record) break;
        const std::uint32_t entry = node + kNodeEntries + kNodeEntrySize * k;
        const std::uint32_t offset = m_memory.Read32(entry + kEntryOffset);
        record->dataAddress = base + offset;
        record->offsetKey = offset;
        record->paletteAddress = 0;
        record->format = m_memory.Read16(entry + kEntryFormat);
        record->width = static_cast<std::int8_t>(m_memory.Read8(entry + kEntryWidth));
        record->height = static_cast<std::int8_t>(m_memory.Read8(entry + kEntryHeight));
        if (record->checksum == 0)
            Checksum(*record, SizesOfFormat(record->format, record->width, record->height).Total());
    }
    m_found += n;
}

void CScan::WalkResourceList() {
    // A damaged state may link its nodes in a circle; a node met again ends
    // the walk.
    std::unordered_set<std::uint32_t> visited;
    std::uint32_t node = m_memory.Read32(kResourceListHead);
    visited.insert(node);
    for (;;) {
        if (m_memory.Read32(node + kNodeType) == kNodeTypeTextures) AddNode(node);
        node = m_memory.Read32(node + kNodeNext);
        if (node == 0 || !visited.insert(node).second) break;
    }
    // Two newlines part the nodes from the table in the debug list.
    m_debug += "\n\n";
}

// Every texture of an object is a 16-colour texture and carries the object's
// first offset as its key. Its checksum covers as many pixel bytes as record
// [0] has, whatever its own size: texture-mod files hold checksums made so.
void CScan::AddObject(std::uint32_t object) {
    const std::uint32_t n = m_memory.Read16(object + kObjectTextureCount);
    const std::uint32_t base = object + kObjectBaseAfterOffsets + 4 * n;
    const std::uint32_t offsetKey = m_memory.Read32(object + kObjectOffsets);
    for (std::uint32_t k = 0; k < n; ++k) {
        TextureRecord* record = RecordFor(k);
        if (!record) break;
        const std::uint32_t header = base + m_memory.Read32(object + kObjectOffsets + 4 * k);
        record->offsetKey = offsetKey;
        record->format = kFormat16Colours;
        record->width = static_cast<std::int8_t>(m_memory.Read8(header + kHeaderWidth));
        record->height = static_cast<std::int8_t>(m_memory.Read8(header + kHeaderHeight));
        record->paletteAddress = header + kHeaderPalette;
        record->dataAddress = header + kHeaderPixels;
        if (record->checksum == 0) {
            const TextureRecord& first = m_records[0];
            Checksum(*record, SizesOfFormat(first.format, first.width, first.height).pixel);
        }
    }
    m_found += n;
}

bool HoldsTextures(std::uint32_t firstWord) {
    const std::uint32_t count = firstWord >> 16;
    return (firstWord & 0xFFFFu) == kObjectKindTextures && (count == 7 || count == 10 || count == 12);
}

void CScan::WalkObjectTable() {
    for (std::uint32_t slot = kObjectTableFirstSlot;; slot += 4) {
        const std::uint32_t object = m_memory.Read32(slot);
        AppendHex(object);
        if (HoldsTextures(m_memory.Read32(object))) {
            m_debug += " X";
            AddObject(object);
        }
        if (object == 0) break;
        m_debug += '\n';
        // A damaged table without its ending 0 ends with console memory.
        if (slot + 8 > CMemoryImage::kWindowEnd) break;
    }
}

}  // namespace

int ScanTexturesAndList(std::span<TextureRecord> records, const CMemoryImage& memory, std::string& debugList) {
    CScan scan(records, memory);
    scan.WalkResourceList();
    scan.WalkObjectTable();
    debugList = scan.DebugList();
    return scan.Filled();
}

int ScanTextures(std::span<TextureRecord> records, const CMemoryImage& memory, const std::string& debugListPath) {
    std::string list;
    const int count = ScanTexturesAndList(records, memory, list);
    if (!debugListPath.empty()) WriteWholeFile(debugListPath, list, LinkAtTarget::kReplace);
    return count;
}

}  // namespace vx
