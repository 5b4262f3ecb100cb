// Short scripts built from the input's bytes, so that every input is a
// script the reader takes and the fuzzer spends its time in the rooms, not
// in the parser: a room to start in, a few game-wide or entity values set,
// then a few dozen presses, drags, keys, frames and reads. Every room the
// game can enter is a start; points are the room's own entities as often as
// raw places. One run each, under 300 frames, and nothing rendered: cheap
// enough for millions of inputs in an ordinary run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/room_data.h"
#include "run/game_state.h"
#include "tools/sim/script.h"

namespace {

struct Game {
    tr::GameSetup setup;
    std::vector<std::string> rooms;
    std::vector<std::vector<std::string>> kindsIn;  // per room, the kinds it places
    std::vector<std::string> globals;               // the run's own variables
};

const Game& game() {
    static const Game g = [] {
        Game x;
        if (x.setup.load(TR_ASSETS)) __builtin_trap();
        for (const auto& e : std::filesystem::directory_iterator(x.setup.assets.roomsDir()))
            if (e.path().extension() == ".room") x.rooms.push_back(e.path().stem().string());
        std::sort(x.rooms.begin(), x.rooms.end());
        for (const std::string& room : x.rooms) {
            auto data = tr::loadRoom(x.setup.assets.roomsDir() / (room + ".room"), x.setup.assets, x.setup.kinds);
            std::set<std::string> kinds;
            if (auto* r = std::get_if<tr::RoomData>(&data))
                for (const tr::Placement& p : r->placements) kinds.insert(p.kind);
            x.kindsIn.emplace_back(kinds.begin(), kinds.end());
        }
        for (const tr::Field& f : tr::GameState().fields()) x.globals.emplace_back(f.name);
        return x;
    }();
    return g;
}

// Reads the input a byte at a time; past its end every read is zero, so a
// short input is a short script.
class Bytes {
public:
    Bytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    bool more() const { return i_ < n_; }
    unsigned byte() { return i_ < n_ ? d_[i_++] : 0; }
    unsigned below(unsigned n) { return n ? byte() % n : 0; }
    int range(int lo, int hi) { return lo + static_cast<int>((byte() | byte() << 8) % static_cast<unsigned>(hi - lo + 1)); }

private:
    const std::uint8_t* d_;
    std::size_t n_, i_ = 0;
};

// The budget; most scripts play far fewer frames, which is what makes them cheap.
constexpr long kFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Game& g = game();
    Bytes in(data, size);
    std::ostringstream s;
    s << "seed " << in.range(0, 9999) << "\n";
    if (in.byte() & 1) s << "edition adfree\n";
    if (in.byte() & 1) s << "ads ready\n";
    const std::size_t room = in.below(static_cast<unsigned>(g.rooms.size()));
    s << "start " << g.rooms[room] << "\n";
    const std::vector<std::string>& kinds = g.kindsIn[room];
    auto point = [&] {
        std::string p;
        if (!kinds.empty() && (in.byte() & 3) != 0) {
            p = "@" + kinds[in.below(static_cast<unsigned>(kinds.size()))];
            if (in.byte() & 1) p += "+" + std::to_string(in.range(-150, 150)) + "," + std::to_string(in.range(-150, 150));
        } else {
            p = std::to_string(in.range(-100, 900)) + " " + std::to_string(in.range(-100, 1380));
        }
        return p;
    };
    auto value = [&] { return std::to_string(in.range(-3, 12)); };
    for (unsigned n = in.below(4); n-- > 0 && !g.globals.empty();)
        s << "set " << g.globals[in.below(static_cast<unsigned>(g.globals.size()))] << " " << value() << "\n";
    long frames = 0;
    bool down = false;
    for (int line = 0; line < 24 && in.more() && frames < kFrames; ++line) {
        switch (in.below(12)) {
            case 0: case 1: s << "tap " << point() << "\n"; frames += 2; break;
            case 2: {
                const int steps = in.range(1, 6);
                s << "drag " << point() << " " << point() << " " << steps << "\n";
                frames += steps + 2;
                break;
            }
            case 3: s << (down ? "move " : "down ") << point() << "\n"; down = true; break;
            case 4: if (down) s << "up\n", down = false; break;
            case 5: case 6: {
                const int n = in.range(1, 8);
                s << "frames " << n << "\n";
                frames += n;
                break;
            }
            case 7: s << "key " << ((in.byte() & 1) ? "down " : "up ") << ((in.byte() & 1) ? 8 : 32) << "\n"; break;
            case 8:
                if (!kinds.empty()) {
                    static constexpr const char* kFields[] = {"x", "y", "xscale", "angle", "visible", "frame", "depth"};
                    s << "set " << kinds[in.below(static_cast<unsigned>(kinds.size()))] << "."
                      << kFields[in.below(7)] << " " << value() << "\n";
                }
                break;
            case 9: s << (in.byte() & 1 ? "print events\n" : "print texts\n"); break;
            case 10: s << "until room " << g.rooms[in.below(static_cast<unsigned>(g.rooms.size()))] << " 12\n"; frames += 12; break;
            default:
                if (!g.globals.empty())
                    s << "expect " << g.globals[in.below(static_cast<unsigned>(g.globals.size()))] << " " << value() << "\n";
                s << "frame\n";
                ++frames;
                break;
        }
    }
    // To see what an input plays: TR_FUZZ_SHOW=1 fuzz_replay_script_gen FILE.
    static const bool show = std::getenv("TR_FUZZ_SHOW") != nullptr;
    if (show) std::fprintf(stderr, "%s", s.str().c_str());
    std::ostringstream out, err;
    const tr::sim::Limits limits{kFrames, false};
    const auto status = tr::sim::runScript(g.setup, s.str(), "gen", out, err, limits);
    // Every script built here is one the reader takes; an error is a room,
    // variable or point the generator believed good, or the budget spent.
    if (status != tr::sim::kPassed && status != tr::sim::kExpectFailed && status != tr::sim::kScriptError)
        __builtin_trap();
    return 0;
}
