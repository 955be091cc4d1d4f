#include "textures/MedianCut.h"

#include <algorithm>
#include <array>

namespace vx {

namespace {

// Channels red, green, blue and alpha; the alpha bit counts as a long way, so
// transparent and opaque colours part before any others.
constexpr int kChannels = 4;
constexpr int kAlphaWeight = 124;

std::array<int, kChannels> ChannelsOf(std::uint16_t key) {
    return {(key >> 10) & 31, (key >> 5) & 31, key & 31, (key >> 15) ? kAlphaWeight : 0};
}

struct Box {
    std::size_t begin = 0, end = 0;  // a range of the working histogram
    double error = 0;                // summed squared distance of its pixels to its mean
    int widest = 0;                  // the channel of the largest spread
};

using Entry = std::pair<std::uint16_t, int>;

void Measure(const std::vector<Entry>& colours, Box& box) {
    std::array<double, kChannels> sum{}, squares{};
    double weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const auto c = ChannelsOf(colours[i].first);
        const double w = colours[i].second;
        weight += w;
        for (int k = 0; k < kChannels; ++k) {
            sum[k] += w * c[k];
            squares[k] += w * c[k] * c[k];
        }
    }
    box.error = 0;
    double widestSpread = -1;
    for (int k = 0; k < kChannels; ++k) {
        const double spread = squares[k] - sum[k] * sum[k] / weight;
        box.error += spread;
        if (spread > widestSpread) {
            widestSpread = spread;
            box.widest = k;
        }
    }
}

std::uint16_t MeanOf(const std::vector<Entry>& colours, const Box& box) {
    std::array<double, 3> sum{};
    double weight = 0, opaque = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const auto c = ChannelsOf(colours[i].first);
        const double w = colours[i].second;
        weight += w;
        for (int k = 0; k < 3; ++k) sum[k] += w * c[k];
        if (c[3]) opaque += w;
    }
    auto channel = [&](int k) { return static_cast<unsigned>(sum[k] / weight + 0.5); };
    return static_cast<std::uint16_t>((opaque * 2 >= weight ? 0x8000u : 0u) | (channel(0) << 10) | (channel(1) << 5) |
                                      channel(2));
}

}  // namespace

std::vector<std::uint16_t> MedianCutPalette(const std::vector<Entry>& histogram, int entries) {
    std::vector<std::uint16_t> palette;
    if (static_cast<int>(histogram.size()) <= entries) {
        for (const Entry& e : histogram) palette.push_back(e.first);
        return palette;
    }
    std::vector<Entry> colours = histogram;
    std::vector<Box> boxes(1);
    boxes[0].end = colours.size();
    Measure(colours, boxes[0]);
    while (static_cast<int>(boxes.size()) < entries) {
        auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // A single colour cannot be split, whatever its error.
            const bool aSplits = a.end - a.begin > 1, bSplits = b.end - b.begin > 1;
            if (aSplits != bSplits) return bSplits;
            return a.error < b.error;
        });
        if (worst->end - worst->begin < 2) break;
        Box box = *worst;
        const int k = box.widest;
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [k](const Entry& a, const Entry& b) { return ChannelsOf(a.first)[k] < ChannelsOf(b.first)[k]; });
        // The cut falls where half the box's pixels lie on either side, moved
        // to the nearest change of the channel's value so that equal values
        // stay together, and leaves at least one colour on each side.
        auto value = [&](std::size_t i) { return ChannelsOf(colours[i].first)[k]; };
        long long total = 0, below = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].second;
        std::size_t median = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += colours[i].second;
            median = i + 1;
            if (2 * below >= total) break;
        }
        std::size_t cut = median;
        for (std::size_t d = 0; d < box.end - box.begin; ++d) {
            if (d < median - box.begin && value(median - d - 1) != value(median - d)) {
                cut = median - d;
                break;
            }
            if (median + d < box.end && value(median + d - 1) != value(median + d)) {
                cut = median + d;
                break;
            }
        }
        Box low{box.begin, cut}, high{cut, box.end};
        Measure(colours, low);
        Measure(colours, high);
        *worst = low;
        boxes.push_back(high);
    }
    for (const Box& box : boxes) palette.push_back(MeanOf(colours, box));
    return palette;
}

}  // namespace vx
