#include "texmod/TexModImport.h"

#include "core/MemoryImage.h"
#include "core/ReadFile.h"
#include "texmod/ChangeList.h"
#include "texmod/FindTexture.h"
#include "texmod/LevelTable.h"
#include "texmod/TexModFile.h"
#include "textures/TextureCodec.h"

#include <algorithm>

namespace vx {

namespace {

std::string LevelMessage(const std::string& levelName) {
    std::string message = kTexModLevelFormat;
    return message.replace(message.find("%s"), 2, levelName);
}

// Writes the stored bytes over the texture in the same split that export
// read them: palette at paletteAddress when it lies apart, the rest at
// dataAddress.
void WriteStoredBytes(const TextureRecord& record, std::span<const std::uint8_t> data, CMemoryImage& memory) {
    CTextureCodec codec;
    std::uint32_t size = codec.TextureByteSize(record, CTextureCodec::kSizeTotal);
    if (record.paletteAddress != 0) {
        std::uint32_t palette = codec.TextureByteSize(record, CTextureCodec::kSizePalette);
        memory.Write(record.paletteAddress, data.data(), palette);
        memory.Write(record.dataAddress, data.data() + palette, size - palette);
    } else {
        memory.Write(record.dataAddress, data.data(), size);
    }
}

}  // namespace

TexModImportResult ApplyTexMod(std::span<const std::uint8_t> bytes, CMemoryImage& memory,
                               std::span<const TextureRecord> records, int count) {
    TexModImportResult result;
    auto refuse = [&result](std::string message) {
        result.status = -1;
        result.message = std::move(message);
        return result;
    };
    TexModFile file;
    if (ParseTexModFile(bytes, file) != 0) return refuse(kTexModDamagedMessage);
    if (file.header.region != kTexModRegion) return refuse(kTexModRegionMessage);
    if (file.header.levelCode != ReadLevelCode(memory))
        return refuse(LevelMessage(GetLevelName(memory, file.header.levelCode)));
    CTextureCodec codec;
    for (const TexModEntry& item : file.entries) {
        int index = FindTexture(records, count, item.entry.checksum, item.entry.offsetKey);
        if (index < 0) continue;
        const TextureRecord& record = records[static_cast<std::size_t>(index)];
        // Only bytes read from the entry are ever written: a block of another
        // size belongs to some other texture.
        if (item.entry.dataSize != codec.TextureByteSize(record, CTextureCodec::kSizeTotal)) continue;
        WriteStoredBytes(record, item.data, memory);
        auto& changed = result.changedRecords;
        if (std::find(changed.begin(), changed.end(), index) == changed.end()) changed.push_back(index);
    }
    return result;
}

TexModImportResult ImportTexMod(const std::string& path, CMemoryImage& memory,
                                std::span<const TextureRecord> records, int count) {
    std::vector<std::uint8_t> bytes;
    TexModImportResult unreadable;
    if (ReadWholeFile(path, kMaxTexModFileSize, bytes, unreadable.fileError) != 0) {
        unreadable.status = -1;
        return unreadable;
    }
    return ApplyTexMod(bytes, memory, records, count);
}

}  // namespace vx
