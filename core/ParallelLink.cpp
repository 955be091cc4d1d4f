/*
 * Carries out the link protocol over an IPortIo. LinkRead connects, handshakes, sends the read
 * command with the address and length as eight nibbles each, clocks in one byte per exchange with
 * pauses and progress reports, then closes with zeros, a second handshake and a closing byte. Each
 * byte travels as two nibbles: the PC's goes out on the data port with the strobe bit, the
 * device's comes back in the status port's upper four bits, and the acknowledge line rising then
 * falling frames each one. The port numbers and the card switch are globals; LinkConnect sets
 * g_linkUseCard when it falls back to the card and clears it on failure. A lost device sets
 * m_deviceLost, which turns every later exchange into an immediate 0 until the next LinkRead
 * clears it.
 */
#include "core/ParallelLink.h"

#include <utility>

namespace vx {

std::uint32_t g_linkCardPort = 0x310;
std::uint16_t g_linkDataPort = 0x378;
std::uint16_t g_linkStatusPort = 0x379;
std::int32_t g_linkUseCard = 0;

namespace {

constexpr std::uint8_t kStrobe = 0x10;       // data port
constexpr std::uint8_t kAcknowledge = 0x08;  // status port
constexpr std::uint8_t kInvertedBit = 0x80;  // status bit 7 arrives inverted
constexpr std::uint8_t kCardBusy = 0x01;     // card status port

constexpr std::uint8_t kGreeting = 'G';
constexpr std::uint8_t kGreetingAnswer = 'g';
constexpr std::uint8_t kTurn = 'T';
constexpr std::uint8_t kTurnAnswer = 't';
constexpr std::uint8_t kConnectCommand = 3;
constexpr std::uint8_t kReadCommand = 0x01;
constexpr std::uint8_t kClosingByte = 0x64;
constexpr int kClosingZeros = 8;

constexpr int kHandshakeBudget = 101;
constexpr int kConnectRounds = 1000;
// These limits count port reads, not time.
constexpr int kTimedPolls = 100;
constexpr int kCardPolls = 999;
// Stands in for ten polls of the console keyboard between card rounds.
constexpr std::chrono::microseconds kCardRoundPause{100};

// The card's status port sits two above its data port.
std::uint16_t CardStatusPort() { return static_cast<std::uint16_t>(g_linkCardPort + 2); }
std::uint16_t CardDataPort() { return static_cast<std::uint16_t>(g_linkCardPort); }

// Status bits 4-7 become the nibble, with bit 7 flipped back: status 0x70 gives (0x70 ^ 0x80) >> 4
// = 0xF.
std::uint8_t StatusNibble(std::uint8_t status) {
    return static_cast<std::uint8_t>(((status & 0xF0) ^ kInvertedBit) >> 4);
}

// Nibble 0xA goes out as 0x1A: the low four bits with the strobe set.
std::uint8_t StrobedNibble(std::uint8_t nibble) { return static_cast<std::uint8_t>((nibble & 0x0F) | kStrobe); }

}  // namespace

// Every level is confirmed by a second wait, which rides out a glitch of a
// single read on the cable.
bool CParallelLink::WaitForAcknowledge(bool raised) {
    // Both confirmations run against one start time, so the pair together gets kAnswerLimit, not
    // each wait.
    const auto start = m_io.Now();
    for (int confirmation = 0; confirmation < 2; ++confirmation) {
        while (((m_io.In(g_linkStatusPort) & kAcknowledge) != 0) != raised) {
            if (m_io.Now() - start > kAnswerLimit) {
                m_deviceLost = true;
                return false;
            }
        }
    }
    return true;
}

std::uint8_t CParallelLink::ExchangeNibble(std::uint8_t nibble) {
    // After a loss no port is touched at all.
    if (m_deviceLost) return 0;
    m_io.Out(g_linkDataPort, StrobedNibble(nibble));
    if (!WaitForAcknowledge(true)) {
        m_io.Out(g_linkDataPort, 0);  // leave the line idle
        return 0;
    }
    const std::uint8_t received = StatusNibble(m_io.In(g_linkStatusPort));
    m_io.Out(g_linkDataPort, 0);
    // The device must drop acknowledge before the next nibble can start; otherwise the received
    // nibble is discarded.
    if (!WaitForAcknowledge(false)) return 0;
    return received;
}

std::uint8_t CParallelLink::ExchangeByte(std::uint8_t value) {
    // High nibble first; StrobedNibble keeps only the low four bits, so 0x5A sends 5 then A.
    const std::uint8_t high = ExchangeNibble(static_cast<std::uint8_t>(value >> 4));
    const std::uint8_t low = ExchangeNibble(value);
    return static_cast<std::uint8_t>((high << 4) | low);
}

// Waits a fixed number of polls instead of a time limit and never marks the device lost; a missed
// acknowledge still reads the status. In card mode the whole value goes to the card and its data
// port is read once busy clears, or 0 after kCardPolls polls.
std::uint8_t CParallelLink::ExchangeNibbleTimed(std::uint8_t value) {
    if (g_linkUseCard) {
        m_io.Out(CardDataPort(), value);
        for (int poll = 0; poll < kCardPolls; ++poll)
            if ((m_io.In(CardStatusPort()) & kCardBusy) == 0) return m_io.In(CardDataPort());
        return 0;
    }
    m_io.Out(g_linkDataPort, StrobedNibble(value));
    for (int poll = 0; poll < kTimedPolls; ++poll)
        if (m_io.In(g_linkStatusPort) & kAcknowledge) break;
    const std::uint8_t received = StatusNibble(m_io.In(g_linkStatusPort));
    m_io.Out(g_linkDataPort, 0);
    int polls = 0;
    while (polls < kTimedPolls) {
        ++polls;
        if ((m_io.In(g_linkStatusPort) & kAcknowledge) == 0) break;
    }
    // A drop seen on the last allowed poll counts as too late.
    if (polls == kTimedPolls) return 0;
    return received;
}

// The budget drops by one for each unanswered greeting and each turn attempt; a turn answered with
// anything but the turn answer starts again with a new greeting.
int CParallelLink::LinkHandshake() {
    int budget = kHandshakeBudget;
    for (;;) {
        if (budget == 0) return 1;
        while (ExchangeByte(kGreeting) != kGreetingAnswer)
            if (--budget == 0) return 1;
        if (--budget == 0) return 1;
        if (ExchangeByte(kTurn) == kTurnAnswer) return 0;
    }
}

// -1 when the card stays busy past the time limit.
int CParallelLink::ReadCardByte(std::uint8_t value) {
    m_io.Out(CardDataPort(), value);
    const auto start = m_io.Now();
    while (m_io.In(CardStatusPort()) & kCardBusy)
        if (m_io.Now() - start > kAnswerLimit) return -1;
    return m_io.In(CardDataPort());
}

// On the parallel port the command goes out again as two timed nibbles; this path never returns
// below 0.
int CParallelLink::ReadConnectAnswer(std::uint8_t command) {
    if (g_linkUseCard) return ReadCardByte(command);
    const std::uint8_t high = ExchangeNibbleTimed(static_cast<std::uint8_t>(command >> 4));
    const std::uint8_t low = ExchangeNibbleTimed(command);
    return (high << 4) | low;
}

// Drops back to the parallel port for the next connect and queues the timeout; 0 is LinkConnect's
// failure value.
int CParallelLink::FailConnect() {
    g_linkUseCard = 0;
    m_messages.emplace_back(kTimeoutMessage);
    return 0;
}

// Up to 1000 rounds on the parallel port (on the card if g_linkUseCard is already set), then up to
// 1000 on the card, each after a short pause. Rounds count down to 1, so a success returns at
// least 1 and never looks like failure.
int CParallelLink::LinkConnect(std::uint8_t command) {
    for (int rounds = kConnectRounds; rounds > 0; --rounds) {
        m_io.Out(g_linkDataPort, command);
        const int answer = ReadConnectAnswer(command);
        // A card that stays busy is gone; more rounds would only wait again.
        if (answer < 0) return FailConnect();
        if (answer == kGreetingAnswer) return rounds;
        // An unanswered round ends with one more timed nibble before the command is written again.
        ExchangeNibbleTimed(command);
    }
    for (int rounds = kConnectRounds; rounds > 0; --rounds) {
        g_linkUseCard = 1;
        m_io.Sleep(kCardRoundPause);
        // A zero reply to the probe nibble skips the card read for this round.
        if (ExchangeNibbleTimed(command) == 0) continue;
        const int answer = ReadCardByte(command);
        if (answer < 0) return FailConnect();
        if (answer == kGreetingAnswer) return rounds;
    }
    return FailConnect();
}

void CParallelLink::SendWord32(std::uint32_t value) {
    for (int shift = 28; shift >= 0; shift -= 4) ExchangeNibble(static_cast<std::uint8_t>(value >> shift));
}

// The pauses take most of a long read, so the estimate counts them apart
// from the time the bytes themselves take. The pause due after the latest
// byte is still ahead.
void CParallelLink::ReportProgress(std::uint32_t received, std::uint32_t length, std::chrono::microseconds start) {
    LinkProgress progress{received, length, m_io.Now() - start, {}};
    // received is at least 1 here, so received - 1 cannot wrap.
    const std::uint32_t pausesTaken = (received - 1) / kPauseEvery;
    const std::uint32_t pausesLeft = length / kPauseEvery - pausesTaken;
    const std::chrono::microseconds sending = progress.elapsed - pausesTaken * kPause;
    // Example: after byte 65536 of 131072, one pause is taken and 4 - 1 = 3 are left; with 63 s
    // elapsed, sending is 60 s, so left = 60 s * 65536 / 65536 + 9 s = 69 s.
    progress.left = sending * (length - received) / received + pausesLeft * kPause;
    m_progress(progress);
}

int CParallelLink::LinkRead(std::uint32_t address, std::uint32_t length, std::uint8_t* destination) {
    // Cleared first so a device lost in an earlier read gets a fresh chance.
    m_deviceLost = false;
    if (LinkConnect(kConnectCommand) == 0) return -1;
    LinkHandshake();
    ExchangeByte(kReadCommand);
    SendWord32(address);
    SendWord32(length);
    const auto start = m_io.Now();
    for (std::uint32_t received = 0; received < length; ++received) {
        const std::uint8_t byte = ExchangeByte(0x00);
        // A lost device's byte is 0 and is not stored, so destination keeps only bytes that
        // arrived.
        if (m_deviceLost) break;
        destination[received] = byte;
        const std::uint32_t done = received + 1;
        if (m_progress && (done % kProgressEvery == 0 || done == length)) ReportProgress(done, length, start);
        // Also pauses after the last byte when length is a multiple of kPauseEvery, which the
        // estimate counts.
        if (done % kPauseEvery == 0) m_io.Sleep(kPause);
    }
    // The closing sequence runs even after a loss; each exchange then returns at once.
    for (int i = 0; i < kClosingZeros; ++i) ExchangeByte(0x00);
    LinkHandshake();
    ExchangeByte(kClosingByte);
    if (m_deviceLost) {
        m_messages.emplace_back(kTimeoutMessage);
        return -1;
    }
    return 0;
}

// Moves the messages out and leaves the list empty.
std::vector<std::string> CParallelLink::TakeMessages() { return std::exchange(m_messages, {}); }

}  // namespace vx
