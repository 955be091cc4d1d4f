// The ports the link reaches on Linux: the parallel port through the kernel's
// ppdev driver, here played by a stand-in ioctl in front of the simulated
// device, with the interface card behind on direct access.

#include "core/LinuxPortIo.h"
#include "core/ParallelLink.h"
#include "core/PpdevPortIo.h"
#include "tests/SimulatedLinkDevice.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace vx {
namespace {

using test::CSimulatedLinkDevice;
using Wiring = CSimulatedLinkDevice::Wiring;

constexpr std::uint32_t kBase = 0x80000000u;

// The driver's side: its requests in order, the registers passed on to the device.
struct FakeDriver {
    explicit FakeDriver(CSimulatedLinkDevice& simulated) : device(simulated) {}

    CSimulatedLinkDevice& device;
    std::vector<unsigned long> requests;
    unsigned long refused = 0;  // a request answered with EBUSY

    CPpdevPortIo::Ioctl Ioctl() {
        return [this](int, unsigned long request, void* argument) {
            requests.push_back(request);
            if (request == refused) {
                errno = EBUSY;
                return -1;
            }
            auto* reg = static_cast<unsigned char*>(argument);
            if (request == PPWDATA) device.Out(g_linkDataPort, *reg);
            if (request == PPRSTATUS) *reg = device.In(g_linkStatusPort);
            return 0;
        };
    }
    long Count(unsigned long request) const { return std::count(requests.begin(), requests.end(), request); }
};

// Direct access as it stands behind the driver: it may carry the card, never the parallel port.
class CCardPorts : public IPortIo {
public:
    explicit CCardPorts(CSimulatedLinkDevice& device) : m_device(device) {}
    std::uint8_t In(std::uint16_t port) override {
        Check(port);
        return m_device.In(port);
    }
    void Out(std::uint16_t port, std::uint8_t value) override {
        Check(port);
        m_device.Out(port, value);
    }
    void Sleep(std::chrono::microseconds duration) override { m_device.Sleep(duration); }
    std::chrono::microseconds Now() override { return m_device.Now(); }

private:
    static void Check(std::uint16_t port) {
        if (port == g_linkDataPort || port == g_linkStatusPort) ADD_FAILURE() << "parallel port reached directly";
    }
    CSimulatedLinkDevice& m_device;
};

std::vector<std::uint8_t> ConsoleMemory() {
    std::vector<std::uint8_t> memory(0x1000);
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return memory;
}

TEST(PpdevPortIo, CarriesTheWholeReadWithTheCardBehind) {
    for (Wiring wiring : {Wiring::kParallel, Wiring::kCardOnly}) {
        SCOPED_TRACE(static_cast<int>(wiring));
        g_linkUseCard = 0;
        test::TempDir dir;
        test::WriteAll(dir.File("parport0"), {});
        const std::vector<std::uint8_t> memory = ConsoleMemory();
        CSimulatedLinkDevice device(wiring, memory);
        device.SetAcknowledgeDelay(2);
        FakeDriver driver(device);
        CCardPorts card(device);
        {
            CPpdevPortIo ports(card, g_linkDataPort, driver.Ioctl());
            std::string message;
            ASSERT_EQ(ports.Open(dir.File("parport0"), message), 0) << message;
            CParallelLink link(ports);
            std::vector<std::uint8_t> bytes(300);
            ASSERT_EQ(link.LinkRead(kBase + 0x100, 300, bytes.data()), 0);
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), memory.begin() + 0x100));
            EXPECT_EQ(device.ReadsCompleted(), 1);
            EXPECT_EQ(device.CardWrites() > 0, wiring == Wiring::kCardOnly);
        }
        ASSERT_GE(driver.requests.size(), 2u);
        EXPECT_EQ(driver.requests.front(), static_cast<unsigned long>(PPCLAIM)) << "claimed before any register";
        EXPECT_EQ(driver.requests.back(), static_cast<unsigned long>(PPRELEASE)) << "given back to the printer driver";
        EXPECT_EQ(driver.Count(PPCLAIM), 1);
        EXPECT_EQ(driver.Count(PPRELEASE), 1);
    }
    g_linkUseCard = 0;
}

TEST(PpdevPortIo, ADeviceThatCannotBeHadIsReported) {
    test::TempDir dir;
    test::WriteAll(dir.File("parport0"), {});
    CSimulatedLinkDevice device(Wiring::kParallel);
    CCardPorts card(device);
    struct Case {
        std::string path;
        unsigned long refused;
        std::string message;
    };
    std::vector<Case> cases = {
        {dir.File("missing"), 0, "cannot open " + dir.File("missing") + ": No such file or directory"},
        {dir.File("parport0"), PPCLAIM,
         "cannot claim the parallel port " + dir.File("parport0") + ": Device or resource busy"},
    };
    if (geteuid() != 0) {
        test::WriteAll(dir.File("locked"), {});
        chmod(dir.File("locked").c_str(), 0);
        cases.push_back({dir.File("locked"), 0,
                         "cannot open " + dir.File("locked") +
                             ": Permission denied (the parallel port belongs to the group lp: join it and log in "
                             "again)"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FakeDriver driver(device);
        driver.refused = c.refused;
        {
            CPpdevPortIo ports(card, g_linkDataPort, driver.Ioctl());
            std::string message;
            EXPECT_EQ(ports.Open(c.path, message), -1);
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(driver.Count(PPRELEASE), 0) << "nothing to give back";
    }
}

TEST(LinuxPortIo, PortsNotGrantedReadAsAnEmptyBusAndTakeNoWrites) {
    // Without a grant, a real port access would end the process.
    CLinuxPortIo ports;
    ports.Out(g_linkDataPort, 0x10);
    EXPECT_EQ(ports.In(g_linkStatusPort), 0xFF);
    EXPECT_EQ(ports.In(static_cast<std::uint16_t>(g_linkCardPort + 2)), 0xFF);
}

}  // namespace
}  // namespace vx
