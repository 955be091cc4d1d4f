#pragma once
// Each command's usage line and its help text, the one place that the usage
// hint, `vxtex --help` and `vxtex COMMAND --help` are made from.

#include <string>
#include <string_view>

namespace vx::cli {

struct CommandHelp {
    const char* name;
    const char* usage;  // after "vxtex "
    const char* text;
};

// nullptr for a name that is no command.
const CommandHelp* FindCommandHelp(std::string_view name);

// "usage: vxtex ..." with one line per command, for a wrong use.
std::string UsageText();

// The whole program's help, for `vxtex --help`.
std::string ProgramHelpText();

// Prints the command's usage and help on standard output; returns exit status 0.
int PrintCommandHelp(std::string_view name);

}  // namespace vx::cli
