// The whole flow of `vxtex edit` under one input: a save state damaged from
// the demo state the way a hostile file could be (resource nodes, objects,
// formats, sides, pointers, the file's length), a texture-mod file, a bitmap
// and a short list of actions run through the state of a run. Faults that
// need a damaged state and a mod file together show only here. Beside the
// sanitizers' checks: an action that is refused or fails changes nothing; a
// saved state opens again with the same memory; a mod file exported and
// imported back into the unchanged state changes nothing; undo of an edit
// gives back memory and change list as they were before it, and redo as
// they were after it; a reverted texture is as it was opened.

#include "commands/ToolState.h"
#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "fuzz/StateDamage.h"
#include "texmod/TexModFile.h"
#include "textures/IdentityName.h"
#include "textures/GameLayout.h"
#include "textures/GameSignature.h"
#include "textures/TextureCodec.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <libdeflate.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::fuzz;

// A private folder for the files of the run, in memory where the system has one.
struct Scratch {
    Scratch() {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/vxflow.XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    // A run ends through exit(), so the folder goes with it.
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string File(const char* name) const { return dir + "/" + name; }
    std::string dir;
};

const Scratch& Folder() {
    static const Scratch scratch;
    return scratch;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The damaged demo state as a file.
void WriteDamagedState(FuzzedDataProvider& in, const std::string& path) {
    static CMemoryImage memory;
    DamageDemoState(memory, in);
    if (memory.Save(path) != 0) std::abort();
}

const TextureRecord* PickRecord(FuzzedDataProvider& in, const CToolState& state) {
    auto records = state.Textures();
    if (records.empty()) return nullptr;
    return &records[in.ConsumeIntegralInRange<std::size_t>(0, records.size() - 1)];
}

// A texture-mod file: raw bytes, or entries aimed at the open state's
// textures with their sizes or sizes near them.
std::vector<std::uint8_t> ModFile(FuzzedDataProvider& in, const CToolState& state) {
    if (in.ConsumeIntegralInRange(0, 3) == 0) return in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 2048));
    TexModFile file;
    file.header.region = in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegral<std::uint8_t>() : kTexModRegion;
    file.header.levelCode = in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegral<std::uint8_t>()
                                                                 : state.Memory().Read8(kLevelCodeAddress);
    CTextureCodec codec;
    for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
        TexModEntry item;
        std::uint32_t size = in.ConsumeIntegralInRange<std::uint32_t>(0, 600);
        if (const TextureRecord* record = PickRecord(in, state)) {
            item.entry.checksum = record->checksum;
            item.entry.offsetKey = record->offsetKey;
            static const std::vector<int> kDeltas = {0, 0, 0, -1, 1, -32, 32};
            size = codec.TextureByteSize(*record, CTextureCodec::kSizeTotal) + Pick(in, kDeltas);
        }
        item.entry.separatePalette = in.ConsumeBool() ? 1 : 0;
        item.entry.dataSize = std::min<std::uint32_t>(size, kMaxModDataSize);
        item.data.assign(item.entry.dataSize, in.ConsumeIntegral<std::uint8_t>());
        file.entries.push_back(std::move(item));
    }
    return SerializeTexModFile(file);
}

// A bitmap: raw bytes, or the header fields the encoder reads, mostly fitted
// to one of the open state's textures, with the file cut short at times.
std::vector<std::uint8_t> Bitmap(FuzzedDataProvider& in, const CToolState& state) {
    if (in.ConsumeIntegralInRange(0, 3) == 0) return in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 2048));
    const TextureRecord* record = PickRecord(in, state);
    const bool fitted = record && in.ConsumeIntegralInRange(0, 3) != 0;
    const std::int32_t width = fitted ? record->width : static_cast<std::int8_t>(Side(in));
    std::int32_t height = fitted ? record->height : static_cast<std::int8_t>(Side(in));
    if (in.ConsumeIntegralInRange(0, 3) == 0) height = -height;
    static const std::vector<std::uint16_t> kDepths = {1, 4, 8, 16, 24, 32, 0, 64};
    const std::uint16_t depth = Pick(in, kDepths);
    static const std::vector<std::uint32_t> kInfoSizes = {40, 40, 12, 108, 124, 0, 0xFFFFFFF0u};
    const std::uint32_t infoSize = Pick(in, kInfoSizes);
    static const std::vector<std::uint32_t> kCompressions = {0, 0, 0, 1, 2, 3, 99};
    const std::uint32_t compression = Pick(in, kCompressions);
    const std::uint32_t colours = depth <= 8 && depth > 0 ? 1u << depth : 0;
    const std::uint32_t tableOffset = 14 + std::min<std::uint32_t>(infoSize, 124);
    const std::uint32_t pixelOffset =
        in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegral<std::uint16_t>() : tableOffset + 4 * colours;
    const std::uint64_t pixels = std::uint64_t(std::abs(width)) * std::uint64_t(std::abs(height));
    const std::size_t pixelBytes = static_cast<std::size_t>(std::min<std::uint64_t>(pixels * depth / 8 + 4, 70000));
    std::vector<std::uint8_t> file(std::max<std::size_t>({54, pixelOffset, tableOffset + 4 * colours}) + pixelBytes,
                                   in.ConsumeIntegral<std::uint8_t>());
    file[0] = 'B';
    file[1] = 'M';
    StoreU32LE(&file[2], static_cast<std::uint32_t>(file.size()));
    StoreU32LE(&file[10], pixelOffset);
    StoreU32LE(&file[14], infoSize);
    StoreU32LE(&file[18], static_cast<std::uint32_t>(width));
    StoreU32LE(&file[22], static_cast<std::uint32_t>(height));
    StoreU16LE(&file[26], 1);
    StoreU16LE(&file[28], depth);
    StoreU32LE(&file[30], compression);
    StoreU32LE(&file[46], colours);
    const std::vector<std::uint8_t> body = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 64));
    std::copy_n(body.begin(), std::min(body.size(), file.size() - 54), file.begin() + 54);
    if (in.ConsumeIntegralInRange(0, 3) == 0)
        file.resize(file.size() - std::min<std::size_t>(file.size(), in.ConsumeIntegralInRange(1, 64)));
    return file;
}

bool SameRecords(std::span<const TextureRecord> a, std::span<const TextureRecord> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TextureRecord& x, const TextureRecord& y) {
        return x.format == y.format && x.width == y.width && x.height == y.height &&
               x.paletteAddress == y.paletteAddress && x.dataAddress == y.dataAddress && x.checksum == y.checksum &&
               x.offsetKey == y.offsetKey;
    });
}

bool SameEntries(std::span<const ModEntry> a, std::span<const ModEntry> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ModEntry& x, const ModEntry& y) {
        return x.checksum == y.checksum && x.offsetKey == y.offsetKey;
    });
}

// What an action must leave alone when it is refused or fails.
struct Snapshot {
    // The memory by its checksum: an uninstrumented pass over 8 MB costs far
    // less than a copy under the sanitizers.
    explicit Snapshot(const CToolState& state)
        : memory(libdeflate_crc32(0, state.Memory().Memory().data(), state.Memory().Memory().size())),
          textures(state.Textures().begin(), state.Textures().end()),
          changes(state.ChangeList().Entries().begin(), state.ChangeList().Entries().end()),
          is8MB(state.Memory().m_is8MB) {}
    bool operator==(const Snapshot& other) const {
        return memory == other.memory && SameRecords(textures, other.textures) && SameEntries(changes, other.changes) &&
               is8MB == other.is8MB;
    }

    std::uint32_t memory;
    std::vector<TextureRecord> textures;
    std::vector<ModEntry> changes;
    int is8MB;
};

// The memory the save state holds: the upper half of a 4 MB state is not saved.
bool SameHeldMemory(const CMemoryImage& a, const CMemoryImage& b) {
    const std::size_t held = a.m_is8MB ? CMemoryImage::kMemorySize : CMemoryImage::kMemorySize4MB;
    return a.m_is8MB == b.m_is8MB && a.Tail() == b.Tail() &&
           std::equal(a.Memory().begin(), a.Memory().begin() + held, b.Memory().begin());
}

ToolFolders RunFolders(const char* name) {
    const Scratch& scratch = Folder();
    return {scratch.File("settings.dat"), scratch.File(name), {}};
}

// A save gives a file that opens again with the memory that was saved.
void CheckSavedState(const CToolState& state, const std::string& path) {
    static CToolState reopened(RunFolders("reopened"));
    const Outcome opened = reopened.OpenSaveState(path);
    if (opened.IsDone()) {
        if (!SameHeldMemory(state.Memory(), reopened.Memory())) std::abort();
    } else if (HasGameSignature(state.Memory())) {
        std::abort();  // refused although an edit left the game's marks in place
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Scratch& scratch = Folder();
    const std::string original = scratch.File("state.tn"), saved = scratch.File("saved.tn");
    const std::string mod = scratch.File("mod.vxt"), exported = scratch.File("exported.vxt");
    const std::string picture = scratch.File("picture.bmp");
    unlink(saved.c_str());
    unlink(exported.c_str());
    WriteDamagedState(in, original);

    CToolState state(RunFolders("run"));
    if (!state.OpenSaveState(original).IsDone()) return 0;
    WriteFile(mod, ModFile(in, state));
    WriteFile(picture, Bitmap(in, state));

    const std::string pack = scratch.File("pack");
    std::filesystem::remove_all(pack);
    std::filesystem::create_directory(pack);

    enum Action {
        kClear,
        kReplace,
        kReplaceAlpha,
        kReplacePicture,
        kReplacePictureNewPalette,
        kApply,
        kRevert,
        kExport,
        kImport,
        kSave,
        kOpen,
        kActionCount
    };
    bool exportCurrent = false;  // the last export holds the textures as memory holds them
    for (int n = in.ConsumeIntegralInRange(1, 8); n > 0 && in.remaining_bytes() > 0; --n) {
        const Snapshot before(state);
        const int count = static_cast<int>(state.Textures().size());
        const int index = count ? in.ConsumeIntegralInRange(0, count - 1) : 0;
        Outcome outcome;
        bool ownExport = false;
        bool edit = true;  // an action that undo takes back
        const int action = in.ConsumeIntegralInRange(0, kActionCount - 1);
        switch (action) {
        case kClear: outcome = state.ClearTexture(index); break;
        case kReplace: outcome = state.ReplaceTexture(index, picture, 0); break;
        case kReplaceAlpha: outcome = state.ReplaceTexture(index, picture, 1); break;
        case kReplacePicture: outcome = state.ReplaceFromPicture(index, picture, PaletteChoice::Keep); break;
        case kReplacePictureNewPalette: outcome = state.ReplaceFromPicture(index, picture, PaletteChoice::New); break;
        case kApply: {
            // The picture under the identity of a texture, beside earlier ones.
            if (count) {
                const TextureRecord& record = state.Textures()[static_cast<std::size_t>(index)];
                std::filesystem::copy_file(picture, pack + "/" + IdentityFileName(record.checksum, record.offsetKey, ".bmp"),
                                           std::filesystem::copy_options::overwrite_existing);
            }
            std::vector<PictureApplied> results;
            outcome = state.ApplyPictures(std::span(&pack, 1), results);
            break;
        }
        case kRevert:
            outcome = state.RevertTexture(index);
            if (outcome.IsDone() && state.TextureChanged(index)) std::abort();
            break;
        case kExport:
            edit = false;
            outcome = state.ExportTexMod(exported);
            exportCurrent = outcome.IsDone();
            break;
        case kImport:
            ownExport = exportCurrent && in.ConsumeBool();
            outcome = state.ImportTexMod(ownExport ? exported : mod);
            break;
        case kSave:
            edit = false;
            outcome = state.SaveSaveState(saved);
            if (outcome.IsDone()) CheckSavedState(state, saved);
            break;
        default: {
            edit = false;
            const std::vector<std::string> paths = {original, saved, mod, picture};
            outcome = state.OpenSaveState(Pick(in, paths));
            exportCurrent = false;
            break;
        }
        }
        const bool unchanged = Snapshot(state) == before;
        const OutcomeStatus status = outcome.status;
        if ((status == OutcomeStatus::Refused || status == OutcomeStatus::Failed) && !unchanged) std::abort();
        if (ownExport && status == OutcomeStatus::Done && !unchanged) std::abort();
        if (!unchanged) exportCurrent = false;
        if (edit && !unchanged && in.ConsumeBool()) {
            const Snapshot after(state);
            if (!state.Undo().IsDone() || !(Snapshot(state) == before)) std::abort();
            if (!state.Redo().IsDone() || !(Snapshot(state) == after)) std::abort();
        }
    }
    return 0;
}
