#include "commands/OpenedCopy.h"

#include "textures/TextureFootprint.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vx {

namespace {

std::size_t OffsetOf(std::uint32_t address) { return address - CMemoryImage::kWindowStart; }

}  // namespace

void COpenedCopy::Capture(const CMemoryImage& memory) {
    if (!m_image) m_image = std::make_unique<CMemoryImage>();
    auto bytes = memory.Memory();
    std::copy(bytes.begin(), bytes.end(), m_image->Memory().begin());
}

bool COpenedCopy::Differs(const TextureRecord& record, const CMemoryImage& memory) const {
    if (!m_image) return false;
    const TextureFootprint footprint = FootprintOf(record);
    for (const ByteRange& range : footprint.Ranges()) {
        std::size_t at = OffsetOf(range.address);
        if (std::memcmp(memory.Memory().data() + at, std::as_const(*m_image).Memory().data() + at, range.length) != 0)
            return true;
    }
    return false;
}

void COpenedCopy::Restore(const TextureRecord& record, CMemoryImage& memory) const {
    if (!m_image) return;
    const TextureFootprint footprint = FootprintOf(record);
    for (const ByteRange& range : footprint.Ranges()) {
        std::size_t at = OffsetOf(range.address);
        std::memcpy(memory.Memory().data() + at, std::as_const(*m_image).Memory().data() + at, range.length);
    }
}

}  // namespace vx
