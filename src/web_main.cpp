// Trick Rooms in the browser.
#include "game/game.h"
#include "platform/web/app.h"

namespace {
tr::GameSetup setup;
tr::WebGame game;
}  // namespace

int main() {
    game.load = [](const std::filesystem::path& root) -> std::optional<std::string> {
        // The sounds arrive behind the first frame.
        setup.assets.arriveLater(tr::stagedLengths("/later.txt", root));
        if (auto e = setup.load(root)) return e->message;
        if (auto e = setup.checkRoomNames()) return e->message;
        return std::nullopt;
    };
    game.assets = []() -> const tr::AssetTables& { return setup.assets; };
    game.makeWorld = [](tr::Services s, tr::EventLog& log) { return setup.makeWorld(s, log); };
    // Lives as long as the page: the browser calls its frames after main returns.
    static tr::WebApp app(game);
    app.run();
    return 0;
}
