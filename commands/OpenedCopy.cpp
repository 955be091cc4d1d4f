/*
 * Keeps one copy of console memory, taken by Capture, and compares single textures with it or
 * writes them back from it, range by range over each texture's footprint. A later Capture
 * overwrites the same copy instead of allocating another.
 */
#include "commands/OpenedCopy.h"

#include "textures/TextureFootprint.h"

#include <algorithm>
#include <utility>

namespace vx {

void COpenedCopy::Capture(const CMemoryImage& memory) {
    if (!m_image) m_image = std::make_unique<CMemoryImage>();
    auto bytes = memory.Memory();
    std::copy(bytes.begin(), bytes.end(), m_image->Memory().begin());
}

bool COpenedCopy::Differs(const TextureRecord& record, const CMemoryImage& memory) const {
    // Before any Capture there is nothing to compare with, so no texture counts as changed.
    if (!m_image) return false;
    const TextureFootprint footprint = FootprintOf(record);
    for (const ByteRange& range : footprint.Ranges())
        if (!std::ranges::equal(memory.Bytes(range.address, range.length),
                                std::as_const(*m_image).Bytes(range.address, range.length)))
            return true;
    return false;
}

void COpenedCopy::Restore(const TextureRecord& record, CMemoryImage& memory) const {
    // Without a Capture there is nothing to put back, and memory is left alone.
    if (!m_image) return;
    const TextureFootprint footprint = FootprintOf(record);
    for (const ByteRange& range : footprint.Ranges())
        std::ranges::copy(std::as_const(*m_image).Bytes(range.address, range.length),
                          memory.Bytes(range.address, range.length).begin());
}

}  // namespace vx
