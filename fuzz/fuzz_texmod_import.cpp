// Arbitrary bytes as a texture-mod file, parsed and imported into a small
// memory image: a level table, a current level and textures of several kinds,
// among them records whose sizes or addresses memory refuses. A refused
// import must leave every texture as it was.

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "texmod/LevelTable.h"
#include "texmod/TexModImport.h"
#include "textures/TextureCodec.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace vx;

struct Target {
    CMemoryImage memory;
    std::array<TextureRecord, 8> records{};

    Target() {
        std::uint8_t level = 3;
        memory.Write(kLevelCodeAddress, &level, 1);
        const std::uint32_t names[] = {0x80300000u, 0x807FFFFEu, 0x00000010u};
        for (std::uint32_t slot = 0; slot < 3; ++slot) {
            std::uint8_t entry[kLevelTableEntrySize] = {0, static_cast<std::uint8_t>(slot + 2), 0, 0};
            StoreU32BE(entry + 4, names[slot]);
            memory.Write(kLevelTableAddress + slot * kLevelTableEntrySize, entry, kLevelTableEntrySize);
        }
        memory.Write(0x80300000u, "Level", 6);
        // format, width, height, paletteAddress, dataAddress: small identities
        // so the fuzzer meets them soon.
        const struct {
            std::uint16_t format;
            int width, height;
            std::uint32_t palette, data;
        } kinds[] = {
            {1, 8, 8, 0x80100000u, 0x80100020u}, {2, 4, 4, 0, 0x80101000u},   {4, 2, 2, 0, 0x80102000u},
            {8, 127, 127, 0, 0x80110000u},       {16, -4, 4, 0, 0x80120000u}, {0x8000, 2, 2, 0, 0x807FFF00u},
            {6, 8, 8, 0, 0x80130000u},           {1, 2, 2, 0x7FFFFFF0u, 0x80140000u},
        };
        for (std::size_t i = 0; i < records.size(); ++i) {
            TextureRecord& r = records[i];
            r.format = kinds[i].format;
            r.width = static_cast<std::int8_t>(kinds[i].width);
            r.height = static_cast<std::int8_t>(kinds[i].height);
            r.paletteAddress = kinds[i].palette;
            r.dataAddress = kinds[i].data;
            r.checksum = static_cast<std::uint32_t>(i + 1);
            r.offsetKey = 0x40;
        }
    }

    // Every texture's bytes, one after the other; a texture too large for a
    // block is never written by an import and is left out.
    void ReadTextures(std::vector<std::uint8_t>& all) {
        all.clear();
        CTextureCodec codec;
        for (const TextureRecord& r : records) {
            std::uint32_t size = codec.TextureByteSize(r, CTextureCodec::kSizeTotal);
            if (size > kTextureBlockSize) continue;
            std::size_t at = all.size();
            all.resize(at + size);
            codec.ReadTextureBytes(r, std::span(all).subspan(at), memory);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;
    static std::vector<std::uint8_t> before, after;
    target.ReadTextures(before);
    TexModImportResult result = ApplyTexMod(std::span(data, size), target.memory, target.records,
                                            static_cast<int>(target.records.size()));
    if (result.status != 0) {
        target.ReadTextures(after);
        if (!result.changedRecords.empty() || after != before) std::abort();
    }
    if (result.status == 0 && !result.message.empty()) std::abort();
    return 0;
}
