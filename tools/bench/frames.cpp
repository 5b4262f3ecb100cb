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
// would choose. --scene DIR writes the first room's frame after the warm-up
// for the replaying programs (tools/bench/scene.h) and exits.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/game.h"
#include "platform/sdl/app.h"
#include "tools/bench/frame_meter.h"
#include "tools/bench/scene.h"

int main(int argc, char** argv) {
    tr::GameSetup setup;
    tr::DesktopGame game;
    std::filesystem::path assetsDir;
    std::vector<std::string> rooms;
    bool allRooms = false;
    std::filesystem::path sceneDir;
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
        else if (std::strcmp(argv[i], "--scene") == 0 && more)
            sceneDir = argv[++i];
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
    bool sceneWritten = false;
    std::int64_t worstEntry = 0;
    std::size_t room = 0;
    long inRoom = 0;
    game.afterFrame = [&](tr::World& w) {
        if (!sceneDir.empty()) {
            // The frame after the warm-up, written for the replaying programs.
            if (++inRoom < std::max(1L, warmup)) return true;
            for (Uint32 id = 1; id < 16; ++id)
                if (SDL_Window* win = SDL_GetWindowFromID(id); win && SDL_GetRenderer(win)) {
                    int ow = 0, oh = 0;
                    SDL_GetRendererOutputSize(SDL_GetRenderer(win), &ow, &oh);
                    const std::string problem = tr::bench::writeScene(w.drawList(), setup.assets, ow, oh, sceneDir);
                    if (!problem.empty()) std::fprintf(stderr, "trickrooms-frames: %s\n", problem.c_str());
                    sceneWritten = problem.empty();
                    if (sceneWritten) std::printf("scene_written 1\n");
                    break;
                }
            return false;
        }
        if (room == 0) meter.frameShown();  // reports once the first room's frames are done
        if (++inRoom < frames) return true;
        inRoom = 0;
        if (++room >= rooms.size()) {
            if (rooms.size() > 1) std::printf("worst_entry_ns %lld\n", static_cast<long long>(worstEntry));
            return false;
        }
        // Entering a room (its data read, its pictures prepared) is a frame's
        // work in the game: the worst of them must fit in one frame.
        const auto t0 = tr::bench::monotonicNs();
        w.enterRoom(rooms[room]);
        worstEntry = std::max(worstEntry, tr::bench::monotonicNs() - t0);
        return true;
    };
    if (!rooms.empty()) game.firstRoom = rooms.front();
    const int status = tr::runDesktop(game);
    return sceneDir.empty() || sceneWritten ? status : 1;
}
