// The desktop backend: a resizable portrait window over SDL2. It owns the
// loop, turns SDL's events into the game's input, calls the game's frame 60
// times a second and draws what the frame drew. The game itself is one
// function per frame; nothing here blocks inside it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets.h"
#include "platform/input.h"
#include "platform/world.h"

namespace tr {

struct DesktopGame {
    // Called once SDL is up, with the program's folder; returns a problem to
    // report, or nothing.
    std::function<std::optional<std::string>(const std::filesystem::path& programDir)> load;
    std::function<const AssetTables&()> assets;
    std::function<std::unique_ptr<World>(Services, EventLog&)> makeWorld;

    // For measuring tools only; the game leaves these alone. The room the loop
    // starts in (the room order's first when empty); a call after every frame
    // shown, drawn or left on screen unchanged, that may enter another room and
    // ends the loop by returning false; and drawing every frame, even one equal
    // to the last.
    std::string firstRoom;
    std::function<bool(World&)> afterFrame;
    // Called before every step of the game, with the input it is about to read.
    std::function<void(World&, InputQueue&)> beforeStep;
    bool redrawEveryFrame = false;
    // The drawing path: empty to choose (a real GPU draws through SDL's
    // accelerated renderer, a processor rasterising for one through SDL's
    // software renderer); "software" or "accelerated" to force one.
    std::string renderPath;
    // For tests: told when the loop pauses and resumes, and called about
    // every 100 ms while it is paused (false ends the loop).
    std::function<void(bool paused)> onPause;
    std::function<bool(World&)> whilePaused;
};

// The window's smallest size, at which every screen still reads.
inline constexpr int kMinWindowWidth = 400, kMinWindowHeight = 640;

int runDesktop(const DesktopGame& game);

}  // namespace tr
