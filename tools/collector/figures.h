// The dashboard's figures, worked out from the stored events of each session
// in order. A run starts when the first room of the order is entered from
// outside the run (the menu, start-up, a fresh launch) and ends on the
// results screen, the menu, or the session's last event. Within a run each
// room of the order is one visit, restarts included: it ends solved, failed,
// or left (the player went home, or the game stopped there).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store.h"

namespace collector {

inline constexpr double kFramesPerSecond = 60;

struct RoomFigures {
    std::string room;
    int order = -1;
    long reached = 0, solved = 0, failed = 0, left = 0;
    std::vector<std::int64_t> solveFrames;  // sorted: frames from the first entry to the solve
    double medianFrames = 0, p90Frames = 0;  // 0 when nobody solved it
};

struct Achievement {
    std::string name;
    long unlocks = 0, sessions = 0;
};

struct Figures {
    std::vector<RoomFigures> rooms;  // in the room order
    long runs = 0;
    long runsWithSecret = 0, runsBeatingMrSmart = 0;
    long interstitials = 0;  // showings reported in sessions that played a run
    std::vector<Achievement> achievements;  // most unlocked first
    // Rooms that anyone failed, the highest share of failures first.
    std::vector<const RoomFigures*> failingMost() const;
};

Figures compute(const std::vector<StoredRow>& rows);
nlohmann::json toJson(const Figures& f, const Choices& c);

// Nearest-rank percentile of sorted values (p in 0..1); the median is the
// mean of the middle two of an even count.
double percentile(const std::vector<std::int64_t>& sorted, double p);
double median(const std::vector<std::int64_t>& sorted);

}  // namespace collector
