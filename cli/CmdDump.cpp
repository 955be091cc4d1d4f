// vxtex dump STATE DIR [--png] [--by-identity]: writes every texture of a save
// state into DIR as the window's "Save textures as bitmaps" does, as NNNN.bmp
// (or NNNN.png) by record index, or named by identity for apply.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "commands/FileNames.h"
#include "commands/ToolState.h"
#include "textures/BulkExport.h"
#include "textures/TextureCodec.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vx::cli {

namespace {

// With an error_code, create_directories reports failure without throwing, and a folder that
// already exists is fine.
int MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // When no error was reported, the path is still checked to be a folder, so a plain file at
    // that path fails as not_a_directory.
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? FileFailed(folder, error.message()) : kExitDone;
}

// The pictures never replace the save state they come from: DIR is not the
// state, and no file about to be written is.
int CheckNotTheState(const std::string& folder, const std::string& state, std::span<const BulkPicture> plan) {
    // The folder is checked first and the loop stops at the first clash, so only one path is ever
    // named.
    std::string clash = IsSameFile(folder, state, true) ? folder : std::string();
    for (std::size_t i = 0; i < plan.size() && clash.empty(); ++i)
        if (IsSameFile(plan[i].path, state, false)) clash = plan[i].path;
    if (clash.empty()) return kExitDone;
    std::fprintf(stderr, "vxtex: %s: is the save state being dumped\n", clash.c_str());
    return kExitFailed;
}

}  // namespace

// The folder is created only after the state opened and every planned path passed the check, so a
// refused run leaves no new folder.
int RunDump(const Args& all) {
    Args after;
    Args operands;
    PictureKind kind = PictureKind::Bitmap;
    PictureNaming naming = PictureNaming::ByIndex;
    // Options may come in any order before the end marker, and repeating --png or --by-identity
    // changes nothing.
    for (const std::string& arg : ArgsBeforeEndOfOptions(all, after)) {
        if (arg == "--help") return PrintCommandHelp("dump");
        if (arg == "--png")
            kind = PictureKind::Png;
        else if (arg == "--by-identity")
            naming = PictureNaming::ByIdentity;
        else if (arg.starts_with("--"))
            return UsageError("unknown option '" + arg + "' for dump");
        else
            operands.push_back(arg);
    }
    operands.insert(operands.end(), after.begin(), after.end());
    if (operands.size() != 2) return UsageError("dump needs a STATE and a DIR");
    const std::string& state = operands[0];
    const std::string& folder = operands[1];
    const char* what = kind == PictureKind::Png ? "PNG files" : "bitmaps";

    // Unlike apply, the run uses empty folders and loads no settings.
    CToolState run(ToolFolders{});
    if (ReportOutcome(run.OpenSaveState(state)) != kExitDone) return kExitFailed;
    const std::span<const TextureRecord> found = run.Textures();
    const int count = static_cast<int>(found.size());
    // The whole plan exists before anything is written, so CheckNotTheState can test every target
    // path.
    const std::vector<BulkPicture> plan = PlanBulkPictures(found, folder, kind, naming);
    if (int status = CheckNotTheState(folder, state, plan); status != kExitDone) return status;
    if (int status = MakeFolder(folder); status != kExitDone) return status;

    // Progress is shown only when stderr is a terminal; otherwise SavePictures gets an empty
    // callback.
    const bool terminal = isatty(fileno(stderr)) != 0;
    auto showProgress = [what](int done, int total) {
        std::fprintf(stderr, "\rwriting %s: %d of %d", what, done, total);
    };
    const int written =
        run.SavePictures(plan, kind, terminal ? std::function<void(int, int)>(showProgress) : nullptr);
    // The escape sequence returns to the line start and clears it, so the summary is not mixed
    // with the last progress text.
    if (terminal) std::fputs("\r\033[K", stderr);

    const CTextureCodec codec;
    const auto withPicture = [&](const TextureRecord& r) { return codec.HasPicture(r); };
    // Textures the codec can give a picture; count minus this is the "without a picture" figure.
    const int pictures = static_cast<int>(std::count_if(found.begin(), found.end(), withPicture));
    // Planned textures that have a picture; with identity naming, the difference from pictures
    // counts those left out for sharing an identity, e.g. 10 textures, 8 with a picture, 6 planned
    // ones with a picture gives 2 sharing.
    const int planned = static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [&](const BulkPicture& p) { return withPicture(found[p.record]); }));
    if (naming == PictureNaming::ByIdentity)
        std::printf("%d of %d textures written as %s named by identity to %s (%d without a picture, %d sharing an "
                    "identity with another)\n",
                    written, count, what, folder.c_str(), count - pictures, pictures - planned);
    else
        std::printf("%d of %d textures written as %s to %s (%d without a picture)\n", written, count, what,
                    folder.c_str(), count - pictures);
    // Written is compared with planned, not count, so textures without a picture are not failures;
    // the summary is still printed before the failure.
    if (written < planned) {
        std::fprintf(stderr, "vxtex: %s: %d %s could not be written\n", folder.c_str(), planned - written, what);
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace vx::cli
