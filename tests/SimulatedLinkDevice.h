#pragma once
// The device at the far end of the parallel-port link, simulated at the port
// level. It watches the PC's strobe on the data port, answers every nibble on
// the status port after a set number of status reads, and speaks the link's
// protocol from its own side: 'g' to a connect, 'g' to 'G' and 't' to 'T',
// then a read command, address and length, then console memory byte by byte.
// It can be made to answer only on the interface card, to stop answering
// after some bytes, or to answer one request wrongly. Its clock moves one
// microsecond per port access and by every pause, so tests never sleep.

#include "core/PortIo.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace vx::test {

class CSimulatedLinkDevice : public IPortIo {
public:
    enum class Wiring {
        kParallel,  // answers on the parallel port; no card fitted
        kCardOnly,  // connects only through the card, then talks on the parallel port
        kAbsent,    // nothing attached: the status port floats, the card port reads 0xFF
    };

    // memory is the console memory from 0x80000000 on; bytes past it read 0.
    explicit CSimulatedLinkDevice(Wiring wiring, std::vector<std::uint8_t> memory = {});

    // Status reads that pass after a strobe edge before the acknowledge follows.
    void SetAcknowledgeDelay(int statusReads) { m_acknowledgeDelay = statusReads; }
    // What the parallel status port reads with nothing attached.
    void SetFloatingStatus(std::uint8_t status) { m_floatingStatus = status; }
    // Falls silent once it has received this many bytes in all.
    void StopAfterReceiving(int bytes) { m_stopAfter = bytes; }
    // Answers this request with the wrong byte: 3 (connect), 'G' or 'T'.
    void AnswerWrongly(std::uint8_t request) { m_wrongRequest = request; }

    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;
    void Sleep(std::chrono::microseconds duration) override;
    std::chrono::microseconds Now() override { return m_clock; }

    // How often the PC wrote this value to the parallel data port.
    int DataPortWrites(std::uint8_t value) const;
    // How often it received this byte, over either port.
    int BytesReceived(std::uint8_t value) const;
    int CardWrites() const { return m_cardWrites; }
    int MemoryBytesSent() const { return m_memoryBytesSent; }
    int ReadsCompleted() const { return m_readsCompleted; }
    const std::vector<std::chrono::microseconds>& Sleeps() const { return m_sleeps; }

private:
    enum class State { kIdle, kGreeting, kCommand, kAddress, kLength, kData, kTrailer, kClosing, kFarewell };

    bool ListensOnParallel() const;
    void OnStrobeRaised(std::uint8_t nibble);
    void OnStrobeDropped();
    void OnCardWrite(std::uint8_t value);
    std::uint8_t AnswerFor(std::uint8_t highNibble) const;
    void Receive(std::uint8_t byte);
    void Enter(State state);
    void Tick();

    Wiring m_wiring;
    std::vector<std::uint8_t> m_memory;
    int m_acknowledgeDelay = 0;
    std::uint8_t m_floatingStatus = 0x00;
    int m_stopAfter = -1;
    int m_wrongRequest = -1;

    State m_state = State::kIdle;
    bool m_stopped = false;
    bool m_cardGreeted = false;
    std::uint8_t m_dataPort = 0;
    bool m_acknowledge = false;
    bool m_pendingAcknowledge = false;
    int m_pendingReads = -1;  // status reads until the pending level shows; -1 = none
    std::uint8_t m_answerNibble = 0;
    bool m_lowNibbleNext = false;
    std::uint8_t m_requestHigh = 0;
    std::uint8_t m_answer = 0;
    bool m_cardReady = false;
    std::uint8_t m_cardAnswer = 0;

    std::uint32_t m_word = 0;
    int m_count = 0;
    std::uint32_t m_address = 0;
    std::uint32_t m_length = 0;

    std::chrono::microseconds m_clock{0};
    std::vector<std::chrono::microseconds> m_sleeps;
    std::map<std::uint8_t, int> m_dataWrites;
    std::map<std::uint8_t, int> m_received;
    int m_receivedTotal = 0;
    int m_cardWrites = 0;
    int m_memoryBytesSent = 0;
    int m_readsCompleted = 0;
};

}  // namespace vx::test
