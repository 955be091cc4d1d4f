/*
 * Pairs the texture records of two save states by place (data address, format, width, height),
 * then sorts each pair as same or changed by comparing its footprint bytes in each state's memory
 * image. Records left without a partner go to onlyInA or onlyInB. Each B record pairs at most
 * once, which the taken flags track.
 */
#include "textures/StateDiff.h"

#include "core/MemoryImage.h"
#include "textures/TextureFootprint.h"

#include <algorithm>
#include <tuple>

namespace vx {

namespace {

auto PlaceOf(const TextureRecord& r) { return std::make_tuple(r.dataAddress, r.format, r.width, r.height); }

bool SameBytes(const TextureRecord& a, const CMemoryImage& memoryA, const TextureRecord& b,
               const CMemoryImage& memoryB) {
    // Paired records differ at most in their palette address.
    TextureFootprint fa = FootprintOf(a);
    TextureFootprint fb = FootprintOf(b);
    // Footprints with different range counts count as changed without reading any bytes, as can
    // happen when only one of the pair has a palette address.
    if (fa.count != fb.count) return false;
    for (int i = 0; i < fa.count; ++i) {
        const ByteRange& ra = fa.ranges[static_cast<std::size_t>(i)];
        const ByteRange& rb = fb.ranges[static_cast<std::size_t>(i)];
        if (!std::ranges::equal(memoryA.Bytes(ra.address, ra.length), memoryB.Bytes(rb.address, rb.length)))
            return false;
    }
    return true;
}

}  // namespace

StateDiff DiffStates(std::span<const TextureRecord> a, const CMemoryImage& memoryA, std::span<const TextureRecord> b,
                     const CMemoryImage& memoryB) {
    StateDiff diff;
    std::vector<bool> taken(b.size(), false);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::size_t j = 0;
        while (j < b.size() && (taken[j] || PlaceOf(b[j]) != PlaceOf(a[i]))) ++j;
        if (j == b.size()) {
            diff.onlyInA.push_back(static_cast<int>(i));
            continue;
        }
        taken[j] = true;
        if (SameBytes(a[i], memoryA, b[j], memoryB))
            ++diff.same;
        else
            diff.changed.push_back({static_cast<int>(i), static_cast<int>(j)});
    }
    for (std::size_t j = 0; j < b.size(); ++j)
        if (!taken[j]) diff.onlyInB.push_back(static_cast<int>(j));
    return diff;
}

}  // namespace vx
