// Pictures, each beside its floor in the same run:
// - every texture of a 300-texture state written as PNG files (what
//   `vxtex dump --png` does once the state is open), against libspng writing
//   the same pixels into as many files;
// - Replace from Picture of a 64 x 64 PNG into a 256-colour texture (read,
//   convert to the texture's palette), against libspng decoding that PNG alone.

#include "bench/FreshFolders.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "pictures/PictureFile.h"
#include "pictures/PngFile.h"
#include "textures/BulkExport.h"
#include "textures/PictureConvert.h"
#include "textures/TextureCodec.h"
#include "textures/TextureScanner.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// memory and records come from one scan. Only the first count records are filled.
struct PngState {
    vx::CMemoryImage memory;
    std::array<vx::TextureRecord, vx::kMaxTextures> records{};
    int count = 0;
    // Each texture's PNG file as it stands in the folder, read back into the
    // rows and palette libspng takes.
    struct Image {
        // The bare file name, so the floor writes a file of the same name as the export.
        std::string name;
        spng_ihdr ihdr{};
        spng_plte plte{};
        spng_trns trns{};
        bool hasTrns = false;
        // Decoded with SPNG_FMT_PNG, the file's own layout, so the encoder can take the rows back
        // unchanged.
        std::vector<std::uint8_t> rows;
    };
    std::vector<Image> images;
};

// The state is built on first use and kept for the whole run. The real export writes the reference
// files, which are then decoded back into memory.
const PngState& State() {
    static const std::unique_ptr<PngState> state = [] {
        auto s = std::make_unique<PngState>();
        vx::CSaveStateBuilder builder(s->memory);
        builder.AddTextureMix(vx::kMaxTextures, 5);
        // ScanTextures returns how many records it filled. That count, not the number requested,
        // bounds every later span.
        s->count = vx::ScanTextures(s->records, s->memory, "");
        const fs::path folder = fs::temp_directory_path() / "vxbench-png-reference";
        // Clearing the folder first keeps files left by an earlier run out of the reference set.
        fs::remove_all(folder);
        fs::create_directories(folder);
        vx::SaveAllPictures(std::span(s->records).first(s->count), s->memory, folder.string(), vx::PictureKind::Png);
        // Directory order is unspecified. images follows it, and the floor writes files in that
        // same order.
        for (const auto& entry : fs::directory_iterator(folder)) {
            PngState::Image image;
            image.name = entry.path().filename().string();
            // The deleter frees the context on every path out of the loop body.
            std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            spng_set_png_file(ctx.get(), file);
            spng_get_ihdr(ctx.get(), &image.ihdr);
            std::size_t size = 0;
            // The decoded size is asked for first so that rows can be sized exactly.
            spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &size);
            image.rows.resize(size);
            spng_decode_image(ctx.get(), image.rows.data(), size, SPNG_FMT_PNG, 0);
            spng_get_plte(ctx.get(), &image.plte);
            // hasTrns is true only when spng_get_trns succeeds. plte is read for every image but
            // used only for indexed ones.
            image.hasTrns = spng_get_trns(ctx.get(), &image.trns) == 0;
            std::fclose(file);
            s->images.push_back(std::move(image));
        }
        // Only the in-memory copies remain once the reference folder is removed.
        fs::remove_all(folder);
        return s;
    }();
    return *state;
}

void BM_DumpPng300(benchmark::State& state) {
    PngState& s = const_cast<PngState&>(State());
    const auto records = std::span<const vx::TextureRecord>(s.records).first(s.count);
    vx::bench::WriteIntoFreshFolders(state, "vxbench-png-", [&](const std::string& folder) {
        // Each call writes into a fresh, empty folder, so every file is newly created, as in a
        // first dump.
        benchmark::DoNotOptimize(vx::SaveAllPictures(records, s.memory, folder, vx::PictureKind::Png));
    });
    // The counter reports the number of reference files, not the value SaveAllPictures returns.
    state.counters["files"] = static_cast<double>(s.images.size());
}
BENCHMARK(BM_DumpPng300)->Unit(benchmark::kMillisecond);

void BM_DumpPng300_Floor_SpngWritesSamePixels(benchmark::State& state) {
    const PngState& s = State();
    vx::bench::WriteIntoFreshFolders(state, "vxbench-png-", [&](const std::string& folder) {
        for (const PngState::Image& image : s.images) {
            std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
            std::FILE* file = std::fopen((folder + "/" + image.name).c_str(), "wb");
            spng_set_png_file(ctx.get(), file);
            // Copies are taken because the spng_set_* calls take non-const pointers while the
            // shared state is const.
            spng_ihdr ihdr = image.ihdr;
            spng_set_ihdr(ctx.get(), &ihdr);
            // A palette, and transparency when the file had it, are set only for indexed images,
            // matching what was read back.
            if (ihdr.color_type == SPNG_COLOR_TYPE_INDEXED) {
                spng_plte plte = image.plte;
                spng_set_plte(ctx.get(), &plte);
                if (image.hasTrns) {
                    spng_trns trns = image.trns;
                    spng_set_trns(ctx.get(), &trns);
                }
            }
            // SPNG_ENCODE_FINALIZE makes this one call write the whole file, image data and end
            // included.
            spng_encode_image(ctx.get(), image.rows.data(), image.rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
            // The encoder, which holds the FILE, is freed before the file is closed.
            ctx.reset();
            std::fclose(file);
        }
    });
    state.counters["files"] = static_cast<double>(s.images.size());
}
BENCHMARK(BM_DumpPng300_Floor_SpngWritesSamePixels)->Unit(benchmark::kMillisecond);

// A 64 x 64 texture of 256 colours and its PNG.
struct ReplaceCase {
    // Only format, width and height are set. The rest of the record keeps its defaults.
    vx::TextureRecord record;
    std::vector<std::uint8_t> block = std::vector<std::uint8_t>(vx::kTextureBlockSize);
    std::vector<std::uint8_t> png;
};

const ReplaceCase& Replace() {
    static const std::unique_ptr<ReplaceCase> replace = [] {
        auto c = std::make_unique<ReplaceCase>();
        c->record.format = vx::kFormat256Colours;
        c->record.width = 64;
        c->record.height = 64;
        for (std::size_t i = 0; i < c->block.size(); ++i)
            c->block[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
        std::string reason;
        // The result is not checked. c->png is whatever DecodeToPng produced.
        vx::CTextureCodec().DecodeToPng(c->record, c->block, c->png, reason);
        return c;
    }();
    return *replace;
}

void BM_ReplaceFromPng64(benchmark::State& state) {
    const ReplaceCase& c = Replace();
    // The output block is allocated once and overwritten by every conversion.
    std::vector<std::uint8_t> output(vx::kTextureBlockSize);
    for (auto _ : state) {
        vx::Picture picture;
        std::string reason;
        // Reading and converting both sit in the loop, so the time covers decoding the PNG and
        // mapping it onto the kept palette.
        vx::ReadPicture(c.png, picture, reason);
        vx::ConversionLoss loss;
        benchmark::DoNotOptimize(
            vx::ConvertPicture(c.record, picture, c.block, vx::PaletteChoice::Keep, output, loss, reason));
    }
}
BENCHMARK(BM_ReplaceFromPng64)->Unit(benchmark::kMicrosecond);

void BM_ReplaceFromPng64_Floor_SpngDecodes(benchmark::State& state) {
    const ReplaceCase& c = Replace();
    for (auto _ : state) {
        std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
        // The floor decodes from the in-memory PNG, with no file access.
        spng_set_png_buffer(ctx.get(), c.png.data(), c.png.size());
        std::size_t size = 0;
        spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
        std::vector<std::uint8_t> rgba(size);
        // With SPNG_DECODE_TRNS, transparency is applied while expanding to RGBA8. The rgba buffer
        // is allocated inside the timed loop.
        spng_decode_image(ctx.get(), rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_ReplaceFromPng64_Floor_SpngDecodes)->Unit(benchmark::kMicrosecond);

}  // namespace
