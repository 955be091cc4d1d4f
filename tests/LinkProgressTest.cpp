/*
 * Checks LinkProgressText: sizes scaled to B, KB or MB with one decimal, rate as received over
 * elapsed, and time left as m:ss or h:mm:ss.
 */
#include "core/LinkProgress.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace std::chrono_literals;

TEST(LinkProgress, TextShowsBytesRateAndTimeLeft) {
    struct Case {
        LinkProgress progress;
        const char* text;
    };
    // 1572864 B in 128 s gives 12288 B/s, shown as 12.0 KB/s; 7384 s left is 2:03:04; zero elapsed
    // shows 0 B/s.
    const Case cases[] = {
        {{0, 512, 0us, 0us}, "0 B of 512 B, 0 B/s, 0:00 left"},
        {{1024, 4194304, 100ms, 400s}, "1.0 KB of 4.0 MB, 10.0 KB/s, 6:40 left"},
        {{1572864, 4194304, 128s, 1500ms}, "1.5 MB of 4.0 MB, 12.0 KB/s, 0:02 left"},
        {{2048, 8388608, 2s, 7384s}, "2.0 KB of 8.0 MB, 1.0 KB/s, 2:03:04 left"},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkProgressText(c.progress), c.text);
}

}  // namespace
}  // namespace vx
