#pragma once
// A small save state of the game for the state-of-a-run tests: a resource
// node with one texture of every format and an object of seven 16-colour
// textures, two of which share an identity and two of which are one texture
// reached twice (so they share their palette).

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "textures/GameLayout.h"
#include "textures/TextureFormat.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace vx::test {

// Record indices of the scene, in scan order.
inline constexpr int kNode16Colours = 0;      // 32 x 32, palette in front of the pixels
inline constexpr int kNode16ColoursTwin = 1;  // the same format and size, other bytes
inline constexpr int kNode256Colours = 2;
inline constexpr int kNode16Bit = 3;
inline constexpr int kNode32Bit = 4;
inline constexpr int kNodeGreyscale = 5;
inline constexpr int kNodeNoPicture = 6;          // format 0x8000
inline constexpr int kObjectFirst = 7;            // palettes apart from the pixels
inline constexpr int kObjectSameIdentityLow = 9;  // same pixels as ...High, other palette
inline constexpr int kObjectSameIdentityHigh = 12;
inline constexpr int kObjectShared = 8;  // the same header as ...Again
inline constexpr int kObjectSharedAgain = 13;
inline constexpr int kSceneTextures = 14;

// With SceneOptions::borrowingObject a second object follows, under another
// offset key, whose first two textures are kObjectBorrowed reached again
// and whose third is kObjectBorrowedAlone: textures of other identities
// sharing a palette stored apart (and, as the game lays them, the pixels).
inline constexpr int kObjectBorrowed = 10;
inline constexpr int kObjectBorrowedAlone = 11;
inline constexpr int kBorrowingFirst = 14;  // it and the next lie in kObjectBorrowed
inline constexpr int kBorrowingAlone = 16;  // lies in kObjectBorrowedAlone
inline constexpr int kBorrowingSceneTextures = 21;

inline constexpr std::uint8_t kSceneLevel = 12;
inline constexpr std::uint8_t kOtherLevel = 7;

struct SceneOptions {
    std::uint32_t seed = 1;
    bool otherGame = false;  // the second signature word broken
    bool eightMegabytes = false;
    std::uint8_t upperFill = 0;  // bytes above 4 MB of an 8 MB state
    bool borrowingObject = false;
};

inline std::vector<std::uint8_t> RandomBytes(std::mt19937& rng, std::uint32_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

inline TextureSpec RandomTexture(std::mt19937& rng, std::uint16_t format, std::int8_t width, std::int8_t height) {
    TextureSizes sizes = SizesOfFormat(format, width, height);
    return {format,
            width,
            height,
            RandomBytes(rng, sizes.palette),
            RandomBytes(rng, sizes.pixel),
            RandomBytes(rng, sizes.trailing)};
}

// Lays the scene into memory (which then holds a 4 MB state unless asked).
inline void LayScene(CMemoryImage& memory, const SceneOptions& options = {}) {
    std::mt19937 rng(options.seed);
    CSaveStateBuilder builder(memory);
    std::vector<TextureSpec> node = {
        RandomTexture(rng, kFormat16Colours, 32, 32),  RandomTexture(rng, kFormat16Colours, 32, 32),
        RandomTexture(rng, kFormat256Colours, 32, 32), RandomTexture(rng, kFormat16Bit, 16, 16),
        RandomTexture(rng, kFormat32Bit, 16, 16),      RandomTexture(rng, kFormatGreyscale, 32, 16),
        RandomTexture(rng, kFormatUnnamed, 16, 16),
    };
    builder.AddResourceNode(kNodeTypeTextures, node);

    std::vector<TextureSpec> object;
    for (int k = 0; k < 7; ++k) object.push_back(RandomTexture(rng, kFormat16Colours, 32, 32));
    object[kObjectSameIdentityHigh - kObjectFirst].pixels = object[kObjectSameIdentityLow - kObjectFirst].pixels;
    std::uint32_t at = builder.AddObject(kObjectKindTextures, object);
    std::uint32_t offsets = at + kObjectOffsets;
    builder.Put32(offsets + 4 * (kObjectSharedAgain - kObjectFirst),
                  memory.Read32(offsets + 4 * (kObjectShared - kObjectFirst)));
    if (options.borrowingObject) {
        std::vector<TextureSpec> borrowing;
        for (int k = 0; k < 7; ++k) borrowing.push_back(RandomTexture(rng, kFormat16Colours, 32, 32));
        const std::uint32_t other = builder.AddObject(kObjectKindTextures, borrowing);
        const std::uint32_t base = at + kObjectBaseAfterOffsets + 4 * 7;
        const std::uint32_t otherBase = other + kObjectBaseAfterOffsets + 4 * 7;
        // An offset reaching back wraps around, as the game's addresses do.
        const auto reach = [&](int slot, int record) {
            const std::uint32_t header = base + memory.Read32(offsets + 4 * (record - kObjectFirst));
            builder.Put32(other + kObjectOffsets + 4 * slot, header - otherBase);
        };
        reach(0, kObjectBorrowed);
        reach(1, kObjectBorrowed);
        reach(2, kObjectBorrowedAlone);
    }

    builder.AddLevel(kOtherLevel, "Lava Pit");
    builder.AddLevel(kSceneLevel, "Ice Cave");
    builder.SetLevelCode(kSceneLevel);
    if (options.otherGame) builder.Put32(kSignatureAddressB, 0x51554950u);
    if (options.eightMegabytes) {
        memory.m_is8MB = 1;
        auto upper = memory.Memory().subspan(CMemoryImage::kMemorySize4MB);
        std::fill(upper.begin(), upper.end(), options.upperFill);
    }
}

// An uncompressed 8-bit bitmap of 16 colours with a seeded pattern of
// indices, rows packed without padding as the replacement reads them: what
// "16 Colours" textures take. Returns path.
inline std::string WriteIndexedBitmap(const std::string& path, std::int32_t width, std::int32_t height,
                                      std::uint32_t seed) {
    constexpr std::uint32_t kColours = 16;
    const auto pixels = static_cast<std::uint32_t>(width * height);
    const std::uint32_t pixelOffset = 54 + 4 * kColours;
    std::vector<std::uint8_t> bytes;
    CByteWriter writer(bytes);
    writer.Text("BM");
    writer.U32LE(pixelOffset + pixels);
    writer.U32LE(0);
    writer.U32LE(pixelOffset);
    writer.U32LE(40);
    writer.U32LE(static_cast<std::uint32_t>(width));
    writer.U32LE(static_cast<std::uint32_t>(height));
    writer.U16LE(1);
    writer.U16LE(8);
    writer.Zeros(24);  // compression, image size, resolution, colours used and important
    std::mt19937 rng(seed);
    for (std::uint32_t i = 0; i < kColours; ++i) writer.Bytes(RandomBytes(rng, 4));
    for (std::uint32_t i = 0; i < pixels; ++i) writer.U8(static_cast<std::uint8_t>(rng() % kColours));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Writes the scene as a save-state file; returns path.
inline std::string WriteScene(const std::string& path, const SceneOptions& options = {}) {
    CMemoryImage memory;
    LayScene(memory, options);
    memory.Save(path);
    return path;
}

}  // namespace vx::test
