// Trick Rooms on the desktop.
#include "game/game.h"
#include "platform/sdl/app.h"

int main(int, char**) {
    tr::GameSetup setup;
    tr::DesktopGame game;
    game.load = [&](const std::filesystem::path& programDir) -> std::optional<std::string> {
        auto root = tr::findAssets(programDir);
        if (!root) return "the game's assets are missing: expected an assets folder next to the program";
        if (auto e = setup.load(*root)) return e->message;
        return std::nullopt;
    };
    game.assets = [&]() -> const tr::AssetTables& { return setup.assets; };
    game.makeWorld = [&](tr::Services s, tr::EventLog& log) { return setup.makeWorld(s, log); };
    return tr::runDesktop(game);
}
