/*
 * Routes the data and status registers of one parallel port through a ppdev device descriptor, and
 * passes every other port, the pauses and the clock to the wrapped port access. Open sets the
 * descriptor that In and Out then use. The destructor releases and closes the descriptor only when
 * one was opened.
 */
#include "core/PpdevPortIo.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vx {

namespace {

// What a register reads when the driver fails, as an empty bus reads.
constexpr std::uint8_t kEmptyBus = 0xFF;

}  // namespace

CPpdevPortIo::CPpdevPortIo(IPortIo& others, std::uint16_t dataPort, Ioctl ioctl)
    : m_others(others), m_dataPort(dataPort), m_ioctl(std::move(ioctl)) {
    // With no ioctl given, the system's ioctl is used; tests pass their own.
    if (!m_ioctl)
        m_ioctl = [](int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); };
}

CPpdevPortIo::~CPpdevPortIo() {
    if (m_fd < 0) return;
    // The claim is released while the descriptor is still open, handing the port back to the other
    // drivers.
    m_ioctl(m_fd, PPRELEASE, nullptr);
    close(m_fd);
}

int CPpdevPortIo::Open(const std::string& device, std::string& message) {
    const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved first, since building the message may change it.
        const int error = errno;
        message = "cannot open " + device + ": " + std::strerror(error);
        if (error == EACCES) message += " (the parallel port belongs to the group lp: join it and log in again)";
        return -1;
    }
    // The port is shared with the printer driver; the claim waits for it.
    if (m_ioctl(fd, PPCLAIM, nullptr) != 0) {
        message = "cannot claim the parallel port " + device + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    m_fd = fd;
    return 0;
}

std::uint8_t CPpdevPortIo::In(std::uint16_t port) {
    // Only the status register goes to the driver; with data port 0x378, a read of 0x379 uses
    // PPRSTATUS.
    if (port != m_dataPort + 1) return m_others.In(port);
    unsigned char status = kEmptyBus;
    // A failed ioctl reads as the empty bus, not as the buffer's contents.
    if (m_ioctl(m_fd, PPRSTATUS, &status) != 0) return kEmptyBus;
    return status;
}

void CPpdevPortIo::Out(std::uint16_t port, std::uint8_t value) {
    if (port != m_dataPort) {
        m_others.Out(port, value);
        return;
    }
    // PPWDATA takes a pointer to an unsigned char, hence the local copy.
    unsigned char data = value;
    m_ioctl(m_fd, PPWDATA, &data);
}

}  // namespace vx
