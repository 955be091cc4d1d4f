#pragma once
// The standard CRC-32 (ISO-HDLC / IEEE 802.3): the identity of textures, of a
// loaded memory image and the check word of the settings file.

#include <array>
#include <cstdint>

namespace vx {

class CCrc32 {
public:
    CCrc32() = default;

    // Builds the byte-at-a-time table; mode 0 is the standard CRC-32 and the
    // only mode there is. Returns 0.
    int Init(int mode);

    // CRC-32 of length bytes; a length below 1 gives 0, the CRC of no bytes.
    std::uint32_t Compute(const void* data, std::int32_t length) const;

    const std::array<std::uint32_t, 256>& Table() const { return m_table; }

private:
    std::array<std::uint32_t, 256> m_table{};
    int m_state = 0;
};

}  // namespace vx
