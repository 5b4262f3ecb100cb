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

// Where every run starts and ends, and where it is graded.
inline constexpr RoomName kHome = "rm_menu", kResults = "Results";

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
    // Every room a table or a rule names has its room file: the shipped
    // game's check at start, which games put together for a test (with a
    // few rooms of their own) leave out. The first problem found.
    std::optional<AssetError> checkRoomNames() const;
    static std::unique_ptr<GameStateBase> makeState();
    std::unique_ptr<World> makeWorld(Services services, EventLog& log) const;
};

// The assets of a build (next to the program) or of an installed game
// (../share/trickrooms beside its folder); the folders looked in, in order.
std::optional<std::filesystem::path> findAssets(const std::filesystem::path& programDir);
std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& programDir);

}  // namespace tr
