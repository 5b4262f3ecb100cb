// The fixed-step clock both window backends run the game by.
#include <gtest/gtest.h>

#include "platform/frame_clock.h"

namespace tr {
namespace {

constexpr double kStep = FrameClock::kStep;

TEST(FrameClock, StepsFollowTheTimeGivenNeverAStallAtOnce) {
    FrameClock c;
    c.start(100);
    EXPECT_EQ(c.advance(100), 1);  // the first frame at once
    EXPECT_EQ(c.advance(100 + 0.5 * kStep), 0);
    EXPECT_NEAR(c.nextDue(), 100 + kStep, 1e-9);
    EXPECT_EQ(c.advance(100 + 1.01 * kStep), 1);
    EXPECT_EQ(c.advance(100 + 3.02 * kStep), 2);
    // A second's stall runs at most five steps, then the clock goes on from there.
    EXPECT_EQ(c.advance(101 + 3.02 * kStep), 5);
    EXPECT_EQ(c.advance(101 + 3.5 * kStep), 0);
    // A clock that went back runs nothing and loses no step it owed.
    EXPECT_EQ(c.advance(100), 0);
    EXPECT_EQ(c.advance(100 + kStep), 1);
}

TEST(FrameClock, BackFromAPauseTheTimeAwayIsNotMadeUp) {
    FrameClock c;
    c.start(0);
    EXPECT_EQ(c.advance(0.9 * kStep), 1);
    c.resume(50);
    EXPECT_EQ(c.advance(50 + 0.9 * kStep), 0);
    EXPECT_NEAR(c.nextDue(), 50 + kStep, 1e-9);
    EXPECT_EQ(c.advance(50 + 1.001 * kStep), 1);
}

}  // namespace
}  // namespace tr
