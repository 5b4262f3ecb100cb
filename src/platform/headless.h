// Services for running the game without a window or an audio device: the
// simulator, tests and benchmarks. Deterministic: a sound "plays" for its own
// length counted in frames, an interstitial is ready only when told so.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/services.h"

namespace tr {

// Plays nothing: what sounds and for how long is the World's own count.
class HeadlessAudio final : public AudioOut {
public:
    explicit HeadlessAudio(const AssetTables&) {}
    void play(SoundId, bool, double, double) override {}
    void stop(SoundId) override {}
    void stopAll() override {}
    void setGain(SoundId, double, double) override {}
    void setMaster(double) override {}
};

// With ready set, every load makes the interstitial "Ready" and showing it
// uses it up until the next load.
class HeadlessAds final : public AdService {
public:
    explicit HeadlessAds(bool ready) : readyOnLoad_(ready) {}
    void start(std::string_view) override {}
    void load() override { loaded_ = readyOnLoad_; }
    std::string status() const override { return loaded_ ? "Ready" : "NotReady"; }
    void show() override { loaded_ = false; }

private:
    bool readyOnLoad_;
    bool loaded_ = false;
};

// Keeps the latest of what would have been sent, so tests can read it; only
// the latest, as the window's game uses it for as long as it is played.
class MemoryAnalytics final : public Analytics {
public:
    static constexpr std::size_t kKept = 256;
    void start(std::string_view id, bool dry) override {
        propertyId = id;
        dryRun = dry;
    }
    void screen(std::string_view name) override { keep("screen " + std::string(name)); }
    void event(std::string_view c, std::string_view a) override {
        keep("event " + std::string(c) + " " + std::string(a));
    }
    std::string propertyId;
    bool dryRun = true;
    std::deque<std::string> sent;

private:
    void keep(std::string line) {
        if (sent.size() == kKept) sent.pop_front();
        sent.push_back(std::move(line));
    }
};

class NoPages final : public PageOpener {
public:
    void open(std::string_view) override {}
};

}  // namespace tr
