// vxtex dump STATE DIR: writes every texture of a save state into DIR as the
// window's "Save textures as bitmaps" does, as NNNN.bmp by record index.

#include "cli/CliCommands.h"
#include "commands/FileNames.h"
#include "commands/ToolState.h"
#include "textures/BulkExport.h"
#include "textures/TextureCodec.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>

namespace vx::cli {

namespace {

int MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        std::fprintf(stderr, "vxtex: %s: %s\n", folder.c_str(), error.message().c_str());
        return kExitFailed;
    }
    return kExitDone;
}

// The bitmaps never replace the save state they come from: DIR is not the
// state, and no NNNN.bmp in it is.
int CheckNotTheState(const std::string& folder, const std::string& state, int count) {
    std::string clash = IsSameFile(folder, state, true) ? folder : std::string();
    for (int i = 0; i < count && clash.empty(); ++i)
        if (IsSameFile(BulkPicturePath(folder, i, PictureKind::Bitmap), state, false)) clash = BulkPicturePath(folder, i, PictureKind::Bitmap);
    if (clash.empty()) return kExitDone;
    std::fprintf(stderr, "vxtex: %s: is the save state being dumped\n", clash.c_str());
    return kExitFailed;
}

}  // namespace

int RunDump(const Args& all) {
    Args args;
    if (std::optional<int> status = TakeOperands("dump", all, args)) return *status;
    if (args.size() != 2) return UsageError("dump needs a STATE and a DIR");
    const std::string& state = args[0];
    const std::string& folder = args[1];

    CToolState run(ToolFolders{});
    if (ReportOutcome(run.OpenSaveState(state)) != kExitDone) return kExitFailed;
    const std::span<const TextureRecord> found = run.Textures();
    const int count = static_cast<int>(found.size());
    if (int status = CheckNotTheState(folder, state, count); status != kExitDone) return status;
    if (int status = MakeFolder(folder); status != kExitDone) return status;

    const bool terminal = isatty(fileno(stderr)) != 0;
    auto showProgress = [](int done, int total) { std::fprintf(stderr, "\rwriting bitmaps: %d of %d", done, total); };
    const int written =
        run.SaveAllBitmaps(folder, terminal ? std::function<void(int, int)>(showProgress) : nullptr);
    if (terminal) std::fputs("\r\033[K", stderr);

    const CTextureCodec codec;
    const auto pictures = std::count_if(found.begin(), found.end(), [&](const auto& r) { return codec.HasPicture(r); });
    std::printf("%d of %d textures written as bitmaps to %s (%d without a picture)\n", written, count,
                folder.c_str(), count - static_cast<int>(pictures));
    if (written < pictures) {
        std::fprintf(stderr, "vxtex: %s: %d bitmaps could not be written\n", folder.c_str(),
                     static_cast<int>(pictures) - written);
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace vx::cli
