// What the unit tests share: the shipped game loaded once, a scratch assets
// folder (tests/support), and a simulator script run inside a test
// with what it printed kept, for the checks a script's own `expect` cannot
// make (texts, events, the save file).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "tests/support/scratch_assets.h"
#include "tools/sim/script.h"

namespace tr::testing {

struct SimRun {
    sim::Status status = sim::kScriptError;
    std::vector<std::string> lines;  // standard output, one entry a line
    std::string errors;

    bool has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> starting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.starts_with(prefix)) out.push_back(l);
        return out;
    }
};

inline SimRun runSim(const GameSetup& game, std::string_view script) {
    std::ostringstream out, err;
    SimRun r;
    r.status = sim::runScript(game, script, "script", out, err);
    r.errors = err.str();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

// The game's own kinds, rooms and assets, loaded once for a test program.
inline const GameSetup& shippedGame() {
    static GameSetup g;
    static const bool loaded = [] {
        EXPECT_FALSE(g.load(TR_ASSETS).has_value());
        return true;
    }();
    (void)loaded;
    return g;
}

}  // namespace tr::testing
