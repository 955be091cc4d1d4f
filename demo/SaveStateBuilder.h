#pragma once
// Lays out in a memory image the game's structures that the tool reads: the
// save-state header word, the two signature words, the resource list, the
// object table, the level table with its names, the level code and textures of
// any format with given bytes. For tests, benchmarks and the demo save state.

#include "core/MemoryImage.h"
#include "textures/ThumbnailSizes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

// A texture to lay out. Bytes beyond what the format stores are dropped,
// missing ones are laid as 0.
struct TextureSpec {
    std::uint16_t format = 1;
    std::int8_t width = 0;
    std::int8_t height = 0;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> trailing;
};

// Where a laid texture's bytes went.
struct PlacedTexture {
    std::uint32_t paletteAddress = 0;  // 0 when the palette lies in front of the pixels
    std::uint32_t dataAddress = 0;     // palette (when inline), pixels, trailing bytes
    std::uint32_t offset = 0;          // from the base of its node or object
};

class CSaveStateBuilder {
public:
    // Clears the memory and lays out an empty state of the game: header word,
    // signature words, an empty resource list and an empty object table. The
    // state is a 4 MB one; everything is laid in its first 4 MB.
    explicit CSaveStateBuilder(CMemoryImage& memory);

    // Appends a node of the given type holding the textures, with its entries
    // and data area, to the end of the resource list. Returns the node's
    // address, or 0 when memory is full (nothing is laid then).
    std::uint32_t AddResourceNode(std::uint32_t type, std::span<const TextureSpec> textures,
                                  std::vector<PlacedTexture>* placed = nullptr);

    // Appends an object holding the textures (laid as 16-colour textures with
    // their palette apart from their pixels) to the object table; its first word
    // is the texture count and the kind. Returns its address, or 0 when full.
    std::uint32_t AddObject(std::uint16_t kind, std::span<const TextureSpec> textures,
                            std::vector<PlacedTexture>* placed = nullptr);

    // Fills the next level-table entry with the code and a name. 0 = done,
    // -1 = table or memory full.
    int AddLevel(std::uint8_t code, const std::string& name);
    void SetLevelCode(std::uint8_t code);

    // Lays count textures of every format and thumbnail size with
    // pseudo-random bytes, in list nodes and objects. Returns how many were laid.
    int AddTextureMix(int count, std::uint32_t seed);

    // Room for size bytes in free memory, 8-byte aligned and clear of the
    // game's fixed places; 0 when memory is full.
    std::uint32_t Allocate(std::uint32_t size);

    void Put8(std::uint32_t address, std::uint8_t value);
    void Put16(std::uint32_t address, std::uint16_t value);
    void Put32(std::uint32_t address, std::uint32_t value);
    void PutBytes(std::uint32_t address, std::span<const std::uint8_t> bytes);

    // Writes the image as a save-state file. 0 = written, -1 = not.
    int Save(const std::string& path) { return m_memory.Save(path); }

    CMemoryImage& Memory() { return m_memory; }

private:
    void PlaceNodeTextures(std::uint32_t base, std::span<const TextureSpec> textures, std::uint32_t node,
                           std::vector<PlacedTexture>* placed);
    void Fill(std::uint32_t address, std::uint32_t size);
    // Lays a part of a texture at exactly its stored size.
    void PutPart(std::uint32_t address, const std::vector<std::uint8_t>& bytes, std::uint32_t size);

    CMemoryImage& m_memory;
    std::uint32_t m_next;          // allocation cursor
    std::uint32_t m_lastNode = 0;  // end of the resource list
    std::uint32_t m_nextSlot;      // the object table's ending slot
    std::uint32_t m_levelCount = 0;
};

}  // namespace vx
