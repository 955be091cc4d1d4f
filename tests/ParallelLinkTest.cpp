/*
 * Drives CParallelLink against CSimulatedLinkDevice, which serves a fixed block of console memory
 * over simulated parallel or card wiring and records port writes, sleeps and a simulated clock.
 * The tests cover the connect, which tries the parallel port and then the card, the handshake,
 * reads both through CMemoryImage and direct, the pauses between 32 KB blocks, progress reports
 * and timeouts. The global g_linkUseCard records that the card answered a connect and survives
 * across reads, so the fixture clears it around each test.
 */
#include "core/MemoryImage.h"
#include "core/ParallelLink.h"
#include "tests/SimulatedLinkDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vx {
namespace {

using test::CSimulatedLinkDevice;
using Wiring = CSimulatedLinkDevice::Wiring;
using namespace std::chrono_literals;

constexpr std::uint32_t kBase = 0x80000000u;
constexpr std::uint8_t kUntouched = 0xEE;

// The fixed seed 3 gives every test the same 128 KB (0x20000) of device memory.
std::vector<std::uint8_t> ConsoleMemory(std::size_t size) {
    std::vector<std::uint8_t> memory(size);
    std::mt19937 rng(3);
    for (auto& b : memory) b = static_cast<std::uint8_t>(rng());
    return memory;
}

// Counts recorded sleeps of exactly this length.
long PausesOf(const CSimulatedLinkDevice& device, std::chrono::microseconds length) {
    return std::count(device.Sleeps().begin(), device.Sleeps().end(), length);
}

// The card flag is global: every test starts and ends with it clear.
class ParallelLink : public ::testing::Test {
protected:
    void SetUp() override { g_linkUseCard = 0; }
    void TearDown() override { g_linkUseCard = 0; }

    const std::vector<std::uint8_t> m_memory = ConsoleMemory(0x20000);
};

TEST_F(ParallelLink, ReadsExactlyTheDeviceMemoryThroughTheMemoryImage) {
    CSimulatedLinkDevice device(Wiring::kParallel, m_memory);
    device.SetAcknowledgeDelay(3);
    CParallelLink link(device);
    CMemoryImage image;
    // With a link source set and m_source 1, image reads go to the device, and Read32 assembles
    // the device bytes big-endian.
    image.SetLinkSource(&link);
    image.m_source = 1;

    std::vector<std::uint8_t> bytes(16, kUntouched);
    ASSERT_EQ(image.Read(kBase + 0x123, bytes.data(), 16), 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), m_memory.begin() + 0x123));
    EXPECT_EQ(image.Read32(kBase + 0x400), (std::uint32_t{m_memory[0x400]} << 24) | (m_memory[0x401] << 16) |
                                               (m_memory[0x402] << 8) | m_memory[0x403]);
    EXPECT_EQ(device.ReadsCompleted(), 2) << "each read closes with the device back at rest";
    EXPECT_TRUE(link.TakeMessages().empty());
    EXPECT_EQ(g_linkUseCard, 0);
    // Reads of 16 and 4 bytes stay far below 32 KB, so no pause is taken.
    EXPECT_TRUE(device.Sleeps().empty());
    EXPECT_TRUE(std::all_of(image.Memory().begin(), image.Memory().end(), [](std::uint8_t b) { return b == 0; }))
        << "the link source leaves the loaded memory alone";
}

TEST_F(ParallelLink, NoAnswerToTheConnectTimesOutOnBothPorts) {
    struct Case {
        const char* name;
        Wiring wiring;
        std::uint8_t floatingStatus;
        int wrongRequest;
    };
    // AnswerWrongly(3) makes a present device give a wrong answer to the connect byte 3, the same
    // byte DataPortWrites(3) counts.
    const Case cases[] = {
        {"nothing attached, status reads 0x00", Wiring::kAbsent, 0x00, -1},
        {"nothing attached, status reads 0x7F", Wiring::kAbsent, 0x7F, -1},
        {"nothing attached, status reads 0xFF", Wiring::kAbsent, 0xFF, -1},
        {"a device answering the connect wrongly", Wiring::kParallel, 0x00, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_linkUseCard = 0;
        CSimulatedLinkDevice device(c.wiring, m_memory);
        device.SetFloatingStatus(c.floatingStatus);
        if (c.wrongRequest >= 0) device.AnswerWrongly(static_cast<std::uint8_t>(c.wrongRequest));
        CParallelLink link(device);
        CMemoryImage image;
        image.SetLinkSource(&link);
        image.m_source = 1;

        std::vector<std::uint8_t> bytes(64, kUntouched);
        // The connect gives up after 1000 parallel rounds and 1000 card rounds, each card round
        // after a 100 us pause; CMemoryImage still returns 0 with the buffer untouched, while
        // LinkRead itself returns -1.
        EXPECT_EQ(image.Read(kBase, bytes.data(), 64), 0) << "the memory image reports nothing";
        EXPECT_EQ(device.DataPortWrites(3), 1000) << "parallel rounds";
        EXPECT_EQ(device.CardWrites(), 1000) << "card rounds";
        EXPECT_EQ(PausesOf(device, 100us), 1000) << "a short pause before each card round";
        EXPECT_EQ(link.TakeMessages(), std::vector<std::string>{"Comms Timeout!"});
        EXPECT_TRUE(link.TakeMessages().empty()) << "messages are handed out once";
        EXPECT_EQ(g_linkUseCard, 0);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == kUntouched; }));
        EXPECT_EQ(link.LinkRead(kBase, 64, bytes.data()), -1);
    }
}

TEST_F(ParallelLink, DeviceOnTheCardKeepsTheCardFlagButTransfersOnTheParallelPort) {
    CSimulatedLinkDevice device(Wiring::kCardOnly, m_memory);
    CParallelLink link(device);
    // A card-only device gets no answer on the 1000 parallel rounds and answers the first card
    // round, which sets g_linkUseCard.
    EXPECT_EQ(link.LinkConnect(3), 1000) << "answered on the first card round";
    EXPECT_EQ(g_linkUseCard, 1);

    CSimulatedLinkDevice fresh(Wiring::kCardOnly, m_memory);
    CParallelLink freshLink(fresh);
    g_linkUseCard = 0;
    std::vector<std::uint8_t> bytes(300, kUntouched);
    // The read connects over the card but moves all 300 bytes on the parallel port; the card
    // carries only the two connect writes.
    ASSERT_EQ(freshLink.LinkRead(kBase + 0x800, 300, bytes.data()), 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), m_memory.begin() + 0x800));
    EXPECT_EQ(g_linkUseCard, 1);
    EXPECT_EQ(fresh.DataPortWrites(3), 1000) << "the parallel rounds came first";
    EXPECT_EQ(fresh.CardWrites(), 2) << "the card carried the connect only";
    EXPECT_EQ(fresh.MemoryBytesSent(), 300);

    // With the flag still set, the next connect asks the card straight away.
    ASSERT_EQ(freshLink.LinkRead(kBase, 8, bytes.data()), 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 8, m_memory.begin()));
    // The second connect costs one data-port write of 3 and one card write instead of another 1000
    // parallel rounds.
    EXPECT_EQ(fresh.DataPortWrites(3), 1001);
    EXPECT_EQ(fresh.CardWrites(), 3);
    EXPECT_TRUE(freshLink.TakeMessages().empty());
}

TEST_F(ParallelLink, PausesThreeSecondsAfterEvery32KB) {
    // A 3 s pause follows each full 32768 bytes: 32767 bytes give none, 32768 one, 65536 two and
    // 65537 still two; no other sleep occurs.
    const std::pair<std::uint32_t, long> cases[] = {{32767, 0}, {32768, 1}, {65536, 2}, {65537, 2}};
    for (const auto& [length, pauses] : cases) {
        SCOPED_TRACE(length);
        CSimulatedLinkDevice device(Wiring::kParallel, m_memory);
        CParallelLink link(device);
        std::vector<std::uint8_t> bytes(length, kUntouched);
        ASSERT_EQ(link.LinkRead(kBase + 16, length, bytes.data()), 0);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), m_memory.begin() + 16));
        EXPECT_EQ(PausesOf(device, 3s), pauses);
        EXPECT_EQ(device.Sleeps().size(), static_cast<std::size_t>(pauses));
    }
}

TEST_F(ParallelLink, ProgressForeseesTheTimeLeftPausesIncluded) {
    constexpr std::uint32_t kLength = 100000;  // three pauses, none after the last byte
    CSimulatedLinkDevice device(Wiring::kParallel, m_memory);
    device.SetAcknowledgeDelay(2);
    CParallelLink link(device);
    std::vector<LinkProgress> reports;
    link.SetProgress([&](const LinkProgress& progress) { reports.push_back(progress); });
    std::vector<std::uint8_t> bytes(kLength);
    ASSERT_EQ(link.LinkRead(kBase, kLength, bytes.data()), 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), m_memory.begin()));

    ASSERT_EQ(reports.size(), kLength / CParallelLink::kProgressEvery + 1);
    const LinkProgress& last = reports.back();
    EXPECT_EQ(last.received, kLength);
    EXPECT_EQ(last.left, 0us);
    // 100000 bytes cross 32768, 65536 and 98304, so three pauses fall inside the final elapsed
    // time.
    EXPECT_GT(last.elapsed, 3 * CParallelLink::kPause);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const LinkProgress& report = reports[i];
        SCOPED_TRACE(report.received);
        EXPECT_EQ(report.length, kLength);
        EXPECT_EQ(report.received, std::min<std::size_t>((i + 1) * CParallelLink::kProgressEvery, kLength));
        // The device sends at an even pace, so the estimate holds from the first report on.
        const auto actual = last.elapsed - report.elapsed;
        // Each estimate must lie within 1% of the time that actually remained, plus 1 ms, pauses
        // counted.
        EXPECT_LE(std::chrono::abs(report.left - actual), actual / 100 + 1ms);
    }
}

TEST_F(ParallelLink, DeviceThatStopsAnsweringEndsTheReadWithinTheLimit) {
    constexpr std::uint32_t kLength = 100;
    constexpr std::uint32_t kOffset = 0x40;
    // A read's bytes in order: connect 1, handshake 2, command 1, address 4,
    // length 4, data 100, closing zeros 8, handshake 2, closing byte 1.
    constexpr int kBeforeData = 12;

    // A full read first measures how long a read lasts on the simulated clock, the bound for the
    // stalled reads.
    CSimulatedLinkDevice reference(Wiring::kParallel, m_memory);
    reference.SetAcknowledgeDelay(2);
    CParallelLink referenceLink(reference);
    std::vector<std::uint8_t> scratch(kLength);
    ASSERT_EQ(referenceLink.LinkRead(kBase + kOffset, kLength, scratch.data()), 0);
    const auto wholeRead = reference.Now();

    // Of the 123 bytes, the stops fall just after the connect, in the address, mid-data, in the
    // closing zeros and one byte before the end.
    for (int stopAfter : {1, 5, 62, 115, 122}) {
        SCOPED_TRACE(stopAfter);
        CSimulatedLinkDevice device(Wiring::kParallel, m_memory);
        device.SetAcknowledgeDelay(2);
        device.StopAfterReceiving(stopAfter);
        CParallelLink link(device);
        std::vector<std::uint8_t> bytes(kLength, kUntouched);
        EXPECT_EQ(link.LinkRead(kBase + kOffset, kLength, bytes.data()), -1);
        EXPECT_EQ(link.TakeMessages(), std::vector<std::string>{"Comms Timeout!"});
        // However far the read got, it ends no sooner than kAnswerLimit and no later than a whole
        // read plus one kAnswerLimit.
        EXPECT_GE(device.Now(), CParallelLink::kAnswerLimit);
        EXPECT_LE(device.Now(), wholeRead + CParallelLink::kAnswerLimit + 1ms);

        // Data starts after the first 12 bytes, so stopping after 62 leaves 50 stored and 50
        // untouched; stops at 115 or 122 keep all 100 yet still return -1.
        const auto stored = static_cast<std::size_t>(std::clamp(stopAfter - kBeforeData, 0, int{kLength}));
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + stored, m_memory.begin() + kOffset));
        EXPECT_TRUE(std::all_of(bytes.begin() + stored, bytes.end(), [](std::uint8_t b) { return b == kUntouched; }));
    }
}

TEST_F(ParallelLink, CardThatStaysBusyEndsTheConnectWithinTheLimit) {
    CSimulatedLinkDevice device(Wiring::kCardOnly, m_memory);
    // The card answers its first exchange and then stays busy; the failed connect leaves
    // g_linkUseCard clear.
    device.StopAfterReceiving(1);
    CParallelLink link(device);
    std::vector<std::uint8_t> bytes(8, kUntouched);
    EXPECT_EQ(link.LinkRead(kBase, 8, bytes.data()), -1);
    EXPECT_EQ(device.CardWrites(), 2) << "answered the first card exchange, then went busy";
    EXPECT_EQ(link.TakeMessages(), std::vector<std::string>{"Comms Timeout!"});
    EXPECT_EQ(g_linkUseCard, 0);
    EXPECT_LE(device.Now(), 2s) << "the parallel rounds take a fraction of a second, the card wait one";
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == kUntouched; }));
}

TEST_F(ParallelLink, HandshakeHasOneBudgetOf101Attempts) {
    struct Case {
        int wrongRequest;
        int result;
        int greetings;
        int turns;
    };
    // 'G' requests are counted as greetings and 'T' as turns, sharing 101 attempts: answered well,
    // one of each and result 0; a wrong 'G' answer, 101 greetings, no turn, result 1; a wrong 'T'
    // answer, 101 greetings and 100 turns, result 1.
    const Case cases[] = {{-1, 0, 1, 1}, {'G', 1, 101, 0}, {'T', 1, 101, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrongRequest);
        CSimulatedLinkDevice device(Wiring::kParallel, m_memory);
        if (c.wrongRequest >= 0) device.AnswerWrongly(static_cast<std::uint8_t>(c.wrongRequest));
        CParallelLink link(device);
        ASSERT_EQ(link.LinkConnect(3), 1000);
        EXPECT_EQ(link.LinkHandshake(), c.result);
        EXPECT_EQ(device.BytesReceived('G'), c.greetings);
        EXPECT_EQ(device.BytesReceived('T'), c.turns);
    }
}

TEST_F(ParallelLink, TimedExchangeCountsAnAcknowledgeDroppedOnTheLastPollAsLate) {
    // Delays of 0 and 98 return 6, the high nibble of 'g' (0x67); a delay of 99 drops the
    // acknowledge on the last poll, counts as late and returns 0.
    const std::pair<int, std::uint8_t> cases[] = {{0, 6}, {98, 6}, {99, 0}};
    for (const auto& [delay, nibble] : cases) {
        SCOPED_TRACE(delay);
        CSimulatedLinkDevice device(Wiring::kParallel, m_memory);
        device.SetAcknowledgeDelay(delay);
        CParallelLink link(device);
        EXPECT_EQ(link.ExchangeNibbleTimed(0), nibble) << "high nibble of the 'g' answering a connect";
    }
}

}  // namespace
}  // namespace vx
