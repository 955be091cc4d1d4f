// vxtex make-demo OUT: writes the demo save state.

#include "cli/CliCommands.h"
#include "demo/DemoState.h"

#include <cstdio>

namespace vx::cli {

int RunMakeDemo(const Args& all) {
    Args args;
    // A status from TakeOperands ends the run with it; otherwise exactly one operand, the output
    // path, must remain.
    if (std::optional<int> status = TakeOperands("make-demo", all, args)) return *status;
    if (args.size() != 1) return UsageError("make-demo takes one OUT file");
    // Any nonzero result from WriteDemoSaveState is reported as a file that could not be written.
    if (WriteDemoSaveState(args[0]) != 0) {
        std::fprintf(stderr, "vxtex: %s: cannot write the save state\n", args[0].c_str());
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace vx::cli
