// The browser tests' page: the simulator's room scripts run in the page,
// with the web backend's canvas drawing every line's last frame and the
// script's finger and keys sent as touch and key events to the page's own
// listeners, so they reach the game the way a player's do.
#include <emscripten.h>

#include <memory>

#include <cmath>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/headless_game.h"
#include "platform/web/app.h"
#include "platform/web/fetch_transport.h"
#include "tools/sim/script.h"

namespace {

EM_JS(void, js_touch, (int type, double px, double py), { TR.test.touch(type, px, py); });
EM_JS(void, js_key, (int code, int down), { TR.test.key(code, down); });

tr::GameSetup setup;
tr::WebGame game;
tr::WebApp* app = nullptr;
std::string out, err;

// Chromium keeps a touch's coordinates in single precision, a few
// hundred-thousandths of a unit from the script's point: enough to move a
// point that lies exactly on an edge across it. The page's own mapping is
// checked to land within a thousandth of the point, and the point itself is
// then what the game gets, as the simulator gives it.
constexpr double kTouchSlack = 1e-3;
constexpr int kOffView = 3;

// A script's screenshot is the frame on the page's canvas, where the
// browser test's own screenshots see it.
class CanvasShots final : public tr::sim::Screenshots {
public:
    std::string save(const tr::DrawList& list, const std::filesystem::path&) override {
        app->render(list);
        return {};
    }
} canvasShots;

}  // namespace

extern "C" {

// Polled by the test until every picture is in.
EMSCRIPTEN_KEEPALIVE int tr_test_ready() {
    if (!app) return 0;
    app->pump();
    return app->ready() ? 1 : 0;
}

// Runs one script; its printed output and its problems are read afterwards.
EMSCRIPTEN_KEEPALIVE int tr_test_run(const char* name, const char* text) {
    using T = tr::InputQueue::Type;
    tr::Vec2 last, meant;
    std::ostringstream o, e;
    app->setInputSink([&](const tr::InputQueue::Event& got) {
        tr::InputQueue::Event ev = got;
        if (ev.type == T::Down || ev.type == T::Move) {
            if (std::abs(ev.at.x - meant.x) > kTouchSlack || std::abs(ev.at.y - meant.y) > kTouchSlack)
                e << name << ": the page placed the finger at " << ev.at.x << "," << ev.at.y << " for "
                  << meant.x << "," << meant.y << '\n';
            ev.at = meant;
        }
        app->input().push(ev);
    });
    tr::sim::Host host;
    host.queue = &app->input();
    bool offView = false;
    host.inject = [&](const tr::InputQueue::Event& ev) {
        if (ev.type == T::Down || ev.type == T::Move) {
            meant = ev.at, last = app->toPixels(ev.at);
            offView = offView || ev.at.x < 0 || ev.at.y < 0 || ev.at.x >= tr::World::kViewWidth ||
                      ev.at.y >= tr::World::kViewHeight;
        }
        if (ev.type == T::KeyDown || ev.type == T::KeyUp) js_key(ev.key, ev.type == T::KeyDown);
        else js_touch(static_cast<int>(ev.type), last.x, last.y);
    };
    host.started = [](tr::World& w) { app->attach(&w); };
    host.shown = [](const tr::World& w) { app->render(w.drawList()); };
    const int status = tr::sim::runScript(setup, text, name, o, e, {}, &canvasShots, nullptr, host);
    // A finger the script left down is lifted, so the next script's first
    // touch is not taken for a second finger.
    js_touch(2, last.x, last.y);
    app->setInputSink(nullptr);
    app->attach(nullptr);
    app->input().clear();
    out = o.str();
    err = e.str();
    // A finger off the view lies on the letterbox or off the phone, where
    // no player's finger reaches the game: such a script is not a page's.
    return offView ? kOffView : status;
}
// The frame benchmark: one room, its frames run and drawn one at a time, the
// test waiting for the browser's next animation frame between them.
std::unique_ptr<tr::HeadlessGame> bench;
EMSCRIPTEN_KEEPALIVE const char* tr_test_rooms() {
    static std::string names;
    names.clear();
    for (const std::string& r : setup.order) names += r + "\n";
    return names.c_str();
}
// A finger may be held on an entity of the room from the first frame (the
// pedal a player drives with): it stays on its place on the screen while
// the view follows the car, as a player's does.
tr::InputFrame benchFinger;
EMSCRIPTEN_KEEPALIVE void tr_test_bench_start(const char* room, const char* hold) {
    app->attach(nullptr);
    bench = std::make_unique<tr::HeadlessGame>(setup, "/tmp");
    app->attach(&bench->world());
    tr::World& w = bench->world();
    w.enterRoom(room);
    benchFinger = {};
    const tr::KindId k = *hold ? w.kinds().find(hold) : -1;
    if (const tr::Entity* e = k >= 0 ? w.nth(k, 1) : nullptr) {
        benchFinger.pressed = benchFinger.held = true;
        benchFinger.finger = {e->x - w.view.x, e->y - w.view.y};
    }
}
// Milliseconds of one frame: the game's frame and the drawing of it.
EMSCRIPTEN_KEEPALIVE double tr_test_bench_frame() {
    const double start = emscripten_get_now();
    bench->world().frame(benchFinger);
    benchFinger.pressed = false;
    app->render(bench->world().drawList());
    return emscripten_get_now() - start;
}
// The last frame drawn again, whole.
EMSCRIPTEN_KEEPALIVE void tr_test_bench_whole() {
    app->redrawWhole();
    app->render(bench->world().drawList());
}
// The browser's analytics over the page's own transport and queue, sent to
// a collector the test runs; its frames are run by the test.
std::unique_ptr<tr::AnalyticsSender> analytics;
EMSCRIPTEN_KEEPALIVE void tr_test_analytics(const char* url) {
    analytics = tr::makeAnalytics(tr::kWebSaveDir, url, true);
    analytics->start("test", false);
    app->useAnalytics(analytics.get());
}
EMSCRIPTEN_KEEPALIVE void tr_test_analytics_event(const char* action) { analytics->event("test", action); }
EMSCRIPTEN_KEEPALIVE void tr_test_analytics_frames(int n) {
    for (int i = 0; i < n; ++i) analytics->frame();
    tr::WebApp::keepQueue();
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
