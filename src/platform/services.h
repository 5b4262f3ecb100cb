// What the game asks of the world outside its rooms: sound, advertising,
// analytics and web pages. Each is an interface with our own implementations;
// calls are fire-and-forget and never block the frame. Everything asked is
// also written to an EventLog, which the simulator prints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets.h"

namespace tr {

class EventLog {
public:
    void enable(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void add(std::string line) {
        if (enabled_) lines_.push_back(std::move(line));
    }
    std::vector<std::string> take() { return std::exchange(lines_, {}); }
    const std::vector<std::string>& pending() const { return lines_; }

private:
    bool enabled_ = false;
    std::vector<std::string> lines_;
};

// Plays samples. The backend knows nothing of names or of the game's rules,
// and is never asked whether a sound still plays: the rules read that from
// Sound, counted in game frames, the same on every backend.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void play(SoundId id, bool loop, double gain, double pitch) = 0;
    virtual void stop(SoundId id) = 0;
    virtual void stopAll() = 0;
    virtual void setGain(SoundId id, double gain, double fadeMs) = 0;
    virtual void setMaster(double gain) = 0;
    // Called once a frame, so fades move on.
    virtual void advanceFrame() {}
    // Holds every sound where it is while an interstitial covers the game,
    // and lets them go on after.
    virtual void cover(bool) {}
};

// The interstitial service as the game sees it.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void start(std::string_view unitId) = 0;
    virtual void load() = 0;
    virtual std::string status() const = 0;  // "Ready" when one can be shown
    virtual void show() = 0;
    // The player's run has just ended (failed, or reached its results): the
    // moment pacing rules count from. Nothing is shown by it.
    virtual void runEnded() {}
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(std::string_view propertyId, bool dryRun) = 0;
    virtual void screen(std::string_view name) = 0;
    virtual void event(std::string_view category, std::string_view action) = 0;
    // The runtime's own record of the run, beside the game's screen views and
    // events: `step` is "enter" when a room starts (again, on a restart) with
    // `order` its place in the room order (-1 outside it), "solved" or
    // "failed" when its puzzle is decided. Whoever tunes the rooms reads
    // where players fail and how long a room takes them from these.
    virtual void room(std::string_view name, std::string_view step, int order) {
        (void)name, (void)step, (void)order;
    }
};

// The web pages the game may open: fixed, configured at build time.
enum class Page { StoreFree, StoreAdFree, Licence, SocialA, SocialB };

class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void open(std::string_view address) = 0;
};

std::string_view pageAddress(Page p);

}  // namespace tr
