// Decoding and writing the thumbnails of a 300-texture save state into a
// fresh folder, beside its floor: writing the same number of files with the
// same bytes, already made.

#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "textures/BulkExport.h"
#include "textures/TextureScanner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// records holds the scan's results. Only the first count of them are filled.
struct ThumbnailState {
    vx::CMemoryImage memory;
    std::array<vx::TextureRecord, vx::kMaxTextures> records{};
    int count = 0;
    // The bitmap files of the textures, by name, as the export writes them.
    std::vector<std::pair<std::string, std::vector<char>>> files;
};

// Built once on first use: the state is scanned, exported with the real SaveAllBitmaps, and each
// written file is read back into files.
const ThumbnailState& State() {
    static const std::unique_ptr<ThumbnailState> state = [] {
        auto s = std::make_unique<ThumbnailState>();
        vx::CSaveStateBuilder builder(s->memory);
        builder.AddTextureMix(vx::kMaxTextures, 5);
        s->count = vx::ScanTextures(s->records, s->memory, "");
        const fs::path folder = fs::temp_directory_path() / "vxbench-thumbnails-reference";
        // Clearing the folder first keeps files left by an earlier run out of the reference set.
        fs::remove_all(folder);
        fs::create_directories(folder);
        vx::SaveAllBitmaps(std::span(s->records).first(s->count), s->memory, folder.string());
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Opening in binary mode and reading through istreambuf_iterator copies the whole file
            // byte for byte.
            std::ifstream in(entry.path(), std::ios::binary);
            s->files.emplace_back(entry.path().filename().string(),
                                  std::vector<char>(std::istreambuf_iterator<char>(in), {}));
        }
        // Only the in-memory copies are kept once the reference folder is removed.
        fs::remove_all(folder);
        return s;
    }();
    return *state;
}

// A new empty folder for each iteration, made and removed outside the timing.
template <typename Write>
void WriteIntoFreshFolders(benchmark::State& state, const Write& write) {
    // serial gives each iteration a distinct folder name.
    int serial = 0;
    for (auto _ : state) {
        // Timing pauses so that making the folder is not measured.
        state.PauseTiming();
        const fs::path folder = fs::temp_directory_path() / ("vxbench-thumbnails-" + std::to_string(++serial));
        // A folder of the same name left by an earlier run is cleared first, so every write starts
        // empty.
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.ResumeTiming();
        write(folder.string());
        state.PauseTiming();
        // Removing the written files is also kept out of the timing.
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}

void BM_Thumbnails300(benchmark::State& state) {
    ThumbnailState& s = const_cast<ThumbnailState&>(State());
    const auto records = std::span<const vx::TextureRecord>(s.records).first(s.count);
    WriteIntoFreshFolders(state, [&](const std::string& folder) {
        // A fresh folder each iteration means every bitmap is a newly created file.
        benchmark::DoNotOptimize(vx::SaveAllBitmaps(records, s.memory, folder));
    });
    // The counter reports the number of reference files, not the value SaveAllBitmaps returns.
    state.counters["files"] = static_cast<double>(s.files.size());
}
BENCHMARK(BM_Thumbnails300)->Unit(benchmark::kMillisecond);

void BM_Thumbnails300_Floor_WriteSameFiles(benchmark::State& state) {
    const ThumbnailState& s = State();
    WriteIntoFreshFolders(state, [&](const std::string& folder) {
        for (const auto& [name, bytes] : s.files) {
            std::FILE* out = std::fopen((folder + "/" + name).c_str(), "wb");
            // A file that cannot be opened is skipped, not treated as an error.
            if (!out) continue;
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    });
    state.counters["files"] = static_cast<double>(s.files.size());
}
BENCHMARK(BM_Thumbnails300_Floor_WriteSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
