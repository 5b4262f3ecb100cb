// The start-up probe measures real drawing: every frame it samples is drawn
// by the window, even one equal to the frame before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/game.h"
#include "platform/sdl/app.h"

namespace tr {
namespace {

TEST(StartUpProbe, TimesFramesThatAreReallyDrawn) {
    const auto data = std::filesystem::temp_directory_path() / ("tr-probe-" + std::to_string(::getpid()));
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    GameSetup setup;
    DesktopGame game;
    game.load = [&](const std::filesystem::path&) -> std::optional<std::string> {
        if (auto e = setup.load(TR_ASSETS)) return e->message;
        return std::nullopt;
    };
    game.assets = [&]() -> const AssetTables& { return setup.assets; };
    game.makeWorld = [&](Services s, EventLog& log) { return setup.makeWorld(s, log); };
    std::vector<double> samples;
    game.afterFrame = [&](World& w) {
        if (w.roomName() == "rm_init" && w.measuring) samples.push_back(w.measuredFps);
        return w.roomName() == "rm_init" && samples.size() < 80;
    };
    EXPECT_EQ(runDesktop(game), 0);
    std::filesystem::remove_all(data);
    // A loaded machine runs several frames to one drawing now and then.
    ASSERT_GE(samples.size(), 20u);
    // A frame left undrawn, or drawing left queued for the present, costs a
    // few microseconds and reads as the probe's ceiling of 100000 frames a
    // second, or nearly; a full view drawn in software, however directly,
    // writes every pixel of the window and costs several times more. A busy
    // machine stretches any one frame, so the middle one decides.
    std::sort(samples.begin(), samples.end());
    EXPECT_LT(samples[samples.size() / 2], 60000);
}

}  // namespace
}  // namespace tr
