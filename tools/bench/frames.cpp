// trickrooms-frames: the game's own window and loop, for measuring. It runs a
// fixed number of presented frames in the given rooms, one after another, and
// exits, reporting as frame_meter.h says. Without --room it starts where the
// game starts. The game itself has no such switch.
//
//   trickrooms-frames [--assets DIR] [--room NAME]... [--all-rooms]
//                     [--frames N] [--warmup N] [--redraw] [--path software|accelerated]
//                     [--script FILE] [--every-room-measured] [--scene DIR [--scene-at N]]
//
// --frames counts frames in each room; the measured ones are those after the
// warm-up in the first room, or with --every-room-measured those of every
// room in turn, so that a long tour's late frames include the room changes.
// --redraw draws every frame, even one the window already shows. --path forces
// a drawing path instead of the one the window would choose. --scene DIR writes the first room's frame after the warm-up
// for the replaying programs (tools/bench/scene.h) and exits; with --scene-at N
// the run is measured as without it, and its Nth frame is written once the
// measured frames are done, so that one run gives a figure and the frame of
// its measured window that the yardstick redraws. --script plays a
// simulator script's finger and keys in the first room, each in the frame the
// simulator gave it, from the script's seed: the room as a player plays it.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <sstream>

#include "game/game.h"
#include "platform/data_lines.h"
#include "platform/sdl/app.h"
#include "tools/bench/frame_meter.h"
#include "tools/bench/scene.h"
#include "tools/sim/script.h"

namespace {

// A script's input as the simulator gives it, each event with the number of
// frames the room had run when it came; and the seed the script plays from.
struct Played {
    std::vector<std::pair<long, tr::InputQueue::Event>> events;
    std::uint64_t seed = 1;
    long frames = 0;
};

std::optional<Played> record(const tr::GameSetup& setup, const std::filesystem::path& file) {
    const auto text = tr::readWholeFile(file);
    if (!text) return std::nullopt;
    Played p;
    // The solutions that start from a seed of their own say so before their first frame.
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("reseed ", 0) == 0 || line.rfind("seed ", 0) == 0)
            p.seed = std::stoull(line.substr(line.find(' ') + 1));
    tr::InputQueue queue;
    const tr::World* world = nullptr;
    tr::sim::Host host;
    host.queue = &queue;
    host.started = [&](tr::World& w) { world = &w; };
    host.inject = [&](const tr::InputQueue::Event& e) {
        p.events.emplace_back(world ? world->frameCount() : 0, e);
        queue.push(e);
    };
    host.shown = [&](const tr::World& w) { p.frames = w.frameCount(); };
    std::ostringstream out, err;
    if (tr::sim::runScript(setup, *text, file.string(), out, err, {}, nullptr, nullptr, host) != tr::sim::kPassed) {
        std::fprintf(stderr, "trickrooms-frames: %s does not pass:\n%s", file.c_str(), err.str().c_str());
        return std::nullopt;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    tr::GameSetup setup;
    tr::DesktopGame game;
    std::filesystem::path assetsDir;
    std::vector<std::string> rooms;
    bool allRooms = false, everyRoom = false;
    std::filesystem::path sceneDir, scriptFile;
    long frames = 600, warmup = 60, sceneAt = 0;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--assets") == 0 && more)
            assetsDir = argv[++i];
        else if (std::strcmp(argv[i], "--room") == 0 && more)
            rooms.emplace_back(argv[++i]);
        else if (std::strcmp(argv[i], "--all-rooms") == 0)
            allRooms = true;
        else if (std::strcmp(argv[i], "--every-room-measured") == 0)
            everyRoom = true;
        else if (std::strcmp(argv[i], "--redraw") == 0)
            game.redrawEveryFrame = true;
        else if (std::strcmp(argv[i], "--path") == 0 && more)
            game.renderPath = argv[++i];
        else if (std::strcmp(argv[i], "--scene") == 0 && more)
            sceneDir = argv[++i];
        else if (std::strcmp(argv[i], "--script") == 0 && more)
            scriptFile = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && more)
            frames = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--warmup") == 0 && more)
            warmup = std::max(0L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--scene-at") == 0 && more)
            sceneAt = std::max(1L, std::atol(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: trickrooms-frames [--assets DIR] [--room NAME]... [--all-rooms] [--frames N] "
                         "[--warmup N] [--redraw] [--path software|accelerated] [--script FILE] "
                         "[--every-room-measured] [--scene DIR [--scene-at N]]\n");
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
    std::optional<Played> played;
    game.makeWorld = [&](tr::Services s, tr::EventLog& log) {
        auto w = setup.makeWorld(s, log);
        if (!scriptFile.empty()) {
            played = record(setup, scriptFile);
            if (!played) std::exit(1);
            w->random().seed(played->seed);
        }
        return w;
    };
    std::size_t nextEvent = 0;
    long roomStart = -1;
    game.beforeStep = [&](tr::World& w, tr::InputQueue& in) {
        if (!played) return;
        if (roomStart < 0) roomStart = w.frameCount();
        const long at = w.frameCount() - roomStart;
        for (; nextEvent < played->events.size() && played->events[nextEvent].first <= at; ++nextEvent)
            in.push(played->events[nextEvent].second);
    };

    // Made once the rooms are known: --all-rooms names them as the game loads.
    std::optional<tr::bench::FrameMeter> meter;
    bool sceneWritten = false;
    std::int64_t worstEntry = 0;
    std::size_t room = 0;
    long inRoom = 0;
    std::optional<tr::DrawList> kept;  // the --scene-at frame, written after the measured ones
    const auto writeFrame = [&](const tr::DrawList& list) {
        for (Uint32 id = 1; id < 16; ++id)
            if (SDL_Window* win = SDL_GetWindowFromID(id); win && SDL_GetRenderer(win)) {
                int ow = 0, oh = 0;
                SDL_GetRendererOutputSize(SDL_GetRenderer(win), &ow, &oh);
                const std::string problem = tr::bench::writeScene(list, setup.assets, ow, oh, sceneDir);
                if (!problem.empty()) std::fprintf(stderr, "trickrooms-frames: %s\n", problem.c_str());
                sceneWritten = problem.empty();
                if (sceneWritten) std::printf("scene_written 1\n");
                return;
            }
    };
    game.afterFrame = [&](tr::World& w) {
        if (!sceneDir.empty() && sceneAt == 0) {
            // The frame after the warm-up, written for the replaying programs.
            if (++inRoom < std::max(1L, warmup)) return true;
            writeFrame(w.drawList());
            return false;
        }
        if (!meter) {
            const long rounds = everyRoom ? static_cast<long>(std::max<std::size_t>(1, rooms.size())) : 1;
            meter.emplace(frames * rounds, warmup);
        }
        if (room == 0 || everyRoom) meter->frameShown();  // reports once its frames are done
        // A copy of the frame's list: writing it here would be measured.
        if (room == 0 && inRoom + 1 == sceneAt && !sceneDir.empty()) kept = w.drawList();
        if (++inRoom < frames) return true;
        inRoom = 0;
        if (++room >= rooms.size()) {
            if (kept) writeFrame(*kept);
            // Where a script left the game: a replay that went astray shows here.
            if (played) std::fprintf(stderr, "trickrooms-frames: the script's play ended in %s\n", w.roomName().c_str());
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
