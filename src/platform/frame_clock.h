// The game's clock and its step, for every window backend: the game runs 60
// fixed frames a second on a display of any rate, and while our interstitial
// card covers the game a frame goes to the card instead of the world.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/config.h"
#include "platform/input.h"

namespace tr {

class AdCard;
class AnalyticsSender;
class World;

class FrameClock {
public:
    static constexpr double kStep = 1.0 / 60;
    // A long stall (a debugger, a suspended laptop) is not caught up all at once.
    static constexpr double kMostBehind = 5 * kStep;

    // The first frame runs at once.
    void start(double now) { last_ = now, pending_ = kStep; }
    // Back from a pause: the time away is not made up.
    void resume(double now) { last_ = now, pending_ = 0; }
    // Takes in the time up to `now` and gives the steps now due, taking them.
    int advance(double now) {
        pending_ = std::min(pending_ + std::max(0.0, now - last_), kMostBehind);
        last_ = now;
        int due = 0;
        for (; pending_ >= kStep; pending_ -= kStep) ++due;
        return due;
    }
    // When the next step is due, on the clock advance() is given.
    double nextDue() const { return last_ + std::max(0.0, kStep - pending_); }

private:
    double last_ = 0, pending_ = 0;
};

// What one step of the game drives; the card and the analytics may be absent.
// A measuring tool may give each step its input just before it runs.
struct FrameParts {
    World* world = nullptr;
    AdCard* card = nullptr;
    AnalyticsSender* analytics = nullptr;
    std::function<void(World&, InputQueue&)> beforeStep;
};

// Runs the steps that the clock has due by `now`, each with the next frame of
// input; how many ran.
int runDueFrames(FrameClock& clock, double now, const FrameParts& parts, InputQueue& input);

}  // namespace tr
