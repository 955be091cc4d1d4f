#pragma once
// Where the program lives and where its settings file goes.

#include <string>

namespace vx {

// The folder of the running executable, from its real location (the text of
// argument zero is often a bare name). Empty when it cannot be determined.
std::string ProgramFolder();

// settings.dat beside the program when that folder is writable; otherwise the
// user's configuration folder ($XDG_CONFIG_HOME or ~/.config) under appName,
// as an installed program's folder belongs to the system.
std::string SettingsPathFor(const std::string& programFolder, const std::string& appName);

// SettingsPathFor the running program under the application's own name.
std::string DefaultSettingsPath();

}  // namespace vx
