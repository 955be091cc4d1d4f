// Loading an 8 MB save state (read plus byte-order reversal) beside reading
// the same file, and the in-place reversal beside a plain SIMD byte shuffle.

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// An 8 MB save state of random memory in the temporary folder, removed at exit.
class CStateFile {
public:
    // The memory is filled with random bytes from seed 5. The header magic is stored little-endian
    // at header byte 8, and the image is saved as 8 MB.
    CStateFile() : m_path((std::filesystem::temp_directory_path() / "vxbench-8mb.tn").string()) {
        vx::CMemoryImage image;
        std::mt19937 rng(5);
        for (auto& b : image.Memory()) b = static_cast<std::uint8_t>(rng());
        vx::StoreU32LE(image.Header().data() + 8, vx::CMemoryImage::kHeaderMagic);
        image.m_is8MB = 1;
        image.Save(m_path);
    }
    // The instance is a function-local static, so the file is removed when the program exits.
    ~CStateFile() { std::filesystem::remove(m_path); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The first call writes the file. Every later call returns the same path.
const std::string& StatePath() {
    static const CStateFile file;
    return file.Path();
}

void BM_Load_8MB(benchmark::State& state) {
    vx::CMemoryImage image;
    // One image is reused for every load, so allocation is not part of the timing.
    for (auto _ : state) benchmark::DoNotOptimize(image.Load(StatePath()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * vx::CMemoryImage::kFileSize8MB));
}
BENCHMARK(BM_Load_8MB)->Unit(benchmark::kMillisecond);

void BM_Load_8MB_Floor_ReadFile(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(vx::CMemoryImage::kFileSize8MB);
    for (auto _ : state) {
        std::FILE* file = std::fopen(StatePath().c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
        std::fclose(file);
        // ClobberMemory makes the compiler treat the buffer's contents as used, so the read is not
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_Load_8MB_Floor_ReadFile)->Unit(benchmark::kMillisecond);

void BM_SwapByteOrder_8MB(benchmark::State& state) {
    vx::CMemoryImage image;
    for (auto _ : state) {
        // The swap runs in place each iteration, so the memory alternates between the two byte
        // orders. The work is the same either way.
        image.SwapByteOrder();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * vx::CMemoryImage::kMemorySize));
}
BENCHMARK(BM_SwapByteOrder_8MB)->Unit(benchmark::kMicrosecond);

// The floor: one byte shuffle per 32 bytes, the fastest this machine reverses
// words in place.
__attribute__((target("avx2"))) void ShuffleAvx2(std::uint8_t* bytes, std::size_t size) {
    // The mask reverses each 4-byte group: output byte 0 takes input byte 3, and so on.
    // _mm256_shuffle_epi8 shuffles within each 128-bit lane, which is why the 16-entry pattern
    // repeats.
    const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                             4, 11, 10, 9, 8, 15, 14, 13, 12);
    // Only whole 32-byte blocks are shuffled. A tail shorter than 32 bytes is left as it is.
    for (std::size_t i = 0; i + 32 <= size; i += 32) {
        auto* p = reinterpret_cast<__m256i*>(bytes + i);
        _mm256_storeu_si256(p, _mm256_shuffle_epi8(_mm256_loadu_si256(p), reverse));
    }
}

// The fallback for machines without AVX2 uses the same 4-byte reversal on 16-byte blocks, and
// likewise leaves any tail shorter than 16 bytes untouched.
__attribute__((target("ssse3"))) void ShuffleSsse3(std::uint8_t* bytes, std::size_t size) {
    const __m128i reverse = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    for (std::size_t i = 0; i + 16 <= size; i += 16) {
        auto* p = reinterpret_cast<__m128i*>(bytes + i);
        _mm_storeu_si128(p, _mm_shuffle_epi8(_mm_loadu_si128(p), reverse));
    }
}

void BM_SwapByteOrder_8MB_Floor_Shuffle(benchmark::State& state) {
    vx::CMemoryImage image;
    // The CPU is checked once, outside the loop, so the check is not timed.
    const bool avx2 = __builtin_cpu_supports("avx2");
    for (auto _ : state) {
        (avx2 ? ShuffleAvx2 : ShuffleSsse3)(image.Memory().data(), image.Memory().size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * vx::CMemoryImage::kMemorySize));
}
BENCHMARK(BM_SwapByteOrder_8MB_Floor_Shuffle)->Unit(benchmark::kMicrosecond);

}  // namespace
