/*
 * Walks the room order once and grows a single script text as it goes. Each room adds either its
 * solution's lines or a forced success, then a wait for the next room, so the lines that follow
 * run in the room they were written for. The result also records which way each room was passed,
 * and where the walk ended early.
 */
#include "tools/bench/perfect_run.h"

#include <algorithm>

#include "platform/data_lines.h"
#include "platform/room_data.h"

namespace tr::bench {
namespace {

// A setup word is a script error once the first room exists, so these lines cannot be pasted
// mid-run. Lines that do not split count as no setup line and are copied.
bool setupLine(const std::string& text) {
    std::vector<std::string> words;
    if (!splitWords(text, words) || words.empty()) return false;
    static const char* const setup[] = {"seed", "edition", "ads", "savedir", "start"};
    return std::any_of(std::begin(setup), std::end(setup), [&](const char* s) { return words[0] == s; });
}

// A room file that fails to load counts as holding no controller.
bool holdsController(const GameSetup& game, const std::string& room) {
    auto data = loadRoom(game.assets.roomsDir() / (room + ".room"), game.assets, game.kinds);
    const auto* r = std::get_if<RoomData>(&data);
    return r && std::any_of(r->placements.begin(), r->placements.end(),
                            [](const Placement& p) { return p.kind == "global_controller"; });
}

}  // namespace

PerfectRun composePerfectRun(const GameSetup& game, const std::filesystem::path& solutions) {
    PerfectRun run;
    const auto& order = game.order;
    // The order must hold at least one room: front() is read before the loop.
    run.script = "start " + order.front() + "\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& room = order[i];
        run.script += "# " + room + "\n";
        if (auto text = readWholeFile(solutions / (room + ".sim"))) {
            std::size_t pos = 0;
            while (pos < text->size()) {
                std::size_t end = text->find('\n', pos);
                if (end == std::string::npos) end = text->size();
                std::string line = text->substr(pos, end - pos);
                pos = end + 1;
                if (!setupLine(line)) run.script += line + "\n";
            }
            run.solved.push_back(room);
        } else if (holdsController(game, room)) {
            run.script += "set puzzlesuccess 1\n";
            run.forced.push_back(room);
        } else {
            run.stoppedAt = room;
            break;
        }
        // The last room has no successor to wait for.
        if (i + 1 < order.size()) run.script += "until room " + order[i + 1] + "\n";
    }
    return run;
}

}  // namespace tr::bench
