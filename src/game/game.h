// The game as a whole: its kinds, its assets and its room order, put
// together the same way for the window and for the simulator.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/kinds.h"
#include "platform/world.h"

namespace tr {

// The table of every entity kind that room data may name.
void registerKinds(KindTable& table);

struct GameSetup {
    AssetTables assets;
    KindTable kinds;
    std::vector<std::string> order;
    // Puzzle rooms the run reaches by name, never through the order (the
    // secret level); the benchmarks and the long tests play them too.
    std::vector<std::string> byName = {"ElebirdVsSpidarms"};
    std::vector<std::string> playedRooms() const {
        std::vector<std::string> all = order;
        all.insert(all.end(), byName.begin(), byName.end());
        return all;
    }

    // Reads the asset tables and the room order; the first problem found.
    std::optional<AssetError> load(const std::filesystem::path& assetRoot);
    static std::unique_ptr<GameStateBase> makeState();
    std::unique_ptr<World> makeWorld(Services services, EventLog& log) const;
};

// The assets of a build (next to the program) or of an installed game
// (../share/trickrooms beside its folder); the folders looked in, in order.
std::optional<std::filesystem::path> findAssets(const std::filesystem::path& programDir);
std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& programDir);

}  // namespace tr
