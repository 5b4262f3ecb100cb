// The game's World with the simulator's headless services: no window, no
// audio device, nothing from the clock. Benchmarks and tests run rooms in it.
#pragma once

#include <filesystem>
#include <memory>

#include "game/game.h"
#include "platform/headless.h"
#include "run/game_state.h"

namespace tr {

class HeadlessGame {
public:
    HeadlessGame(const GameSetup& game, const std::filesystem::path& saveDir, bool adsReady = false)
        : audio_(game.assets), ads_(adsReady) {
        world_ = game.makeWorld({&audio_, &ads_, &analytics_, &pages_}, log_);
        world_->clockSeeding = false;
        world_->saveDir = saveDir;
        world_->measuredFps = 1000;
        state(*world_).freemode = 1;
    }
    World& world() { return *world_; }
    EventLog& log() { return log_; }

private:
    HeadlessAudio audio_;
    HeadlessAds ads_;
    MemoryAnalytics analytics_;
    NoPages pages_;
    EventLog log_;
    std::unique_ptr<World> world_;
};

}  // namespace tr
