#pragma once
// Explicit little- and big-endian access to byte buffers. Every file format of
// the system is read and written field by field through these helpers; no
// struct is ever laid over raw bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vx {

inline std::uint16_t LoadU16LE(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t LoadU32LE(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t LoadU16BE(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t LoadU32BE(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
inline void StoreU16LE(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreU32LE(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void StoreU16BE(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
inline void StoreU32BE(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Bounds-checked reads at absolute offsets: a field that does not lie wholly
// inside the bytes yields nothing.
class CByteReader {
public:
    explicit CByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::optional<std::uint8_t> U8(std::size_t offset) const {
        if (!Has(offset, 1)) return std::nullopt;
        return m_bytes[offset];
    }
    std::optional<std::uint16_t> U16LE(std::size_t offset) const {
        if (!Has(offset, 2)) return std::nullopt;
        return LoadU16LE(m_bytes.data() + offset);
    }
    std::optional<std::uint32_t> U32LE(std::size_t offset) const {
        if (!Has(offset, 4)) return std::nullopt;
        return LoadU32LE(m_bytes.data() + offset);
    }
    std::optional<std::uint32_t> U32BE(std::size_t offset) const {
        if (!Has(offset, 4)) return std::nullopt;
        return LoadU32BE(m_bytes.data() + offset);
    }
    // The count bytes at offset, or an empty optional when they run past the end.
    std::optional<std::span<const std::uint8_t>> Bytes(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count)) return std::nullopt;
        return m_bytes.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

// Appends fields to a growing byte vector.
class CByteWriter {
public:
    explicit CByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void U8(std::uint8_t v) { m_out.push_back(v); }
    void U16LE(std::uint16_t v) { Put(v, 2, false); }
    void U32LE(std::uint32_t v) { Put(v, 4, false); }
    void U16BE(std::uint16_t v) { Put(v, 2, true); }
    void U32BE(std::uint32_t v) { Put(v, 4, true); }
    void Bytes(std::span<const std::uint8_t> bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text) { m_out.insert(m_out.end(), text.begin(), text.end()); }
    void Zeros(std::size_t count) { m_out.insert(m_out.end(), count, 0); }

private:
    void Put(std::uint32_t v, int count, bool bigEndian) {
        for (int i = 0; i < count; ++i) {
            int shift = bigEndian ? 8 * (count - 1 - i) : 8 * i;
            m_out.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    std::vector<std::uint8_t>& m_out;
};

}  // namespace vx
