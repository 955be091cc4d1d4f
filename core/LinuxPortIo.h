#pragma once
// Real I/O ports on Linux: the kernel grants a process direct access to a
// range of low ports (ioperm) when it holds CAP_SYS_RAWIO, on x86 only.

#include "core/PortIo.h"

#include <string>
#include <utility>
#include <vector>

namespace vx {

class CLinuxPortIo : public IPortIo {
public:
    CLinuxPortIo() = default;
    CLinuxPortIo(const CLinuxPortIo&) = delete;
    CLinuxPortIo& operator=(const CLinuxPortIo&) = delete;
    // Gives the granted ranges back.
    ~CLinuxPortIo() override;

    // Asks for count ports from first on. 0 = granted; -1 = refused, with
    // the reason for the user in message.
    int Open(std::uint16_t first, std::uint16_t count, std::string& message);

    // A port outside the granted ranges reads 0xFF, as an empty bus does,
    // and takes no writes: the interface card may be out of reach while
    // the parallel port goes through the kernel's driver.
    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;
    void Sleep(std::chrono::microseconds duration) override;
    std::chrono::microseconds Now() override;

private:
    bool Granted(std::uint16_t port) const;

    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_granted;
};

}  // namespace vx
