#pragma once
// Byte-wide access to the PC's I/O ports, together with the pauses and the
// clock that a port protocol times itself by. Behind an interface so the
// parallel-port link runs against the real ports or against a simulated
// device whose clock moves only when the link polls or pauses.

#include <chrono>
#include <cstdint>

namespace vx {

class IPortIo {
public:
    virtual ~IPortIo() = default;
    virtual std::uint8_t In(std::uint16_t port) = 0;
    virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
    virtual void Sleep(std::chrono::microseconds duration) = 0;
    // Monotonic; only the difference between two readings means anything.
    virtual std::chrono::microseconds Now() = 0;
};

}  // namespace vx
