#pragma once
// The vxtex commands. Each takes the arguments that follow its name and
// returns the process exit status: 0 done, 1 refused or failed, 2 wrong use.

#include "core/Outcome.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::cli {

using Args = std::vector<std::string>;

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// vxtex link-read ADDRESS LENGTH OUT
int RunLinkRead(const Args& args);

// Prints "vxtex: <message>" and the usage hint on standard error; returns 2.
int UsageError(const std::string& message);

// "--" ends a command's options, so that a name may start with a dash. The
// arguments before it are returned for the parser to walk; those after it
// are operands as they stand.
Args ArgsBeforeEndOfOptions(const Args& args, Args& operandsAfter);

// The operands of a command that has no options but --help. An exit status
// when the run ends here: the help was shown or an option was wrong.
std::optional<int> TakeOperands(std::string_view command, const Args& args, Args& operands);

// Prints "vxtex: PATH: REASON" on standard error; returns kExitFailed.
int FileFailed(const std::string& path, const std::string& reason);

// An output file the user named, checked before anything is read: it is none
// of states (clash says so otherwise) and could be written now. kExitDone, or
// the reason printed and kExitFailed.
int CheckOutputFile(const std::string& path, std::span<const std::string> states, const char* clash);

// Prints on standard error what the window would show, then our own reason
// for a failure the window passes over. kExitDone when the action was done,
// kExitFailed otherwise.
int ReportOutcome(const Outcome& outcome);

int RunScan(const Args& args);
int RunDump(const Args& args);
int RunMakeDemo(const Args& args);
int RunModInfo(const Args& args);
int RunEdit(const Args& args);
int RunDiff(const Args& args);
int RunApply(const Args& args);

}  // namespace vx::cli
