#pragma once
// Console memory as the open save state was loaded: what "Revert Texture"
// puts back, what marks a texture as changed, and the "before" half of the
// preview.

#include "core/MemoryImage.h"
#include "textures/TextureRecord.h"

#include <memory>

namespace vx {

class COpenedCopy {
public:
    // Keeps memory as it stands (called when a save state was opened).
    void Capture(const CMemoryImage& memory);

    // Whether any byte of the texture's footprint differs from the copy.
    bool Differs(const TextureRecord& record, const CMemoryImage& memory) const;
    // Writes the texture's footprint back as it was opened.
    void Restore(const TextureRecord& record, CMemoryImage& memory) const;

    // The copy, for reading a texture as it was opened. Only after Capture.
    CMemoryImage& Image() { return *m_image; }

private:
    std::unique_ptr<CMemoryImage> m_image;
};

}  // namespace vx
