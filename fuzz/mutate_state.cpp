// mutate_state OUT SEED: writes a save state damaged from the demo state by
// the same damage as the whole-flow fuzz target, driven by bytes drawn from
// SEED. The states of the mutation campaign (scripts/hostile-campaign.sh).

#include "fuzz/StateDamage.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mutate_state OUT SEED\n");
        return 2;
    }
    std::mt19937 rng(static_cast<std::uint32_t>(std::stoul(argv[2])));
    std::vector<std::uint8_t> bytes(512);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    FuzzedDataProvider in(bytes.data(), bytes.size());
    vx::CMemoryImage memory;
    vx::fuzz::DamageDemoState(memory, in);
    return memory.Save(argv[1]) == 0 ? 0 : 1;
}
