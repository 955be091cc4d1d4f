#pragma once
// The parallel port through the kernel's ppdev driver (/dev/parport0): its
// data and status registers by ioctl on the device file, which needs only
// the file's group (lp), not root. Every other port (the interface card,
// which has no driver) and the clock go to the direct port access behind.

#include "core/PortIo.h"

#include <functional>
#include <string>

namespace vx {

class CPpdevPortIo : public IPortIo {
public:
    static constexpr const char* kDefaultDevice = "/dev/parport0";

    // The driver's ioctl; tests stand in for the driver with their own.
    using Ioctl = std::function<int(int fd, unsigned long request, void* argument)>;

    // dataPort is the number the link uses for the data register; the
    // status register is the next one, as on the PC.
    CPpdevPortIo(IPortIo& others, std::uint16_t dataPort, Ioctl ioctl = {});
    CPpdevPortIo(const CPpdevPortIo&) = delete;
    CPpdevPortIo& operator=(const CPpdevPortIo&) = delete;
    // Releases the port to the other drivers and closes the device.
    ~CPpdevPortIo() override;

    // Opens device and claims the port. 0 = claimed; -1 = not, with the
    // reason for the user in message.
    int Open(const std::string& device, std::string& message);

    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;
    void Sleep(std::chrono::microseconds duration) override { m_others.Sleep(duration); }
    std::chrono::microseconds Now() override { return m_others.Now(); }

private:
    IPortIo& m_others;
    std::uint16_t m_dataPort;
    Ioctl m_ioctl;
    int m_fd = -1;
};

}  // namespace vx
