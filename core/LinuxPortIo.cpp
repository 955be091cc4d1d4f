/*
 * Implements the port interface on Linux. Open asks the kernel through ioperm for a range of ports
 * and records each range it is given; In and Out touch a port only when it lies inside a recorded
 * range, and the destructor hands every recorded range back. Builds without x86 port access get a
 * version whose Open refuses every range with a message and whose ports read as an empty bus.
 * Sleep and Now are shared by both builds and use the steady clock.
 */
#include "core/LinuxPortIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#if (defined(__x86_64__) || defined(__i386__)) && __has_include(<sys/io.h>)
#include <sys/io.h>
#define VX_HAVE_PORT_IO 1
#else
#define VX_HAVE_PORT_IO 0
#endif

namespace vx {

namespace {

constexpr std::uint8_t kEmptyBus = 0xFF;

std::string RangeText(std::uint16_t first, std::uint16_t count) {
    char text[32];
    // The range is printed inclusively, so first 0x378 with count 3 shows as 0x378-0x37A.
    std::snprintf(text, sizeof text, "0x%X-0x%X", first, first + count - 1);
    return text;
}

}  // namespace

#if VX_HAVE_PORT_IO

CLinuxPortIo::~CLinuxPortIo() {
    for (const auto& [first, count] : m_granted) ioperm(first, count, 0);
}

int CLinuxPortIo::Open(std::uint16_t first, std::uint16_t count, std::string& message) {
    if (ioperm(first, count, 1) != 0) {
        // errno is copied before the message is built, since the string calls below may change it.
        const int error = errno;
        message = "cannot open I/O ports " + RangeText(first, count) + ": " + std::strerror(error);
        if (error == EPERM) message += " (port access needs root or the CAP_SYS_RAWIO capability)";
        if (error == ENOSYS) message += " (this kernel was built without port access, CONFIG_X86_IOPL_IOPERM)";
        return -1;
    }
    m_granted.emplace_back(first, count);
    return 0;
}

std::uint8_t CLinuxPortIo::In(std::uint16_t port) { return Granted(port) ? inb(port) : kEmptyBus; }

void CLinuxPortIo::Out(std::uint16_t port, std::uint8_t value) {
    if (Granted(port)) outb(value, port);
}

#else

CLinuxPortIo::~CLinuxPortIo() = default;

int CLinuxPortIo::Open(std::uint16_t first, std::uint16_t count, std::string& message) {
    message = "cannot open I/O ports " + RangeText(first, count) + ": direct port access needs an x86 PC";
    return -1;
}

// Open refuses every range here.
std::uint8_t CLinuxPortIo::In(std::uint16_t) { return kEmptyBus; }

void CLinuxPortIo::Out(std::uint16_t, std::uint8_t) {}

#endif

bool CLinuxPortIo::Granted(std::uint16_t port) const {
    for (const auto& [first, count] : m_granted)
        if (port >= first && port - first < count) return true;
    return false;
}

void CLinuxPortIo::Sleep(std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); }

std::chrono::microseconds CLinuxPortIo::Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace vx
