// Arbitrary settings files: the loader must never read or write out of
// bounds, must keep every text within its member's capacity, and whatever it
// accepts must survive a save and a load unchanged.

#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vx::Settings settings;
    if (vx::ParseSettingsFile(std::span<const std::uint8_t>(data, size), settings) != 0) {
        if (!settings.saveStateFolder.empty() || !settings.defaultCreator.empty()) std::abort();
        return 0;
    }
    if (settings.saveStateFolder.size() > vx::kMaxFolderLength ||
        settings.textureFolder.size() > vx::kMaxFolderLength ||
        settings.textureModFolder.size() > vx::kMaxFolderLength ||
        settings.defaultCreator.size() > vx::kMaxCreatorLength)
        std::abort();
    vx::Settings again;
    if (vx::ParseSettingsFile(vx::FormatSettingsFile(settings), again) != 0) std::abort();
    if (again.saveStateFolder != settings.saveStateFolder || again.textureFolder != settings.textureFolder ||
        again.textureModFolder != settings.textureModFolder || again.defaultCreator != settings.defaultCreator)
        std::abort();
    return 0;
}
