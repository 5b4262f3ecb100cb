// Trick Rooms on the desktop.
#include "game/game.h"
#include "platform/fatal.h"
#include "platform/sdl/app.h"

int main(int, char**) {
    tr::GameSetup setup;
    tr::DesktopGame game;
    game.load = [&](const std::filesystem::path& programDir) -> std::optional<std::string> {
        auto root = tr::findAssets(programDir);
        if (!root) {
            std::string where;
            for (const auto& c : tr::assetCandidates(programDir))
                where += (where.empty() ? "" : " nor ") + c.lexically_normal().generic_string();
            return "the game's assets are missing: there is no " + where;
        }
        if (auto e = setup.load(*root)) return e->message;
        if (auto e = setup.checkRoomNames()) return e->message;
        return std::nullopt;
    };
    game.assets = [&]() -> const tr::AssetTables& { return setup.assets; };
    game.makeWorld = [&](tr::Services s, tr::EventLog& log) { return setup.makeWorld(s, log); };
    // A path from outside (the assets, the environment) that the file system
    // will not take, wherever it is not checked on its own: one message that
    // names it, and a failure.
    try {
        return tr::runDesktop(game);
    } catch (const std::filesystem::filesystem_error& e) {
        tr::fatal(e.what());
    }
}
