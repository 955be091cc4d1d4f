/*
 * Builds a texture-mod file from the change list. Each listed identity is looked up among the
 * loaded records, and its bytes are read from console memory through CTextureCodec. The kept
 * entries are placed one after another behind the 128-byte header. Export serializes the result
 * and writes it with a single call.
 */
#include "texmod/TexModExport.h"

#include "core/WriteFile.h"
#include "texmod/FindTexture.h"
#include "texmod/LevelTable.h"
#include "textures/TextureCodec.h"

namespace vx {

TexModFile BuildTexModFile(const CChangeList& changes, std::span<const TextureRecord> records,
                           const CMemoryImage& memory, const TexModHeader& header) {
    TexModFile file;
    CTextureCodec codec;
    // Advances only for kept entries: 128 plus the dataSize of the earlier kept entries. For
    // example, a first entry of 512 bytes puts the second entry at 640.
    std::uint32_t dataOffset = kTexModHeaderSize;
    for (const ModEntry& listed : changes.Entries()) {
        int index = FindTexture(records, listed.checksum, listed.offsetKey);
        if (index < 0) continue;
        const TextureRecord& record = records[static_cast<std::size_t>(index)];
        std::uint32_t size = codec.TextureByteSize(record, CTextureCodec::kSizeTotal);
        if (size > kMaxModDataSize) continue;
        TexModEntry item;
        item.entry =
            ModEntry{record.paletteAddress != 0 ? 1u : 0u, listed.checksum, listed.offsetKey, dataOffset, size};
        item.data.resize(size);
        codec.ReadTextureBytes(record, item.data, memory);
        dataOffset += size;
        file.entries.push_back(std::move(item));
    }
    file.header = header;
    // Region and level code replace whatever header carried, and entryCount follows the entries
    // actually kept.
    file.header.region = kTexModRegion;
    file.header.levelCode = ReadLevelCode(memory);
    file.header.entryCount = static_cast<std::uint32_t>(file.entries.size());
    return file;
}

Outcome ExportTexMod(const std::string& path, const CChangeList& changes, std::span<const TextureRecord> records,
                     const CMemoryImage& memory, const TexModHeader& header) {
    std::vector<std::uint8_t> bytes = SerializeTexModFile(BuildTexModFile(changes, records, memory, header));
    if (WriteWholeFile(path, bytes) != 0) return {OutcomeStatus::Failed, kTexModNotSavedMessage, {}};
    return {};
}

}  // namespace vx
