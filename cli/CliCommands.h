#pragma once
// The vxtex commands. Each takes the arguments that follow its name and
// returns the process exit status: 0 done, 1 refused or failed, 2 wrong use.

#include "core/Outcome.h"

#include <string>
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

}  // namespace vx::cli
