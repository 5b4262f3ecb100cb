// The driving rooms' sounds, which a script's own expect cannot see: the
// idle engine from the start to the arrival, the door once per stop, and the
// acceleration sound of a press stopped by the automatic brake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim_runner.h"

namespace tr {
namespace {

using testing::runSim;
using testing::shippedGame;
using testing::SimRun;

long count(const SimRun& r, const std::string& line) { return std::count(r.lines.begin(), r.lines.end(), line); }

TEST(DrivingTest, TheDoorSoundsOncePerStopAndTheEngineRunsUntilTheArrival) {
    // Standing in the window for many frames still opens the door once.
    const SimRun r = runSim(shippedGame(),
                            "start DriveThemHome\nframe\nset car.x 2620\nset carspeed 0\nframes 30\n"
                            "set car.x 5720\nframes 30\nset car.x 6100\nset carspeed 7\ndown @go\n"
                            "until puzzlesuccess 1 200\nup\nframe\nprint events\n");
    ASSERT_EQ(r.status, sim::kPassed) << r.errors;
    EXPECT_EQ(count(r, "loop snd_car_idle"), 1);
    EXPECT_EQ(count(r, "sound snd_car_door"), 2);
    EXPECT_EQ(count(r, "stop snd_car_idle"), 1);
    EXPECT_GE(count(r, "stop snd_car_accel"), 1);
}

}  // namespace
}  // namespace tr
