// trickrooms-frames: the game's own window and loop, for measuring. It runs a
// fixed number of presented frames in the given rooms, one after another, and
// exits, reporting as frame_meter.h says. Without --room it starts where the
// game starts. The game itself has no such switch.
//
//   trickrooms-frames [--assets DIR] [--room NAME]... [--all-rooms]
//                     [--frames N] [--warmup N] [--redraw] [--path software|accelerated]
//
// --frames counts frames in each room; the measured ones are those after the
// warm-up in the first room. --redraw draws every frame, even one the window
// already shows. --path forces a drawing path instead of the one the window
// would choose.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/game.h"
#include "platform/sdl/app.h"
#include "tools/bench/frame_meter.h"

int main(int argc, char** argv) {
    tr::GameSetup setup;
    tr::DesktopGame game;
    std::filesystem::path assetsDir;
    std::vector<std::string> rooms;
    bool allRooms = false;
    long frames = 600, warmup = 60;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--assets") == 0 && more)
            assetsDir = argv[++i];
        else if (std::strcmp(argv[i], "--room") == 0 && more)
            rooms.emplace_back(argv[++i]);
        else if (std::strcmp(argv[i], "--all-rooms") == 0)
            allRooms = true;
        else if (std::strcmp(argv[i], "--redraw") == 0)
            game.redrawEveryFrame = true;
        else if (std::strcmp(argv[i], "--path") == 0 && more)
            game.renderPath = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && more)
            frames = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--warmup") == 0 && more)
            warmup = std::max(0L, std::atol(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: trickrooms-frames [--assets DIR] [--room NAME]... [--all-rooms] [--frames N] "
                         "[--warmup N] [--redraw] [--path software|accelerated]\n");
            return 2;
        }
    }

    game.load = [&](const std::filesystem::path& programDir) -> std::optional<std::string> {
        auto root = assetsDir.empty() ? tr::findAssets(programDir) : std::optional(assetsDir);
        if (!root) return "the game's assets are missing: give --assets DIR";
        if (auto e = setup.load(*root)) return e->message;
        if (allRooms) rooms = setup.order;
        return std::nullopt;
    };
    game.assets = [&]() -> const tr::AssetTables& { return setup.assets; };
    game.makeWorld = [&](tr::Services s, tr::EventLog& log) { return setup.makeWorld(s, log); };

    tr::bench::FrameMeter meter(frames, warmup);
    std::size_t room = 0;
    long inRoom = 0;
    game.afterFrame = [&](tr::World& w) {
        if (room == 0) meter.frameShown();  // reports once the first room's frames are done
        if (++inRoom < frames) return true;
        inRoom = 0;
        if (++room >= rooms.size()) return false;
        w.enterRoom(rooms[room]);
        return true;
    };
    if (!rooms.empty()) game.firstRoom = rooms.front();
    return tr::runDesktop(game);
}
