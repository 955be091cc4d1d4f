// CRC-32 of 4 MB (the memory checksum of every open) beside its floors:
// libdeflate's own CRC-32 and the classic byte-at-a-time table.

#include "core/Crc32.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <random>
#include <vector>

namespace {

// Four MiB (4 << 20 = 4,194,304 bytes) of pseudo-random bytes from the fixed seed 3. They are
// built once, so all three benchmarks checksum identical data.
const std::vector<std::uint8_t>& FourMegabytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(4u << 20);
        std::mt19937 rng(3);
        // rng() yields 32 bits, and the cast keeps only the low 8.
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        return b;
    }();
    return bytes;
}

void BM_Crc32_4MB(benchmark::State& state) {
    vx::CCrc32 crc;
    crc.Init(0);
    const auto& bytes = FourMegabytes();
    // Compute takes an int32 length, which 4 MiB fits easily.
    for (auto _ : state) benchmark::DoNotOptimize(crc.Compute(bytes.data(), static_cast<std::int32_t>(bytes.size())));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Crc32_4MB)->Unit(benchmark::kMillisecond);

void BM_Crc32_4MB_Floor_Libdeflate(benchmark::State& state) {
    const auto& bytes = FourMegabytes();
    for (auto _ : state) benchmark::DoNotOptimize(libdeflate_crc32(0, bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Crc32_4MB_Floor_Libdeflate)->Unit(benchmark::kMillisecond);

void BM_Crc32_4MB_ByteTable(benchmark::State& state) {
    vx::CCrc32 crc;
    crc.Init(0);
    // The byte-table floor borrows CCrc32's own table, so it differs from Compute only in how the
    // bytes are walked.
    const auto& table = crc.Table();
    const auto& bytes = FourMegabytes();
    for (auto _ : state) {
        // The reflected CRC-32 form starts from all ones, indexes the table by the low byte xor
        // the input, shifts right by 8, and inverts at the end.
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::uint8_t b : bytes) c = (c >> 8) ^ table[(c & 0xFF) ^ b];
        benchmark::DoNotOptimize(c ^ 0xFFFFFFFFu);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Crc32_4MB_ByteTable)->Unit(benchmark::kMillisecond);

}  // namespace
