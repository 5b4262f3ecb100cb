#include "game/game.h"

#include "game/room_check.h"

#include "platform/config.h"
#include "platform/data_lines.h"
#include "platform/room_data.h"
#include "run/game_state.h"

namespace tr {

std::optional<AssetError> GameSetup::load(const std::filesystem::path& assetRoot) {
    if (kinds.size() == 0) registerKinds(kinds);
    if (auto e = assets.load(assetRoot)) return e;
    const auto orderFile = assets.roomsDir() / "order.txt";
    auto o = loadRoomOrder(orderFile);
    if (auto* e = std::get_if<AssetError>(&o)) return *e;
    order = std::move(std::get<std::vector<std::string>>(o));
    // A room is read again when it is entered; one missing from the order,
    // or broken, would otherwise stop a run half-way through.
    for (const std::string& room : order) {
        const auto file = assets.roomsDir() / (room + ".room");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            return AssetError{
                located(orderFile, 0, "names " + room + ", which has no room file " + file.generic_string())};
    }
    // Games put together for a test may leave the secret level out.
    std::erase_if(byName, [&](const std::string& room) {
        std::error_code ec;
        return !std::filesystem::is_regular_file(assets.roomsDir() / (room + ".room"), ec);
    });
    // Every room file, not only the order's: the menu's screens and the
    // secret level are entered by name, and a broken one would stop the game
    // there.
    if (auto problems = checkRooms(assets, kinds, order, byName); !problems.empty()) return AssetError{problems.front()};
    return std::nullopt;
}

std::optional<AssetError> GameSetup::checkRoomNames() const {
    const std::vector<std::string> problems = checkRoomKeys(assets, kinds);
    if (problems.empty()) return std::nullopt;
    return AssetError{problems.front()};
}

std::unique_ptr<GameStateBase> GameSetup::makeState() { return std::make_unique<GameState>(); }

std::unique_ptr<World> GameSetup::makeWorld(Services services, EventLog& log) const {
    auto w = std::make_unique<World>(kinds, assets, services, log, &GameSetup::makeState, order);
    w->setHome(std::string(kHome.name));
    w->setAlwaysAhead({std::string(kResults.name), std::string(kHome.name)});
    return w;
}

std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& programDir) {
    return {programDir / "assets", programDir / config::kAssetsFromProgram};
}

// The first folder that holds the sprite table; else the first folder there
// is, so that loading it names the file it lacks.
std::optional<std::filesystem::path> findAssets(const std::filesystem::path& programDir) {
    const auto candidates = assetCandidates(programDir);
    std::error_code ec;
    for (const auto& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate / "sprites" / "sprites.txt", ec))
            return std::filesystem::weakly_canonical(candidate, ec);
    for (const auto& candidate : candidates)
        if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec);
    return std::nullopt;
}

}  // namespace tr
