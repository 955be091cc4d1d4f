#pragma once
// Where the program lives and where its settings file goes.

#include <string>

namespace vx {

// The folder of the running executable, from its real location (the text of
// argument zero is often a bare name). Empty when it cannot be determined.
std::string ProgramFolder();

// The user's configuration folder ($XDG_CONFIG_HOME or ~/.config) under
// appName, as an installed program's folder belongs to the system; beside the
// program only where a settings.dat already stands in a folder we can write,
// so a portable copy keeps its own settings. Empty when neither applies.
std::string SettingsPathFor(const std::string& programFolder, const std::string& appName);

// SettingsPathFor the running program under the application's own name.
std::string DefaultSettingsPath();

}  // namespace vx
