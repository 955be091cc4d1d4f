#pragma once
// Where the game keeps the structures the tool reads, as console addresses.
// Nothing else of the game's memory is interpreted.

#include <cstdint>

namespace vx {

// The head pointer of the linked list of resource nodes (first walk).
inline constexpr std::uint32_t kResourceListHead = 0x800B6934u;
// The object table (second walk); its first word is not used, the object
// pointers start one word later and end with a 0 entry.
inline constexpr std::uint32_t kObjectTable = 0x8002D790u;
inline constexpr std::uint32_t kObjectTableFirstSlot = kObjectTable + 4;

// Resource node fields, from the node's address.
inline constexpr std::uint32_t kNodeNext = 0;
inline constexpr std::uint32_t kNodeType = 16;
inline constexpr std::uint32_t kNodeTextureCount = 76;
inline constexpr std::uint32_t kNodeEntries = 80;
inline constexpr std::uint32_t kNodeEntrySize = 16;
inline constexpr std::uint32_t kNodeTypeTextures = 11;
// Fields of a node's texture entry.
inline constexpr std::uint32_t kEntryOffset = 0;
inline constexpr std::uint32_t kEntryFormat = 4;
inline constexpr std::uint32_t kEntryWidth = 8;
inline constexpr std::uint32_t kEntryHeight = 9;

// Object fields (second walk), from the object's address.
inline constexpr std::uint32_t kObjectTextureCount = 0;
inline constexpr std::uint32_t kObjectKind = 2;
inline constexpr std::uint32_t kObjectOffsets = 16;
inline constexpr std::uint32_t kObjectBaseAfterOffsets = 24;  // base = object + 24 + 4 * n
inline constexpr std::uint16_t kObjectKindTextures = 1;
// Fields of an object's texture header (always 16 colours).
inline constexpr std::uint32_t kHeaderPalette = 16;
inline constexpr std::uint32_t kHeaderWidth = 53;
inline constexpr std::uint32_t kHeaderHeight = 55;
inline constexpr std::uint32_t kHeaderPixels = 56;

// The two words that mark the memory of the expected game ("Secr", "QUIL").
inline constexpr std::uint32_t kSignatureAddressA = 0x80277FD0u;
inline constexpr std::uint32_t kSignatureWordA = 0x53656372u;
inline constexpr std::uint32_t kSignatureAddressB = 0x80368804u;
inline constexpr std::uint32_t kSignatureWordB = 0x5155494Cu;

// The level table: entries of 8 bytes; byte 1 holds a level code, bytes 4 to 7
// the big-endian address of the level's NUL-terminated name.
inline constexpr std::uint32_t kLevelTableAddress = 0x8036B810u;
inline constexpr int kLevelTableEntries = 130;
inline constexpr std::uint32_t kLevelTableEntrySize = 8;
inline constexpr std::uint32_t kLevelEntryCode = 1;
inline constexpr std::uint32_t kLevelEntryName = 4;
// The level the save state was taken in.
inline constexpr std::uint32_t kLevelCodeAddress = 0x8037E8F5u;

}  // namespace vx
