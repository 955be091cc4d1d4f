// The two short sounds, synthesised as 16-bit mono PCM wave files.
#pragma once

#include <cstdint>
#include <vector>

namespace vx::art {

inline constexpr int kWaveSampleRate = 44100;

// A two-note chime played by the About box; 114,124 bytes as a file.
std::vector<std::uint8_t> SynthesiseGreeting();

// A short rising confirmation played after the settings were saved; 55,776
// bytes as a file.
std::vector<std::uint8_t> SynthesiseConfirmation();

}  // namespace vx::art
