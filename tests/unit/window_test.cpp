// The window's manners, through the desktop backend's own event handling on
// SDL's dummy drivers: a window that is minimised, hidden or has lost the
// focus runs no frames and holds its sounds, and takes up where it was.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include "game/game.h"
#include "platform/sdl/app.h"

namespace tr {
namespace {

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

struct Away {
    const char* name;
    Uint8 leave, back;
};

class WindowManners : public ::testing::TestWithParam<Away> {};

TEST_P(WindowManners, RunNothingWhileAway) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Away away = GetParam();
    GameSetup setup;
    DesktopGame game;
    game.load = [&](const std::filesystem::path&) -> std::optional<std::string> {
        if (auto e = setup.load(TR_ASSETS)) return e->message;
        return std::nullopt;
    };
    game.assets = [&]() -> const AssetTables& { return setup.assets; };
    game.makeWorld = [&](Services s, EventLog& log) { return setup.makeWorld(s, log); };
    game.firstRoom = "Tap";

    std::uint64_t framesAtLeave = 0, framesAtBack = 0;
    int pausedCalls = 0, pauses = 0, resumes = 0;
    bool musicHeld = false, musicGoesOn = false;
    bool left = false, done = false;
    // The dummy driver's own window events at start-up are not counted.
    game.onPause = [&](bool paused) {
        if (left) ++(paused ? pauses : resumes);
    };
    game.afterFrame = [&](World& w) {
        if (!left && w.frameCount() >= 3) {
            w.sound().loop("snd_music");
            framesAtLeave = w.frameCount();
            pushWindowEvent(away.leave);
            left = true;
        } else if (left && resumes > 0 && !done) {
            framesAtBack = w.frameCount();
            musicGoesOn = Mix_PlayingMusic() && !Mix_PausedMusic();
            done = true;
            return false;
        }
        // A window that never paused would run on: stop it, and fail below.
        return w.frameCount() < framesAtLeave + 120 || !left;
    };
    game.whilePaused = [&](World& w) {
        // About 100 ms a call: six frames a call would have run.
        EXPECT_EQ(w.frameCount(), framesAtLeave);
        musicHeld = Mix_PlayingMusic() && Mix_PausedMusic();
        if (++pausedCalls == 4) pushWindowEvent(away.back);
        return pausedCalls < 50;
    };
    ASSERT_EQ(runDesktop(game), 0);

    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_GE(pausedCalls, 4);
    EXPECT_TRUE(musicHeld) << "the music went on while " << away.name;
    EXPECT_TRUE(musicGoesOn) << "the music did not come back";
    // No frame ran while away (whilePaused checked the count every 100 ms),
    // so no time bonus drained and no beep was started; back, the game goes
    // on from the frame where it was, a frame or two later on a busy machine.
    EXPECT_GE(framesAtBack, framesAtLeave + 1);
    EXPECT_LE(framesAtBack, framesAtLeave + 5);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowManners,
                         ::testing::Values(Away{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                           Away{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                                           Away{"unfocused", SDL_WINDOWEVENT_FOCUS_LOST,
                                                SDL_WINDOWEVENT_FOCUS_GAINED}),
                         [](const auto& p) { return std::string(p.param.name); });

// The game's data is read while SDL starts: a fault found in it still stops
// the game with its message, and a path the file system refuses still reaches
// the caller as the exception it was (the game's main names it).
TEST(Launch, WhatReadingTheDataFindsStillReachesThePlayer) {
    const auto start = [](std::function<std::optional<std::string>()> load) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        DesktopGame game;
        game.load = [load](const std::filesystem::path&) { return load(); };
        try {
            runDesktop(game);
        } catch (const std::filesystem::filesystem_error& e) {
            std::fprintf(stderr, "refused: %s\n", e.path1().c_str());
            std::exit(3);
        }
        std::exit(0);
    };
    EXPECT_EXIT(start([] { return std::optional<std::string>("rooms/order.txt:3: names Nowhere"); }),
                ::testing::ExitedWithCode(1), "rooms/order.txt:3: names Nowhere");
    EXPECT_EXIT(start([]() -> std::optional<std::string> {
                    throw std::filesystem::filesystem_error("cannot", "/no/such/assets",
                                                            std::make_error_code(std::errc::no_such_file_or_directory));
                }),
                ::testing::ExitedWithCode(3), "refused: /no/such/assets");
}

}  // namespace
}  // namespace tr
