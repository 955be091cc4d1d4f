/*
 * Turns fuzzer bytes into damage to a copy of the demo save state, so the scanner meets looping,
 * crossing and out-of-range pointers and odd field values. DamageDemoState copies a demo image
 * that is laid once into the caller's memory, picks the state's size and trailing bytes, then
 * calls DamageOnce up to eight times. Each DamageOnce call first walks the current resource list
 * and object table, so later changes aim at what earlier ones left. It then writes one big-endian
 * field chosen by the input.
 */
#pragma once
// Damage done to the demo save state the way a hostile file could be made,
// driven by fuzzer bytes: the pointers and fields the scanner follows
// (resource nodes, objects, formats, sides, the level table) and the file's
// length. Shared by the whole-flow fuzz target and the mutation campaign's
// state maker.

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "demo/DemoState.h"
#include "textures/GameLayout.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vx::fuzz {

template <typename T>
inline T Pick(FuzzedDataProvider& in, const std::vector<T>& items) {
    // An empty list gives a zero value instead of an index, so callers still get an address to
    // offset from.
    return items.empty() ? T{} : items[in.ConsumeIntegralInRange<std::size_t>(0, items.size() - 1)];
}

// The structures the scanner follows, as they stand now (loops cut).
inline std::vector<std::uint32_t> Nodes(const CMemoryImage& memory) {
    std::vector<std::uint32_t> nodes;
    // Follows each node's next word from the list head. The walk stops at a zero link, at 64
    // nodes, or at a node already seen, so a damaged list that loops still ends.
    for (std::uint32_t node = memory.Read32(kResourceListHead); node != 0 && nodes.size() < 64;
         node = memory.Read32(node + kNodeNext)) {
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) break;
        nodes.push_back(node);
    }
    return nodes;
}

inline std::vector<std::uint32_t> Objects(const CMemoryImage& memory) {
    std::vector<std::uint32_t> objects;
    // Reads one word per 4-byte slot until a zero word, which ends the table, taking at most 64
    // objects.
    for (std::uint32_t slot = kObjectTableFirstSlot; objects.size() < 64; slot += 4) {
        const std::uint32_t object = memory.Read32(slot);
        if (object == 0) break;
        objects.push_back(object);
    }
    return objects;
}

// Pointers that send a walk round in circles, into another structure, past
// the end of memory, into the upper half of a 4 MB state, or anywhere.
inline std::uint32_t Pointer(FuzzedDataProvider& in, const std::vector<std::uint32_t>& known) {
    // One kind of pointer per case: case 4 lands up to 4096 bytes inside or past a known
    // structure, and case 5 is any 32-bit value.
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return 0;
    case 1: return Pick(in, known);
    case 2: return CMemoryImage::kWindowEnd - in.ConsumeIntegralInRange<std::uint32_t>(0, 300);
    // The mask keeps the offset under 8 MB, so it can reach past the first 4 MB that a 4 MB state
    // holds.
    case 3: return CMemoryImage::kWindowStart + (in.ConsumeIntegral<std::uint32_t>() & 0x7FFFFFu);
    case 4: return Pick(in, known) + in.ConsumeIntegralInRange<std::uint32_t>(0, 4096);
    default: return in.ConsumeIntegral<std::uint32_t>();
    }
}

inline std::uint8_t Side(FuzzedDataProvider& in) {
    static const std::vector<std::uint8_t> kSides = {0x80, 0xFE, 0xFF, 0, 1, 2, 16, 64, 127};
    // Either a listed edge value (sign bit, -2, -1, zero, small powers of two, the largest
    // positive) or any byte.
    return in.ConsumeBool() ? Pick(in, kSides) : in.ConsumeIntegral<std::uint8_t>();
}

inline std::uint16_t Format(FuzzedDataProvider& in) {
    static const std::vector<std::uint16_t> kFormats = {0, 1, 2, 3, 4, 5, 8, 9, 16, 17, 0x8000, 0x8001, 0xFFFF};
    return in.ConsumeBool() ? Pick(in, kFormats) : in.ConsumeIntegral<std::uint16_t>();
}

inline void Put8(CMemoryImage& memory, std::uint32_t address, std::uint8_t value) { memory.Write(address, &value, 1); }
inline void Put16(CMemoryImage& memory, std::uint32_t address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreU16BE(bytes, value);
    memory.Write(address, bytes, 2);
}
inline void Put32(CMemoryImage& memory, std::uint32_t address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreU32BE(bytes, value);
    memory.Write(address, bytes, 4);
}

// One change to the structures of the game in memory.
inline void DamageOnce(CMemoryImage& memory, FuzzedDataProvider& in) {
    // The structures are gathered afresh on each call, so a later change can follow or aim at a
    // pointer an earlier one bent.
    const std::vector<std::uint32_t> nodes = Nodes(memory);
    const std::vector<std::uint32_t> objects = Objects(memory);
    std::vector<std::uint32_t> known = nodes;
    known.insert(known.end(), objects.begin(), objects.end());
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: Put32(memory, kResourceListHead, Pointer(in, known)); break;
    case 1: Put32(memory, Pick(in, nodes) + kNodeNext, Pointer(in, known)); break;
    case 2: {
        const std::uint32_t node = Pick(in, nodes);
        if (in.ConsumeBool())
            Put32(memory, node + kNodeType, in.ConsumeBool() ? kNodeTypeTextures : 3u);
        else
            Put16(memory, node + kNodeTextureCount, in.ConsumeIntegral<std::uint16_t>());
        break;
    }
    case 3: {
        const std::uint32_t node = Pick(in, nodes);
        const std::uint32_t entry =
            node + kNodeEntries +
            kNodeEntrySize * in.ConsumeIntegralInRange<std::uint32_t>(0, memory.Read16(node + kNodeTextureCount));
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            Put32(memory, entry + kEntryOffset,
                  in.ConsumeBool() ? in.ConsumeIntegralInRange<std::uint32_t>(0, 0x20000) : Pointer(in, known));
            break;
        case 1: Put16(memory, entry + kEntryFormat, Format(in)); break;
        case 2: Put8(memory, entry + kEntryWidth, Side(in)); break;
        default: Put8(memory, entry + kEntryHeight, Side(in)); break;
        }
        break;
    }
    case 4: {
        const std::uint32_t slot =
            kObjectTableFirstSlot +
            4 * in.ConsumeIntegralInRange<std::uint32_t>(0, static_cast<std::uint32_t>(objects.size()));
        Put32(memory, slot, Pointer(in, known));
        break;
    }
    case 5: {
        const std::uint32_t object = Pick(in, objects);
        static const std::vector<std::uint16_t> kCounts = {0, 1, 7, 10, 12, 0xFFFF};
        const std::uint32_t n = memory.Read16(object + kObjectTextureCount);
        // The texture data starts after the table of n 4-byte offsets; with n = 7 it begins 28
        // bytes past kObjectBaseAfterOffsets.
        const std::uint32_t base = object + kObjectBaseAfterOffsets + 4 * n;
        const std::uint32_t k = in.ConsumeIntegralInRange<std::uint32_t>(0, n);
        const std::uint32_t header = base + memory.Read32(object + kObjectOffsets + 4 * k);
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: Put16(memory, object + kObjectTextureCount, Pick(in, kCounts)); break;
        // The new offset is masked to 18 bits, so it stays under 0x40000 bytes from the data
        // start.
        case 1: Put32(memory, object + kObjectOffsets + 4 * k, in.ConsumeIntegral<std::uint32_t>() & 0x3FFFFu); break;
        case 2: Put8(memory, header + kHeaderWidth, Side(in)); break;
        default: Put8(memory, header + kHeaderHeight, Side(in)); break;
        }
        break;
    }
    case 6: {
        const std::uint32_t entry =
            kLevelTableAddress +
            kLevelTableEntrySize * in.ConsumeIntegralInRange<std::uint32_t>(0, kLevelTableEntries - 1);
        if (in.ConsumeBool())
            Put32(memory, entry + kLevelEntryName, Pointer(in, known));
        else
            Put8(memory, kLevelCodeAddress, in.ConsumeIntegral<std::uint8_t>());
        break;
    }
    default: {
        // Between 1 and 16 raw bytes, fewer if the input runs out, land up to 1024 bytes past a
        // known structure.
        const std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(1, 16));
        memory.Write(Pick(in, known) + in.ConsumeIntegralInRange<std::uint32_t>(0, 1024), bytes.data(),
                     static_cast<std::uint32_t>(bytes.size()));
        break;
    }
    }
}

// The demo state with up to eight changes, as a state of 4 MB or 8 MB with
// or without bytes past its layout.
inline void DamageDemoState(CMemoryImage& memory, FuzzedDataProvider& in) {
    // The demo state is laid once per process and kept; every run starts from a copy of it, so
    // damage from earlier runs never carries over.
    static const std::unique_ptr<CMemoryImage> demo = [] {
        auto laid = std::make_unique<CMemoryImage>();
        LayDemoState(*laid);
        return laid;
    }();
    std::copy(demo->Memory().begin(), demo->Memory().end(), memory.Memory().begin());
    std::copy(demo->Header().begin(), demo->Header().end(), memory.Header().begin());
    memory.m_is8MB = in.ConsumeBool() ? 1 : 0;
    // One run in four gets 1 to 5000 bytes of 0x5C past the layout; the others get none.
    memory.Tail().assign(in.ConsumeIntegralInRange<std::size_t>(0, 3) == 0 ? in.ConsumeIntegralInRange(1, 5000) : 0,
                         0x5C);
    // Zero to eight changes; with none, the scanner sees the intact demo state.
    for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n) DamageOnce(memory, in);
}

}  // namespace vx::fuzz
