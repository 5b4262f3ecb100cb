// Index:
//   Page services .. the save file's store, web pages, fatal problems
//   The loop ....... animation frames to fixed game frames, pausing when hidden
//   Input .......... canvas pixels to room units, one finger
//   Page entries ... what the page's listeners and tests call
#include "platform/web/app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>


#include "platform/config.h"
#include "platform/fatal.h"
#include "platform/ini.h"
#include "platform/value.h"
#include "platform/web/fetch_transport.h"

namespace tr {
namespace {

// ---- Page services ------------------------------------------------------------

EM_JS(void, js_init, (const char* queue), { TR.init(UTF8ToString(queue)); });
EM_JS(int, js_out_width, (), { return TR.outW; });
EM_JS(int, js_out_height, (), { return TR.outH; });
EM_JS(void, js_set_fraction, (double f), { TR.setFraction(f); });
EM_JS(void, js_open_page, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, js_fail, (const char* message), { TR.fail(UTF8ToString(message)); });
EM_JS(void, js_keep_queue, (const char* path), { TR.keepQueue(UTF8ToString(path)); });
EM_JS(void, js_room_entered, (const char* name), { TR.roomEntered(UTF8ToString(name)); });
EM_JS(void, js_started, (), {
    performance.mark('game-started');
    if (Module['onGameStarted']) Module['onGameStarted']();
});
// The document, or -1 when there is none; the bytes are copied into `out`
// once its size is known (first call with out = 0).
EM_JS(int, js_store_read, (const char* key, char* out), {
    var b = TR.storeRead(UTF8ToString(key));
    if (b === null) return -1;
    if (out) HEAPU8.set(b, out);
    return b.length;
});
EM_JS(int, js_store_write, (const char* key, const char* text, int len), {
    return TR.storeWrite(UTF8ToString(key), text, len);
});

// The save file in the browser's localStorage, one item a document. Setting
// an item replaces it whole or, when the storage is full or forbidden,
// leaves it as it was: the file's all-or-nothing rename, kept.
class LocalStore final : public IniStore {
public:
    bool owns(const std::filesystem::path& file) const override { return file.parent_path() == kWebSaveDir; }
    std::string read(const std::filesystem::path& file) const override {
        const std::string k = key(file);
        const int n = js_store_read(k.c_str(), nullptr);
        if (n <= 0) return {};
        std::string text(static_cast<std::size_t>(n), '\0');
        js_store_read(k.c_str(), text.data());
        return text;
    }
    bool replace(const std::filesystem::path& file, std::string_view text) override {
        return js_store_write(key(file).c_str(), text.data(), static_cast<int>(text.size())) == 1;
    }

private:
    static std::string key(const std::filesystem::path& file) { return "trickrooms/" + file.filename().string(); }
};

LocalStore gStore;

void showFatal(const std::string& message) { js_fail(message.c_str()); }

WebApp* gApp = nullptr;

}  // namespace

std::map<std::filesystem::path, double> stagedLengths(const std::filesystem::path& list,
                                                      const std::filesystem::path& root) {
    std::map<std::filesystem::path, double> out;
    std::ifstream in(list);
    std::string file;
    double seconds = 0;
    while (in >> file >> seconds) out.emplace(root / file, seconds);
    return out;
}

// Pages open in a new tab. The game asks in the frame after the finger was
// lifted, still inside the browser's allowance for a tap's pop-up.
class WebApp::Pages final : public PageOpener {
public:
    void open(std::string_view address) override { js_open_page(std::string(address).c_str()); }
};

WebApp::WebApp(const WebGame& game) : game_(game) {
    gApp = this;
    setFatalHandler(showFatal);
    setIniStore(&gStore);
    js_init(kWebQueueFile);
    if (auto problem = game_.load("/assets")) fatal(*problem);
    const AssetTables& assets = game_.assets();
    canvas_ = std::make_unique<WebCanvas>(assets);
    audio_ = std::make_unique<WebAudio>(assets);
    pages_ = std::make_unique<Pages>();
    canvas_->load();
    syncSize();
}

WebApp::~WebApp() {
    setIniStore(nullptr);
    gApp = nullptr;
}

void WebApp::attach(World* w) {
    world_ = w;
    stale_ = true;
    if (!w) return;
    // Each room's pictures are rasterised as it is entered, as on the desktop.
    w->onRoomEntered = [this](const World& room) {
        syncSize();
        if (own_ && &room == own_.get()) js_room_entered(room.roomName().c_str());
        for (std::uint32_t s : room.creationOrder()) canvas_->preload(const_cast<World&>(room).slot(s).sprite);
    };
}

// ---- The loop -------------------------------------------------------------------

void WebApp::run() {
    ownAnalytics_ = makeAnalytics(kWebSaveDir);
    analytics_ = ownAnalytics_.get();
    AdService* ads = &noAds_;
#if TR_WITH_AD_CARD
    card_ = std::make_unique<AdCard>(assets(), *pages_, *audio_, config::kAdIntervalSeconds * 60L);
    for (int i = 0; i < AdCard::kSprites; ++i) cardArt_.push_back(card_->sprites()[i]);
    ads = card_.get();
#endif
    own_ = game_.makeWorld({audio_.get(), ads, analytics_, pages_.get()}, log_);
    attach(own_.get());
    world_->edition = config::kFreeEdition;
    world_->saveDir = kWebSaveDir;
    log_.enable(EM_ASM_INT({ return new URLSearchParams(location.search).has('events') ? 1 : 0; }) != 0);
    emscripten_set_main_loop_arg([](void* app) { static_cast<WebApp*>(app)->tick(); }, this, 0, 0);
}

void WebApp::syncSize() {
    const int w = js_out_width(), h = js_out_height();
    canvas_->setOutputSize(w, h);
    if (world_) {
        world_->portWidth = canvas_->viewport().w / fraction_;
        world_->portHeight = canvas_->viewport().h / fraction_;
    }
}

void WebApp::render(const DrawList& list, const DrawList* overlay) {
    if (world_ && world_->surfaceFraction != fraction_) {
        // A slow device draws into a smaller surface that the page stretches.
        fraction_ = world_->surfaceFraction;
        js_set_fraction(fraction_);
        stale_ = true;
    }
    syncSize();
    // The start-up probe's frames are drawn whole: redrawn only where they
    // changed they would time next to nothing, and a slow phone would pass
    // for a fast one.
    if (world_ && world_->measuring) canvas_->invalidate();
    canvas_->render(list, overlay);
}

void WebApp::tick() {
    canvas_->pump();
    if (!canvas_->ready()) return;
    const double now = emscripten_get_now() / 1000;
    if (!entered_) {
        entered_ = true;
        world_->enterRoom(world_->roomOrder().front());
    }
    if (!started_) {
        // The first room's frames start once its pictures are in.
        for (std::uint32_t s : world_->creationOrder()) canvas_->preload(world_->slot(s).sprite);
        for (std::uint32_t s : world_->creationOrder())
            if (!canvas_->loaded(world_->slot(s).sprite)) return;
        started_ = true;
        for (std::uint32_t s : world_->creationOrder()) canvas_->preload(world_->slot(s).sprite);
        for (SpriteId s : cardArt_) canvas_->preload(s);
        // Sounds decode behind the first rooms, one after another: decoding
        // them all up front held the first picture back by a third of a
        // second, and nothing sounds before the first touch anyway.
        audio_->load();
        clock_.start(now);
        js_started();
    }
    if (paused_ || world_->ended()) {
        clock_.resume(now);
        return;
    }
    const double workStart = emscripten_get_now();
#if TR_WITH_AD_CARD
    AdCard* card = card_.get();
#else
    AdCard* card = nullptr;
#endif
    const bool ran = runDueFrames(clock_, now, {world_, card, analytics_, {}}, input_) > 0;
    // A failed batch writes the queue: the page's storage has it within a
    // second, in case the tab is killed before it is hidden.
    if (ran && ++sinceKept_ >= 60) sinceKept_ = 0, keepQueue();
#if TR_WITH_AD_CARD
    // The card may show once its pictures are in.
    if (!cardReady_ && std::all_of(cardArt_.begin(), cardArt_.end(), [this](SpriteId s) { return canvas_->loaded(s); }))
        cardReady_ = true, card_->artLoaded();
#endif
    if (!ran) return;
    overlay_.clear();
#if TR_WITH_AD_CARD
    card_->draw(overlay_);
#endif
    // The start-up probe times real drawing: its frames are all drawn. (The
    // canvas has no flush short of reading pixels back, which would send it
    // to the slow path for good, so the time is that of issuing the drawing.)
    const bool draw = stale_ || world_->measuring || canvas_->missing() || !(world_->drawList() == shown_) ||
                      !(overlay_ == shownOverlay_);
    if (draw) render(world_->drawList(), &overlay_);
    const double work = (emscripten_get_now() - workStart) / 1000;
    // What the device could render if nothing held it back.
    world_->measuredFps = std::min(100000.0, 1.0 / std::max(work, 1e-5));
    if (draw) {
        shown_ = world_->drawList();
        shownOverlay_ = overlay_;
        stale_ = false;
    }
    if (world_->ended()) {
        leaving();
        emscripten_cancel_main_loop();
        EM_ASM({
            TR.gameEnded();
            if (Module['onGameEnded']) Module['onGameEnded']();
        });
    }
}

void WebApp::resized() {
    syncSize();
    stale_ = true;
    // Resizing cleared the canvas: what was on it is drawn again now, as a
    // still room would otherwise stay blank until something in it changed.
    if (!started_) return;
    render(shown_, &shownOverlay_);
    stale_ = false;
}

// Hidden, a phone's tab may be killed without another word: what analytics
// hold goes out by beacon now, and what stays is in the page's storage.
void WebApp::leaving() {
    if (!analytics_) return;
    analytics_->quit();
    keepQueue();
}

void WebApp::keepQueue() { js_keep_queue(kWebQueueFile); }

void WebApp::visible(bool shown) {
    // Hidden or held sideways, the game stands still (and so does its sound),
    // as the desktop's does without the focus. A finger held as the page went
    // stays held; one lifted meanwhile is lifted where it was once it is back.
    paused_ = !shown;
    if (shown && liftedWhilePaused_) give({InputQueue::Type::Up, {}});
    liftedWhilePaused_ = false;
    clock_.resume(emscripten_get_now() / 1000);
    stale_ = true;
}

// ---- Input ----------------------------------------------------------------------
// The finger is a place on the view, in view units: the frame turns it into
// room units through its own view.

std::optional<Vec2> WebApp::toView(double px, double py, bool clamp) const {
    const WebCanvas::Port vp = canvas_->viewport();
    if (clamp) {
        px = std::clamp(px, vp.x, vp.x + vp.w - 1);
        py = std::clamp(py, vp.y, vp.y + vp.h - 1);
    }
    double vx = 0, vy = 0;
    if (!canvas_->toView(px, py, vx, vy)) return std::nullopt;
    return Vec2{vx, vy};
}

Vec2 WebApp::toPixels(Vec2 view) const {
    const WebCanvas::Port vp = canvas_->viewport();
    return {vp.x + view.x * canvas_->scale(), vp.y + view.y * canvas_->scale()};
}

void WebApp::pointer(int type, double px, double py) {
    if (paused_) {
        // No touch reaches a paused game; only the held finger's lift is kept.
        if (type == kUp && fingerDown_) fingerDown_ = false, liftedWhilePaused_ = true;
        return;
    }
    switch (type) {
        case kDown:
            // A finger put down on a letterbox bar is not in the game.
            if (fingerDown_) break;
            if (auto p = toView(px, py, false)) give({InputQueue::Type::Down, *p}), fingerDown_ = true;
            break;
        case kMove:
            if (!fingerDown_) break;
            if (auto p = toView(px, py, true)) give({InputQueue::Type::Move, *p});
            break;
        case kUp:
            if (!fingerDown_) break;
            if (auto p = toView(px, py, true)) give({InputQueue::Type::Move, *p});
            give({InputQueue::Type::Up, {}});
            fingerDown_ = false;
            break;
        default: break;
    }
}

void WebApp::key(int code, bool down) {
    if (paused_ && down) return;
    if (down) give({InputQueue::Type::KeyDown, {}, code});
    else give({InputQueue::Type::KeyUp, {}, code});
}

}  // namespace tr

// ---- Page entries -------------------------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void tr_web_pointer(int type, double px, double py) {
    if (tr::gApp) tr::gApp->pointer(type, px, py);
}
EMSCRIPTEN_KEEPALIVE void tr_web_key(int code, int down) {
    if (tr::gApp) tr::gApp->key(code, down != 0);
}
EMSCRIPTEN_KEEPALIVE void tr_web_visibility(int shown) {
    if (tr::gApp) tr::gApp->visible(shown != 0);
}
EMSCRIPTEN_KEEPALIVE void tr_web_resize() {
    if (tr::gApp) tr::gApp->resized();
}
EMSCRIPTEN_KEEPALIVE void tr_web_pagehide() {
    if (tr::gApp) tr::gApp->pageHidden();
}

// What a test or a curious developer reads from the console: the room, where
// an entity stands on the page, what the game asked of the world (with
// ?events in the address) and the texts of the last frame.
EMSCRIPTEN_KEEPALIVE const char* tr_web_room() {
    static std::string room;
    room = tr::gApp && tr::gApp->world() ? tr::gApp->world()->roomName() : "";
    return room.c_str();
}
// Canvas pixels of the Nth entity of a kind, "X Y", or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* tr_web_where(const char* kind, int n) {
    static std::string out;
    out.clear();
    tr::World* w = tr::gApp ? tr::gApp->world() : nullptr;
    if (!w) return out.c_str();
    const tr::KindId k = w->kinds().find(kind);
    if (k < 0) return out.c_str();
    if (const tr::Entity* e = w->nth(k, n)) {
        const tr::Vec2 p = tr::gApp->toPixels({e->x - w->view.x, e->y - w->view.y});
        out = tr::formatNumber(p.x) + " " + tr::formatNumber(p.y);
    }
    return out.c_str();
}
// Canvas pixels of a point of the view, "X Y".
EMSCRIPTEN_KEEPALIVE const char* tr_web_at(double vx, double vy) {
    static std::string out;
    out.clear();
    if (!tr::gApp) return out.c_str();
    const tr::Vec2 p = tr::gApp->toPixels({vx, vy});
    out = tr::formatNumber(p.x) + " " + tr::formatNumber(p.y);
    return out.c_str();
}
// Frames the game has run: it stands still while the page is hidden.
EMSCRIPTEN_KEEPALIVE double tr_web_frames() {
    tr::World* w = tr::gApp ? tr::gApp->world() : nullptr;
    return w ? static_cast<double>(w->frameCount()) : 0;
}
// Whether our interstitial card covers the game.
EMSCRIPTEN_KEEPALIVE int tr_web_card() { return tr::gApp && tr::gApp->cardShowing() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* tr_web_events() {
    static std::string out;
    out.clear();
    if (!tr::gApp) return out.c_str();
    for (const std::string& l : tr::gApp->log().take()) out += l + "\n";
    return out.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* tr_web_texts() {
    static std::string out;
    out.clear();
    tr::World* w = tr::gApp ? tr::gApp->world() : nullptr;
    if (!w) return out.c_str();
    const tr::DrawList& d = w->drawList();
    for (const tr::DrawList::Item& item : d.items()) {
        if (item.kind != tr::DrawList::Kind::Text) continue;
        const tr::TextCmd& t = d.textAt(item.index);
        out += "text " + tr::formatNumber(t.x) + " " + tr::formatNumber(t.y) + " \"" + std::string(d.chars(t)) + "\"\n";
    }
    return out.c_str();
}

}  // extern "C"
