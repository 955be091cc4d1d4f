#pragma once
// Finds the game's textures by walking its two texture structures in console
// memory: the linked list of resource nodes and the table of objects.

#include "textures/TextureRecord.h"

#include <span>
#include <string>

namespace vx {

class CMemoryImage;

// Fills records from index 0 in the order the textures are found and returns
// how many it filled (at most records.size(); the walks and the debug list go
// on to their end past that). A record's checksum is computed only where it
// is 0. Writes the list of the objects visited to debugListPath, unless it is
// empty; a list that cannot be created does not stop the scan. The list goes
// into the working folder, so a link found at its path is replaced, never
// followed.
int ScanTextures(std::span<TextureRecord> records, const CMemoryImage& memory, const std::string& debugListPath);

// The same scan, giving the debug list's text to the caller.
int ScanTexturesAndList(std::span<TextureRecord> records, const CMemoryImage& memory, std::string& debugList);

}  // namespace vx
