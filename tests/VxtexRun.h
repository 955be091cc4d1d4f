#pragma once
// Runs the built vxtex with the given arguments and collects what it printed
// and its exit status.

#include "tests/TempDir.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vx::test {

struct VxtexRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// program defaults to the vxtex of this build.
inline VxtexRun RunVxtex(const std::vector<std::string>& args, const std::string& program = VX_VXTEX_PATH) {
    TempDir dir;
    std::string errPath = dir.File("stderr");
    std::string command = ShellQuoted(program);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " 2>" + ShellQuoted(errPath);
    VxtexRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, got);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto err = ReadAll(errPath);
    run.err.assign(err.begin(), err.end());
    return run;
}

}  // namespace vx::test
