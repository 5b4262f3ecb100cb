// The start-up probe measures real drawing: every frame it samples is drawn
// by the window, even one equal to the frame before.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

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
    // The window is painted over in a colour the splash never shows after
    // each sample: a sampled frame that the window did not draw leaves it on
    // screen. (A frame drawn in software is now too quick to tell from an
    // undrawn one by its time.)
    constexpr Uint32 kPaint = 0xFF13F7A5;
    std::vector<double> samples;
    int undrawn = 0;
    game.afterFrame = [&](World& w) {
        if (w.roomName() != "rm_init" || !w.measuring) return w.roomName() == "rm_init";
        SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
        if (!shown || shown->format->BytesPerPixel != 4) return false;
        if (!samples.empty()) {
            const auto* px = static_cast<const Uint32*>(shown->pixels);
            const int pitch = shown->pitch / 4, cx = shown->w / 2, cy = shown->h / 2;
            for (const auto& [x, y] : {std::pair{cx, cy}, {2, 2}, {shown->w - 3, shown->h - 3}})
                if ((px[y * pitch + x] | 0xFF000000) == kPaint) ++undrawn;
        }
        samples.push_back(w.measuredFps);
        SDL_FillRect(shown, nullptr, kPaint);
        return samples.size() < 80;
    };
    EXPECT_EQ(runDesktop(game), 0);
    std::filesystem::remove_all(data);
    // A loaded machine runs several frames to one drawing now and then.
    ASSERT_GE(samples.size(), 20u);
    EXPECT_EQ(undrawn, 0) << "sampled frames left undrawn";
    for (double fps : samples) EXPECT_GT(fps, 0);
}

}  // namespace
}  // namespace tr
