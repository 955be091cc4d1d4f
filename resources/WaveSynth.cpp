#include "resources/WaveSynth.h"

#include "core/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::art {
namespace {

struct Tone {
    double start = 0;      // seconds
    double frequency = 0;  // hertz
    double level = 0;      // peak amplitude, 0 to 1
    double decay = 0;      // per second, of the exponential fade
};

// A bell-like tone: a 5 ms attack, then an exponential fade, with a quiet
// octave above the fundamental to soften it.
double ToneSample(const Tone& tone, double time) {
    const double t = time - tone.start;
    if (t < 0) return 0;
    const double attack = std::min(1.0, t / 0.005);
    const double phase = 2 * std::numbers::pi * tone.frequency * t;
    return tone.level * attack * std::exp(-tone.decay * t) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
}

std::vector<std::uint8_t> WriteWave(const std::vector<Tone>& tones, std::uint32_t sampleCount) {
    const std::uint32_t dataBytes = sampleCount * 2;
    std::vector<std::uint8_t> file;
    CByteWriter out(file);
    out.Text("RIFF");
    out.U32LE(36 + dataBytes);
    out.Text("WAVE");
    out.Text("fmt ");
    out.U32LE(16);                   // format chunk size
    out.U16LE(1);                    // PCM
    out.U16LE(1);                    // mono
    out.U32LE(kWaveSampleRate);      // samples per second
    out.U32LE(kWaveSampleRate * 2);  // bytes per second
    out.U16LE(2);                    // bytes per sample frame
    out.U16LE(16);                   // bits per sample
    out.Text("data");
    out.U32LE(dataBytes);
    const double fadeOut = 0.02 * kWaveSampleRate;
    for (std::uint32_t i = 0; i < sampleCount; ++i) {
        const double time = double(i) / kWaveSampleRate;
        double value = 0;
        for (const Tone& tone : tones) value += ToneSample(tone, time);
        // A short fade at the end so the sound stops without a click.
        value *= std::min(1.0, double(sampleCount - i) / fadeOut);
        const double clamped = std::clamp(value, -1.0, 1.0);
        out.U16LE(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32000))));
    }
    return file;
}

}  // namespace

std::vector<std::uint8_t> SynthesiseGreeting() {
    return WriteWave({{0.00, 659.26, 0.35, 4.0}, {0.16, 880.00, 0.35, 3.2}}, (114124 - 44) / 2);
}

std::vector<std::uint8_t> SynthesiseConfirmation() {
    return WriteWave({{0.00, 1046.50, 0.30, 9.0}, {0.09, 1567.98, 0.30, 7.0}}, (55776 - 44) / 2);
}

}  // namespace vx::art
