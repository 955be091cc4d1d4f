// Arbitrary bytes as a texture-mod file, parsed and imported into a small
// built save state: a level table, a current level and scanned textures of
// every kind, plus records whose sizes or addresses memory refuses. A refused
// import must leave every texture as it was.

#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "texmod/TexModImport.h"
#include "textures/GameLayout.h"
#include "textures/TextureCodec.h"
#include "textures/TextureScanner.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using namespace vx;

struct Target {
    CMemoryImage memory;
    std::array<TextureRecord, kMaxTextures> records{};
    int count = 0;

    Target() {
        CSaveStateBuilder builder(memory);
        builder.SetLevelCode(3);
        builder.AddLevel(2, "Level two");
        builder.AddLevel(4, std::string(300, 'L'));
        const TextureSpec inlined[] = {
            {1, 8, 8, {}, {}, {}},  {2, 4, 4, {}, {}, {}},      {4, 2, 2, {}, {}, {}}, {8, 127, 127, {}, {}, {}},
            {16, 4, 4, {}, {}, {}}, {0x8000, 2, 2, {}, {}, {}}, {6, 8, 8, {}, {}, {}},
        };
        builder.AddResourceNode(kNodeTypeTextures, inlined);
        builder.AddObject(kObjectKindTextures, std::vector<TextureSpec>(7, {1, 4, 4, {}, {}, {}}));
        count = ScanTextures(records, memory, "");
        // Records whose sizes or addresses memory refuses, as a damaged game
        // state could give them.
        const TextureRecord odd[] = {
            {16, -4, 4, 0, 0x80120000u, 0, 0, {}},
            {0x8000, 2, 2, 0, 0x807FFF00u, 0, 0, {}},
            {1, 2, 2, 0x7FFFFFF0u, 0x80140000u, 0, 0, {}},
            {1, -1, 2, 0x80150000u, 0x80150040u, 0, 0, {}},  // size wraps to 31, one short of its palette
        };
        for (const TextureRecord& r : odd) records[static_cast<std::size_t>(count++)] = r;
        // Small identities, so that the fuzzer meets them soon.
        for (int i = 0; i < count; ++i) {
            records[static_cast<std::size_t>(i)].checksum = static_cast<std::uint32_t>(i + 1);
            records[static_cast<std::size_t>(i)].offsetKey = 0x40;
        }
    }

    // Every texture's bytes, one after the other; a texture too large for a
    // block is never written by an import and is left out.
    void ReadTextures(std::vector<std::uint8_t>& all) {
        all.clear();
        CTextureCodec codec;
        for (int i = 0; i < count; ++i) {
            const TextureRecord& r = records[static_cast<std::size_t>(i)];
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
    TexModImportResult result =
        ApplyTexMod(std::span(data, size), target.memory, std::span(target.records).first(target.count));
    if (!result.outcome.IsDone()) {
        target.ReadTextures(after);
        if (!result.changedRecords.empty() || after != before) std::abort();
    }
    if (result.outcome.IsDone() && !result.outcome.message.empty()) std::abort();
    return 0;
}
