// What the unit tests share: the shipped game loaded once, a scratch assets
// folder with rooms of a test's own, and a simulator script run inside a test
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

// An assets folder of a test's own: the shipped pictures, sounds and font,
// and only the rooms the test writes. Removed with the object.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("tr-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "rooms");
        for (const char* d : {"sprites", "sounds", "fonts"})
            std::filesystem::create_directory_symlink(std::filesystem::path(TR_ASSETS) / d, root_ / d);
    }
    ~ScratchAssets() { std::filesystem::remove_all(root_); }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& file, const std::string& text) const { std::ofstream(root_ / "rooms" / file) << text; }
    void room(const std::string& name, const std::string& text) const { write(name + ".room", text); }
    // Every shipped room, for a test that replaces one of them.
    void copyShippedRooms() const {
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(TR_ASSETS) / "rooms"))
            std::filesystem::copy(f.path(), root_ / "rooms" / f.path().filename(),
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};

}  // namespace tr::testing
