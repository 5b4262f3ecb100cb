// The browser tests' page: the simulator's room scripts run in the page,
// with the web backend's canvas drawing every line's last frame and the
// script's finger and keys sent as touch and key events to the page's own
// listeners, so they reach the game the way a player's do.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "game/game.h"
#include "platform/web/app.h"
#include "tools/sim/script.h"

namespace {

EM_JS(void, js_touch, (int type, double px, double py), { TR.test.touch(type, px, py); });
EM_JS(void, js_key, (int code, int down), { TR.test.key(code, down); });

tr::GameSetup setup;
tr::WebGame game;
tr::WebApp* app = nullptr;
std::string out, err;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tr_test_ready() { return app && app->ready() ? 1 : 0; }

// Runs one script; its printed output and its problems are read afterwards.
EMSCRIPTEN_KEEPALIVE int tr_test_run(const char* name, const char* text) {
    tr::Vec2 last;
    tr::sim::Host host;
    host.queue = &app->input();
    host.inject = [&last](const tr::InputQueue::Event& e) {
        using T = tr::InputQueue::Type;
        if (e.type == T::Down || e.type == T::Move) last = app->toPixels(e.at);
        if (e.type == T::KeyDown || e.type == T::KeyUp) js_key(e.key, e.type == T::KeyDown);
        else js_touch(static_cast<int>(e.type), last.x, last.y);
    };
    host.started = [](tr::World& w) { app->attach(&w); };
    host.shown = [](const tr::World& w) { app->render(w.drawList()); };
    // The frame is on the canvas, where the test's own screenshots see it.
    host.screenshot = [](const tr::DrawList& list, const std::string&) {
        app->render(list);
        return std::string();
    };
    std::ostringstream o, e;
    const int status = tr::sim::runScript(setup, text, name, o, e, {}, host);
    app->attach(nullptr);
    app->input().clear();
    out = o.str();
    err = e.str();
    return status;
}
EMSCRIPTEN_KEEPALIVE const char* tr_test_out() { return out.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tr_test_err() { return err.c_str(); }

}  // extern "C"

int main() {
    game.load = [](const std::filesystem::path& root) -> std::optional<std::string> {
        if (auto e = setup.load(root)) return e->message;
        return std::nullopt;
    };
    game.assets = []() -> const tr::AssetTables& { return setup.assets; };
    game.makeWorld = [](tr::Services s, tr::EventLog& log) { return setup.makeWorld(s, log); };
    static tr::WebApp page(game);
    app = &page;
    return 0;
}
