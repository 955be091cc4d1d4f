/*
 * Plays the device end of the link behind the IPortIo interface. Every In and Out is one port
 * access that moves the simulated clock on by a microsecond, and Sleep moves it by the pause and
 * records the pause. Writes to the data port are watched for edges of the strobe bit. Each raised
 * edge carries a nibble, and two nibbles make a byte that drives the protocol state machine in
 * Receive. The answer nibble and the acknowledge level show on the status port after the set
 * number of status reads. With card wiring the connect byte arrives through the card port, and the
 * parallel port listens only after that.
 */
#include "tests/SimulatedLinkDevice.h"

#include <utility>

namespace vx::test {

namespace {

// The device's side of the cable, fixed by its hardware.
constexpr std::uint16_t kDataPort = 0x378;
constexpr std::uint16_t kStatusPort = 0x379;
constexpr std::uint16_t kCardPort = 0x310;
constexpr std::uint16_t kCardStatusPort = 0x312;
// Bit 4 of the data port is the strobe; the low four bits carry the nibble.
constexpr std::uint8_t kStrobe = 0x10;
// m_memory[0] is the byte at this address.
constexpr std::uint32_t kMemoryStart = 0x80000000u;

}  // namespace

CSimulatedLinkDevice::CSimulatedLinkDevice(Wiring wiring, std::vector<std::uint8_t> memory)
    : m_wiring(wiring), m_memory(std::move(memory)) {}

// Each port access costs one simulated microsecond, so a loop that only polls the status port
// still sees time pass.
void CSimulatedLinkDevice::Tick() { m_clock += std::chrono::microseconds(1); }

void CSimulatedLinkDevice::Sleep(std::chrono::microseconds duration) {
    m_sleeps.push_back(duration);
    m_clock += duration;
}

bool CSimulatedLinkDevice::ListensOnParallel() const {
    if (m_stopped) return false;
    // With card wiring the parallel port is ignored until the card has taken a connect byte; a
    // stopped device does not listen on the parallel port at all.
    return m_wiring == Wiring::kParallel || (m_wiring == Wiring::kCardOnly && m_cardGreeted);
}

std::uint8_t CSimulatedLinkDevice::In(std::uint16_t port) {
    Tick();
    const bool cardFitted = m_wiring == Wiring::kCardOnly;
    switch (port) {
    case kStatusPort:
        // With nothing attached, the status port shows the configured floating value and no
        // handshake state moves.
        if (m_wiring == Wiring::kAbsent) return m_floatingStatus;
        // The zero test comes before the decrement, so with a delay of 2 the new level shows on
        // the third status read after the edge, and with a delay of 0 on the first.
        if (m_pendingReads == 0) {
            m_acknowledge = m_pendingAcknowledge;
            m_pendingReads = -1;
        } else if (m_pendingReads > 0) {
            --m_pendingReads;
        }
        // Bit 7 of the status register is inverted by the port itself.
        return static_cast<std::uint8_t>(((m_answerNibble << 4) ^ 0x80) | (m_acknowledge ? 0x08 : 0));
    case kCardStatusPort:
        if (!cardFitted) return 0xFF;
        // 0 means the card has an answer ready; this reads 1 until the first card write, and again
        // once the device has stopped.
        return m_cardReady ? 0x00 : 0x01;
    case kCardPort: return cardFitted ? m_cardAnswer : 0xFF;
    default: return 0xFF;
    }
}

void CSimulatedLinkDevice::Out(std::uint16_t port, std::uint8_t value) {
    Tick();
    if (port == kCardPort) {
        // Card writes are counted with any wiring, but only a fitted card acts on them.
        ++m_cardWrites;
        if (m_wiring == Wiring::kCardOnly) OnCardWrite(value);
        return;
    }
    if (port != kDataPort) return;
    // m_dataPort is updated even while the device is not listening, so the first write after a
    // card greeting is compared with the real last value rather than a stale one.
    ++m_dataWrites[value];
    const bool wasStrobed = (m_dataPort & kStrobe) != 0;
    const bool strobed = (value & kStrobe) != 0;
    m_dataPort = value;
    // Only a change of the strobe bit counts; writing the same strobe level again, or changing the
    // data bits alone, does nothing.
    if (!ListensOnParallel() || strobed == wasStrobed) return;
    if (strobed)
        OnStrobeRaised(value & 0x0F);
    else
        OnStrobeDropped();
}

// The answer byte is chosen on the request's high nibble, since its high
// nibble goes back before the request's low nibble has arrived.
void CSimulatedLinkDevice::OnStrobeRaised(std::uint8_t nibble) {
    // The first raised edge of a byte carries its high nibble and the second its low nibble;
    // m_lowNibbleNext records which comes next.
    if (!m_lowNibbleNext) {
        m_requestHigh = nibble;
        m_answer = AnswerFor(nibble);
        m_answerNibble = m_answer >> 4;
    } else {
        // This is the low half of the answer chosen at the high nibble; only now is the whole
        // request byte known.
        m_answerNibble = m_answer & 0x0F;
        Receive(static_cast<std::uint8_t>((m_requestHigh << 4) | nibble));
    }
    m_lowNibbleNext = !m_lowNibbleNext;
    // The acknowledge rises with the strobe and falls with it, each time after m_acknowledgeDelay
    // further status reads.
    m_pendingAcknowledge = true;
    m_pendingReads = m_acknowledgeDelay;
}

void CSimulatedLinkDevice::OnStrobeDropped() {
    m_pendingAcknowledge = false;
    m_pendingReads = m_acknowledgeDelay;
    // The device falls silent only between bytes: a dropped strobe must end a low nibble and the
    // total must have reached the limit; a limit of -1 means none.
    if (!m_lowNibbleNext && m_stopAfter >= 0 && m_receivedTotal >= m_stopAfter) m_stopped = true;
}

void CSimulatedLinkDevice::OnCardWrite(std::uint8_t value) {
    if (m_stopped) {
        // A stopped device reports the card as not ready, so no answer is seen.
        m_cardReady = false;
        return;
    }
    // A connect byte greets only in the idle or greeting state, and it resets the nibble phase so
    // the next strobe on the parallel port carries a high nibble.
    if (value == 3 && (m_state == State::kIdle || m_state == State::kGreeting)) {
        m_cardAnswer = m_wrongRequest == 3 ? 0x98 : 'g';
        m_cardGreeted = true;
        m_lowNibbleNext = false;
        Enter(State::kGreeting);
    } else {
        m_cardAnswer = 0;
    }
    // Every card byte counts toward the received totals and the stop limit, though only the
    // connect byte moves the state.
    ++m_received[value];
    ++m_receivedTotal;
    m_cardReady = true;
    if (m_stopAfter >= 0 && m_receivedTotal >= m_stopAfter) m_stopped = true;
}

std::uint8_t CSimulatedLinkDevice::AnswerFor(std::uint8_t highNibble) const {
    int request = -1;
    std::uint8_t answer = 0;
    switch (m_state) {
    case State::kIdle:
        request = 3;
        answer = 'g';
        break;
    case State::kGreeting:
    case State::kClosing:
        // Only the high nibble is known when the answer is chosen; the high nibbles of 'G' and 'T'
        // differ, so that nibble is enough to tell them apart.
        if (highNibble == ('G' >> 4)) {
            request = 'G';
            answer = 'g';
        } else if (highNibble == ('T' >> 4)) {
            request = 'T';
            answer = 't';
        }
        break;
    case State::kData: {
        // The answer is the byte at m_address + m_count, summed in 64 bits so it cannot wrap; an
        // address below 0x80000000 or past the end of memory answers 0.
        const std::uint64_t offset = std::uint64_t{m_address} - kMemoryStart + static_cast<std::uint64_t>(m_count);
        if (m_address >= kMemoryStart && offset < m_memory.size()) answer = m_memory[offset];
        break;
    }
    default: break;
    }
    // A request set to be answered wrongly gets every bit of its answer flipped.
    if (request >= 0 && request == m_wrongRequest) answer = static_cast<std::uint8_t>(answer ^ 0xFF);
    return answer;
}

void CSimulatedLinkDevice::Enter(State state) {
    m_state = state;
    // Each state starts with its byte count and word cleared, and the address, length and trailer
    // counts rely on that.
    m_count = 0;
    m_word = 0;
}

void CSimulatedLinkDevice::Receive(std::uint8_t byte) {
    ++m_received[byte];
    ++m_receivedTotal;
    switch (m_state) {
    case State::kIdle:
        if (byte == 3) Enter(State::kGreeting);
        break;
    case State::kGreeting:
        // A device that answered the turn wrongly has not taken it.
        if (byte == 'T' && m_wrongRequest != 'T') Enter(State::kCommand);
        break;
    case State::kCommand:
        if (byte == 0x01) Enter(State::kAddress);
        break;
    case State::kAddress:
        // Address and length arrive high byte first: 0x80, 0x01, 0x00, 0x00 builds 0x80010000.
        m_word = (m_word << 8) | byte;
        if (++m_count == 4) {
            m_address = m_word;
            Enter(State::kLength);
        }
        break;
    case State::kLength:
        m_word = (m_word << 8) | byte;
        if (++m_count == 4) {
            m_length = m_word;
            // A zero length goes straight to the trailer with no data bytes.
            Enter(m_length ? State::kData : State::kTrailer);
        }
        break;
    case State::kData:
        ++m_memoryBytesSent;
        // The data phase ends after exactly m_length bytes, and each of them was answered with one
        // byte of memory by AnswerFor.
        if (static_cast<std::uint32_t>(++m_count) == m_length) Enter(State::kTrailer);
        break;
    case State::kTrailer:
        // The eight trailer bytes are taken without looking at their values.
        if (++m_count == 8) Enter(State::kClosing);
        break;
    case State::kClosing:
        if (byte == 'T' && m_wrongRequest != 'T') Enter(State::kFarewell);
        break;
    case State::kFarewell:
        // Only 0x64 ends the farewell and completes a read; any other byte keeps the device
        // waiting.
        if (byte == 0x64) {
            ++m_readsCompleted;
            Enter(State::kIdle);
        }
        break;
    }
}

int CSimulatedLinkDevice::DataPortWrites(std::uint8_t value) const {
    // find instead of operator[] keeps the method const and gives 0 for a value never seen.
    auto it = m_dataWrites.find(value);
    return it == m_dataWrites.end() ? 0 : it->second;
}

int CSimulatedLinkDevice::BytesReceived(std::uint8_t value) const {
    auto it = m_received.find(value);
    return it == m_received.end() ? 0 : it->second;
}

}  // namespace vx::test
