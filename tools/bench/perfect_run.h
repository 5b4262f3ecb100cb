// The perfect run: one simulator script that plays through every room of the
// room order, built from one solution script a room (tests/rooms/solutions/
// ROOM.sim, each a test of its own that starts in its room and solves it).
// A solution's setup lines are dropped, and after it the run waits for the
// next room of the order. A room without a solution that holds a
// global_controller is passed by reporting it solved (the check fails on it,
// so the table can still be made); at a room that has
// neither, the run stops.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/game.h"

namespace tr::bench {

struct PerfectRun {
    std::string script;
    std::vector<std::string> solved;  // rooms played by their solution
    std::vector<std::string> forced;  // rooms passed without one
    std::string stoppedAt;            // the room the run could not pass, if any
};

PerfectRun composePerfectRun(const GameSetup& game, const std::filesystem::path& solutions);

}  // namespace tr::bench
