// A full scan of 300 textures with their checksums (goal: under 1 ms) beside
// its floor, the CRC-32 of the same texture bytes with no walking.

#include "core/Crc32.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "textures/TextureFormat.h"
#include "textures/TextureScanner.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// The state is built and scanned once. Its records serve the floor, which needs each texture's
// address and format.
struct Scanned {
    vx::CMemoryImage memory;
    std::array<vx::TextureRecord, vx::kMaxTextures> records{};
    Scanned() {
        vx::CSaveStateBuilder builder(memory);
        builder.AddTextureMix(vx::kMaxTextures, 17);
        vx::ScanTextures(records, memory, "");
    }
};

Scanned& ThreeHundred() {
    // A function-local static, built on first call and shared by both benchmarks.
    static Scanned scanned;
    return scanned;
}

void BM_Scan_300(benchmark::State& state) {
    Scanned& s = ThreeHundred();
    // The scan benchmark fills its own records, so the shared s.records stay as the first scan
    // left them.
    std::array<vx::TextureRecord, vx::kMaxTextures> records{};
    for (auto _ : state) {
        // Checksums are zeroed before each scan, so every iteration starts from records as blank
        // as the first.
        for (auto& r : records) r.checksum = 0;
        benchmark::DoNotOptimize(vx::ScanTextures(records, s.memory, ""));
    }
}
BENCHMARK(BM_Scan_300)->Unit(benchmark::kMicrosecond);

void BM_Scan_300_Floor_Crc(benchmark::State& state) {
    Scanned& s = ThreeHundred();
    vx::CCrc32 crc;
    crc.Init(0);
    const vx::TextureRecord& first = s.records[0];
    for (auto _ : state) {
        std::uint32_t sum = 0;
        // The loop walks all kMaxTextures records, not a scanned count.
        for (const vx::TextureRecord& r : s.records) {
            const vx::TextureSizes own = vx::SizesOfFormat(r.format, r.width, r.height);
            const std::uint32_t size =
                r.paletteAddress ? vx::SizesOfFormat(first.format, first.width, first.height).pixel : own.Total();
            // Only the low 24 bits of dataAddress are used, as an offset into memory. The
            // per-texture CRCs are xored so none is discarded.
            sum ^= crc.Compute(s.memory.Memory().data() + (r.dataAddress & 0xFFFFFFu), static_cast<std::int32_t>(size));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Scan_300_Floor_Crc)->Unit(benchmark::kMicrosecond);

}  // namespace
