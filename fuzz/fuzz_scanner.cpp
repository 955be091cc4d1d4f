// Fuzzes the texture scanner: the input patches the game's structures of a
// state laid out by the builder (list head, object table, nodes, objects,
// texture entries, the end of memory), then the scan runs over it. The state
// starts well formed, so mutations reach deep into both walks.

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "textures/GameLayout.h"
#include "textures/TextureScanner.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace vx;

struct Fixture {
    CMemoryImage memory;
    std::vector<std::uint8_t> pristine;   // the whole buffer as the builder left it
    std::uint32_t used = 0;               // bytes from the allocation start that hold structures
    std::vector<std::uint32_t> pointers;  // addresses worth pointing at
};

constexpr std::uint32_t kAreaStart = 0x80030000u;

Fixture& TheFixture() {
    static Fixture* fixture = [] {
        auto* f = new Fixture;
        CSaveStateBuilder builder(f->memory);
        std::vector<PlacedTexture> placed;
        const std::vector<TextureSpec> odd = {{0x8000, 16, 16, {}, {}, {}},
                                              {3, 8, 8, {}, {}, {}},
                                              {6, 4, 4, {}, {}, {}}};
        f->pointers.push_back(builder.AddResourceNode(kNodeTypeTextures, odd, &placed));
        f->pointers.push_back(builder.AddResourceNode(4, odd));
        builder.AddTextureMix(40, 11);
        f->pointers.push_back(
            builder.AddObject(kObjectKindTextures, std::vector<TextureSpec>(7, {1, 16, 16, {}, {}, {}}), &placed));
        for (const PlacedTexture& p : placed) f->pointers.push_back(p.dataAddress);
        f->used = builder.Allocate(8) - kAreaStart;
        for (std::uint32_t a : {0u, kResourceListHead, kObjectTableFirstSlot, kAreaStart, 0x807FFFF0u, 0x80800000u,
                                0x7FFFFFFCu, 0xFFFFFFFFu, 11u, 0x000A0001u, 0x00070001u, 0x000C0001u})
            f->pointers.push_back(a);
        f->pristine.assign(f->memory.Memory().begin(), f->memory.Memory().end());
        return f;
    }();
    return *fixture;
}

// Where a patch lands: its target byte picks the region, the offset is taken
// modulo the region's size.
std::uint32_t PatchAddress(const Fixture& f, std::uint8_t target, std::uint32_t offset) {
    switch (target % 4) {
    case 0: return kAreaStart + offset % f.used;
    case 1: return kObjectTable + offset % 256;
    case 2: return kResourceListHead - 16 + offset % 32;
    default: return CMemoryImage::kWindowEnd - 256 + offset % 256;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& f = TheFixture();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> touched;
    // Patches: target, 3-byte offset, then either a pointer from the list
    // (target bit 7 set, one byte picks it) or a length byte and that many bytes.
    std::size_t i = 0;
    while (i + 5 <= size) {
        const std::uint8_t target = data[i];
        const std::uint32_t offset = data[i + 1] | (data[i + 2] << 8) | (data[i + 3] << 16);
        const std::uint32_t address = PatchAddress(f, target, offset);
        i += 4;
        if (target & 0x80) {
            std::uint8_t word[4];
            StoreU32BE(word, f.pointers[data[i] % f.pointers.size()]);
            f.memory.Write(address, word, 4);
            touched.push_back({address, 4});
            i += 1;
        } else {
            const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(data[i], size - i - 1));
            f.memory.Write(address, data + i + 1, length);
            touched.push_back({address, length});
            i += 1 + length;
        }
    }

    static std::array<TextureRecord, kMaxTextures> records;
    for (TextureRecord& r : records) r.checksum = 0;
    const int count = ScanTextures(records, f.memory, "");
    if (count < 0 || count > kMaxTextures) __builtin_trap();

    for (auto [address, length] : touched) f.memory.Write(address, f.pristine.data() + (address & 0xFFFFFFu), length);
    return 0;
}
