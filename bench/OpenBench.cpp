// Opening an 8 MB save state with 300 textures into a fresh working folder
// (load, game signature, 4 MB checksum, scan, 300 thumbnail files) beside its
// floor: reading the same file and writing as many files of the same sizes.
// Both sides reuse their memory from one open to the next, as the window's
// state does for the whole run.

#include "commands/ToolState.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTextures = 300;

std::string MakeTempFolder(const fs::path& parent) {
    std::string pattern = (parent / "run.XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data());
}

// Removes the benchmark's folder when the program ends.
struct FolderRemover {
    fs::path path;
    ~FolderRemover() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

struct Fixture {
    fs::path root;
    std::string statePath;
    std::vector<std::uintmax_t> thumbnailSizes;
};

// Built once: the state file and the sizes of the thumbnails one open writes.
const Fixture& SharedFixture() {
    static const FolderRemover remover{MakeTempFolder(fs::temp_directory_path())};
    static const Fixture fixture = [] {
        Fixture f;
        f.root = remover.path;
        f.statePath = (f.root / "bench.tn").string();
        vx::CMemoryImage memory;
        vx::CSaveStateBuilder builder(memory);
        if (builder.AddTextureMix(kTextures, 11) != kTextures) std::abort();
        memory.m_is8MB = 1;
        if (memory.Save(f.statePath) != 0) std::abort();

        vx::CToolState state({{}, MakeTempFolder(f.root), {}});
        state.SetThumbnailsEnabled(true);
        if (!state.OpenSaveState(f.statePath).IsDone() || static_cast<int>(state.Textures().size()) != kTextures)
            std::abort();
        for (const vx::TextureRecord& record : state.Textures()) {
            std::error_code error;
            std::uintmax_t size = fs::file_size(record.fileName, error);
            if (!error) f.thumbnailSizes.push_back(size);
        }
        return f;
    }();
    return fixture;
}

void BM_OpenSaveState_8MB_300Textures(benchmark::State& bench) {
    const Fixture& fixture = SharedFixture();
    const std::string folder = MakeTempFolder(fixture.root);
    vx::CToolState state({{}, folder, {}});
    // Two opens fill both memory images, as any run's first two opens do.
    state.OpenSaveState(fixture.statePath);
    state.OpenSaveState(fixture.statePath);
    for (auto _ : bench) {
        // Switching thumbnails on anew removes the last open's, so every
        // open writes all of its own.
        bench.PauseTiming();
        state.SetThumbnailsEnabled(true);
        bench.ResumeTiming();

        benchmark::DoNotOptimize(state.OpenSaveState(fixture.statePath).status);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OpenSaveState_8MB_300Textures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenSaveState_Floor_ReadFileWriteFiles(benchmark::State& bench) {
    const Fixture& fixture = SharedFixture();
    std::vector<char> memory(vx::CMemoryImage::kFileSize8MB, 1);
    std::vector<char> content(64 * 1024, 'x');
    for (auto _ : bench) {
        bench.PauseTiming();
        std::string folder = MakeTempFolder(fixture.root);
        bench.ResumeTiming();

        std::FILE* in = std::fopen(fixture.statePath.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(memory.data(), 1, memory.size(), in));
        std::fclose(in);
        std::string subfolder = folder + "/sub";
        fs::create_directory(subfolder);
        for (std::size_t i = 0; i < fixture.thumbnailSizes.size(); ++i) {
            std::string name = subfolder + "/" + std::to_string(i) + ".bmp";
            std::FILE* out = std::fopen(name.c_str(), "wb");
            std::fwrite(content.data(), 1, fixture.thumbnailSizes[i], out);
            std::fclose(out);
        }

        bench.PauseTiming();
        fs::remove_all(folder);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSaveState_Floor_ReadFileWriteFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
