#pragma once
// A new empty folder for each benchmark iteration, made and removed outside
// the timing, for benchmarks that write many files.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace vx::bench {

template <typename Write>
void WriteIntoFreshFolders(benchmark::State& state, const std::string& prefix, const Write& write) {
    namespace fs = std::filesystem;
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(++serial));
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.ResumeTiming();
        write(folder.string());
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}

}  // namespace vx::bench
