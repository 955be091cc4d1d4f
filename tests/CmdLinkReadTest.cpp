// vxtex link-read, run as its own process. The port-access case drops the
// capability that port access needs, so a run as root never reaches the
// machine's real ports.

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// environ is passed to posix_spawnp so that the child gets this process's environment.
extern char** environ;

namespace vx {
namespace {

struct RunResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Starts command with posix_spawnp, sending its standard output and error to stdout.txt and
// stderr.txt in dir, then waits for it and reads both files back. exitStatus stays -1 if the spawn
// fails or the child does not exit normally. Each call truncates both files, so they hold only the
// latest run.
RunResult RunCommand(const std::vector<std::string>& command, const test::TempDir& dir) {
    const std::string outPath = dir.File("stdout.txt");
    const std::string errPath = dir.File("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // argv points into the strings of command, which live until the spawn returns. The list ends
    // with a null pointer, as exec requires.
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    RunResult result;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    const auto text = [](const std::string& path) {
        auto bytes = test::ReadAll(path);
        return std::string(bytes.begin(), bytes.end());
    };
    result.out = text(outPath);
    result.err = text(errPath);
    return result;
}

TEST(VxtexLinkRead, WrongUseIsRefusedBeforeAnyPortIsTouched) {
    test::TempDir dir;
    const std::string out = dir.File("memory.bin");
    // Each case is refused with status 2 and a usage line before OUT is created: too few or too
    // many arguments, an address that does not parse, and lengths or address ranges the command
    // rejects.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"0x80000000", "16"},
        {"0x80000000", "16", out, "extra"},
        {"zz", "16", out},
        {"0x", "16", out},
        {"0x80000000", "-1", out},
        {"0x80000000", "4294967296", out},
        {"0x7FFFFFFF", "1", out},
        {"0x80000000", "0x800001", out},
    };
    for (const auto& args : cases) {
        std::vector<std::string> command = {VX_VXTEX_PATH, "link-read"};
        command.insert(command.end(), args.begin(), args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        RunResult result = RunCommand(command, dir);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find("usage: vxtex"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("link-read ADDRESS LENGTH OUT"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST(VxtexLinkRead, AnOutThatCannotBeWrittenStopsTheRunBeforeAnyPortIsTouched) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    std::vector<std::pair<std::string, std::string>> cases = {
        {dir.File("missing/memory.bin"), "No such file or directory"},
        {dir.File("folder"), "Is a directory"},
    };
    // Root passes directory permission checks, so the read-only folder case runs only for other
    // users.
    if (geteuid() != 0) {
        std::filesystem::create_directory(dir.File("locked"));
        std::filesystem::permissions(dir.File("locked"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.emplace_back(dir.File("locked/memory.bin"), "Permission denied");
    }
    for (const auto& [out, reason] : cases) {
        SCOPED_TRACE(out);
        RunResult result = RunCommand({VX_VXTEX_PATH, "link-read", "0x80000000", "16", out}, dir);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, "vxtex: " + out + ": cannot write the file: " + reason + "\n");
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
    // The Is a directory case must not have created anything inside folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
}

TEST(VxtexLinkRead, RefusedPortAccessIsReportedAndWritesNothing) {
    // With the kernel's driver present, the run would reach a real port.
    if (access("/dev/parport0", F_OK) == 0) GTEST_SKIP() << "this machine has a parallel port";
    test::TempDir dir;
    const std::string out = dir.File("memory.bin");
    std::vector<std::string> command = {VX_VXTEX_PATH, "link-read", "0x80000000", "16", out};
    // Dropping sys_rawio from the bounding set through setpriv removes the capability that port
    // access needs, so a run as root is refused like any other.
    if (geteuid() == 0) {
        // Root keeps only the capabilities of its bounding set across exec.
        if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is needed to run without port access";
        command.insert(command.begin(), {"/usr/bin/setpriv", "--bounding-set=-sys_rawio"});
    }
    RunResult result = RunCommand(command, dir);
    EXPECT_EQ(result.exitStatus, 1);
    // rfind at position 0 checks that standard error starts with this text. The reason after it
    // comes from the system.
    EXPECT_EQ(result.err.rfind("vxtex: cannot open I/O ports 0x378-0x379: ", 0), 0u) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_FALSE(std::filesystem::exists(out));
    // No file whose name starts with memory.bin may be left in the folder, such as a partly
    // written copy.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("memory.bin")) << "the check left " << entry.path();
}

}  // namespace
}  // namespace vx
