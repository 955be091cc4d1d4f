// vxtex apply's work (open an 8 MB save state with 300 textures, put back a
// folder of 300 pictures named by identity, 30 of which differ) beside its
// floor: opening the same state and decoding the same 300 pictures.

#include "commands/ToolState.h"
#include "core/ReadFile.h"
#include "demo/SaveStateBuilder.h"
#include "pictures/PictureFile.h"
#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"
#include "textures/TexturePicture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The number of textures asked of AddTextureMix. The fixture aborts unless the builder places
// exactly this many, so every run measures the same state.
constexpr int kTextures = 300;
// This is an upper bound, not an exact count. A texture is painted only when HasPicture holds for
// it, and the count rises only after its picture was written.
constexpr int kChanged = 30;

// root is the temporary folder that is removed at exit. pictures holds only the paths whose write
// returned 0, so it can be shorter than kTextures.
struct Fixture {
    fs::path root;
    std::string statePath;
    std::string pack;
    std::vector<std::string> pictures;
};

// Removal goes through an error_code so that a failure while the program ends does not throw from
// the destructor.
struct FolderRemover {
    fs::path path;
    ~FolderRemover() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// mkdtemp needs a writable, NUL-terminated buffer ending in XXXXXX and replaces those characters
// in place, hence the copy into a vector.
std::string MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vxapply.XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data());
}

// Built once: the state, and the pictures of its textures named by identity,
// kChanged of them painted over first so that they differ from the state.
const Fixture& SharedFixture() {
    // Both objects are function-local statics, and the remover is built first. It is therefore
    // destroyed after the fixture, and the folder lasts until the program ends.
    static const FolderRemover remover{MakeTempFolder()};
    static const Fixture fixture = [] {
        Fixture f;
        f.root = remover.path;
        f.statePath = (f.root / "bench.tn").string();
        f.pack = (f.root / "pack").string();
        fs::create_directory(f.pack);
        vx::CMemoryImage memory;
        vx::CSaveStateBuilder builder(memory);
        if (builder.AddTextureMix(kTextures, 11) != kTextures) std::abort();
        // The image is marked as 8 MB before it is saved, so the file written is the 8 MB state
        // the benchmarks open.
        memory.m_is8MB = 1;
        if (memory.Save(f.statePath) != 0) std::abort();

        vx::CToolState state({{}, {}, {}});
        if (!state.OpenSaveState(f.statePath).IsDone()) std::abort();
        // block is one texture-sized buffer reused for every record. file is the scratch buffer
        // WriteTexturePicture fills.
        std::vector<std::uint8_t> block(vx::kTextureBlockSize), file;
        int painted = 0;
        for (const vx::TextureRecord& r : state.Textures()) {
            vx::CTextureCodec().ReadTextureBytes(r, block, state.Memory());
            const bool paint = painted < kChanged && vx::CTextureCodec().HasPicture(r);
            if (paint) {
                // Pixels only: a palette texture keeps its palette when applied.
                const std::size_t palette = vx::CTextureCodec().TextureByteSize(r, 1);
                // The 16 bytes written from the palette offset must fit in kTextureBlockSize for
                // every painted texture.
                std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(palette), 16, std::uint8_t{0x5A});
            }
            // The name comes from the record's checksum and offsetKey, the identity by which apply
            // matches each picture back to its texture.
            const std::string path = f.pack + "/" + vx::IdentityFileName(r.checksum, r.offsetKey, ".png");
            // A failed write skips the texture entirely. It is neither listed nor counted as
            // painted, so the next paintable texture takes its place.
            if (vx::WriteTexturePicture(r, block, vx::PictureKind::Png, path, file) != 0) continue;
            f.pictures.push_back(path);
            painted += paint ? 1 : 0;
        }
        return f;
    }();
    return fixture;
}

void BM_Apply_300Pictures_30Changed(benchmark::State& bench) {
    const Fixture& fixture = SharedFixture();
    vx::CToolState state({{}, {}, {}});
    std::vector<vx::PictureApplied> results;
    for (auto _ : bench) {
        // Reopening inside the loop makes the open part of the timed work, and each apply starts
        // from the same freshly opened state.
        state.OpenSaveState(fixture.statePath);
        state.ApplyPictures(std::span(&fixture.pack, 1), results);
        benchmark::DoNotOptimize(results.data());
    }
    // Both counters come from the last iteration's results. The applied count is at most kChanged.
    bench.counters["pictures"] = static_cast<double>(results.size());
    bench.counters["applied"] = vx::CountResults(results, vx::PictureResult::Applied);
}
BENCHMARK(BM_Apply_300Pictures_30Changed)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor does only the unavoidable part: the same open, then reading and decoding each listed
// picture, with no comparison and no writing back.
void BM_Apply_Floor_OpenAndDecode300Pictures(benchmark::State& bench) {
    const Fixture& fixture = SharedFixture();
    vx::CToolState state({{}, {}, {}});
    std::vector<std::uint8_t> bytes;
    std::string reason;
    for (auto _ : bench) {
        state.OpenSaveState(fixture.statePath);
        for (const std::string& path : fixture.pictures) {
            vx::Picture picture;
            // bytes and reason are reused from file to file. The read is capped at the codec's
            // largest picture file size.
            vx::ReadWholeFile(path, vx::CTextureCodec::kMaxPictureFileSize, bytes, reason);
            benchmark::DoNotOptimize(vx::ReadPicture(bytes, picture, reason));
        }
    }
    bench.counters["pictures"] = static_cast<double>(fixture.pictures.size());
}
BENCHMARK(BM_Apply_Floor_OpenAndDecode300Pictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
