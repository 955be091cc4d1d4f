// vxtex make-demo OUT: writes the demo save state.

#include "cli/CliCommands.h"
#include "demo/DemoState.h"

#include <cstdio>

namespace vx::cli {

int RunMakeDemo(const Args& args) {
    if (args.size() != 1 || args[0].starts_with("--")) return UsageError("make-demo takes one OUT file");
    if (WriteDemoSaveState(args[0]) != 0) {
        std::fprintf(stderr, "vxtex: %s: cannot write the save state\n", args[0].c_str());
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace vx::cli
