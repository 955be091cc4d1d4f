/*
 * Finds the executable's folder through /proc/self/exe and chooses the settings path. The path is
 * beside the program when a settings file already exists there and the folder is writable;
 * otherwise it is under the XDG configuration folder.
 */
#include "settings/ProgramFolder.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vx {

namespace {
constexpr const char* kSettingsFileName = "settings.dat";
constexpr const char* kAppName = "vxtexturetool";
}  // namespace

std::string ProgramFolder() {
    std::error_code error;
    // On failure the empty result makes SettingsPathFor skip the beside-program case.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string();
}

std::string SettingsPathFor(const std::string& programFolder, const std::string& appName) {
    if (!programFolder.empty()) {
        std::filesystem::path beside = std::filesystem::path(programFolder) / kSettingsFileName;
        std::error_code error;
        // The file is replaced by a rename, so its folder must be writable too.
        if (std::filesystem::is_regular_file(beside, error) && access(programFolder.c_str(), W_OK | X_OK) == 0)
            return beside.string();
    }
    // With neither an absolute XDG_CONFIG_HOME nor an absolute HOME the result is empty, and
    // SaveSettingsFile refuses an empty path.
    std::filesystem::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (xdg && xdg[0] == '/')
        config = xdg;
    else if (home && home[0] == '/')
        config = std::filesystem::path(home) / ".config";
    else
        return {};
    return (config / appName / kSettingsFileName).string();
}

std::string DefaultSettingsPath() { return SettingsPathFor(ProgramFolder(), kAppName); }

}  // namespace vx
