#pragma once
// The parallel-port memory link: the memory image's second source. It reads a
// range of console memory from a device on the PC's parallel port or, when
// that stays silent on connect, from an interface card at its own port. Bytes
// travel as pairs of nibbles under a strobe / acknowledge handshake.

#include "core/LinkProgress.h"
#include "core/MemoryImage.h"
#include "core/PortIo.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

extern std::uint32_t g_linkCardPort;    // card data port; its status port is this + 2
extern std::uint16_t g_linkDataPort;    // parallel data: bits 0-3 a nibble, bit 4 the PC's strobe
extern std::uint16_t g_linkStatusPort;  // parallel status: bit 3 acknowledge, bits 4-7 a nibble
extern std::int32_t g_linkUseCard;      // 1 while the card stands in for the parallel port

class CParallelLink : public ILinkSource {
public:
    static constexpr const char* kTimeoutMessage = "Comms Timeout!";
    // How long a wait without a poll limit of its own may last before the
    // device counts as gone. The device answers a working exchange within a
    // hundred polls (the connect gives up after that), so a second is ample
    // room for a device that is busy for a while (a frame, an interrupt)
    // and still ends a silent one before the user wonders.
    static constexpr std::chrono::microseconds kAnswerLimit = std::chrono::seconds(1);
    // The device needs a rest after every 32 KB it has sent.
    static constexpr std::uint32_t kPauseEvery = 32768;
    static constexpr std::chrono::microseconds kPause = std::chrono::seconds(3);
    // Bytes between two progress reports.
    static constexpr std::uint32_t kProgressEvery = 1024;

    explicit CParallelLink(IPortIo& io) : m_io(io) {}

    // Fills destination with length bytes of console memory from address.
    // 0 = every byte arrived; -1 = no connection (destination untouched) or
    // the device stopped answering (the bytes before that are stored), both
    // with "Comms Timeout!" among the messages.
    int LinkRead(std::uint32_t address, std::uint32_t length, std::uint8_t* destination) override;

    // The protocol's steps, public for the tests that drive them one by one.
    std::uint8_t ExchangeNibble(std::uint8_t nibble);
    std::uint8_t ExchangeNibbleTimed(std::uint8_t value);
    int LinkHandshake();                    // 0 = success, 1 = failure
    int LinkConnect(std::uint8_t command);  // rounds left on success, 0 on failure
    void SendWord32(std::uint32_t value);

    // The messages the user must see, oldest first; emptied by the call.
    std::vector<std::string> TakeMessages();

    // Called during a read's transfer every kProgressEvery bytes and after
    // the last one; a long read spends minutes in the device's pauses.
    void SetProgress(std::function<void(const LinkProgress&)> progress) { m_progress = std::move(progress); }

private:
    std::uint8_t ExchangeByte(std::uint8_t value);
    bool WaitForAcknowledge(bool raised);
    int ReadCardByte(std::uint8_t value);
    int ReadConnectAnswer(std::uint8_t command);
    int FailConnect();
    void ReportProgress(std::uint32_t received, std::uint32_t length, std::chrono::microseconds start);

    IPortIo& m_io;
    // Set when the device stopped answering within the time limit; every
    // exchange after that returns 0 at once, so the read winds up quickly.
    bool m_deviceLost = false;
    std::vector<std::string> m_messages;
    std::function<void(const LinkProgress&)> m_progress;
};

}  // namespace vx
