// The desktop backend, top to bottom:
//
//   Services ..... the fatal message box, web pages, the game's key codes
//   Desktop ...... the window's state; pausing while hidden or unfocused;
//                  fullscreen; choosing the renderer; opening and resizing
//   Input ........ SDL's events into the finger's screen place and the keys
//   Drawing ...... a full redraw, or on the software path only what changed,
//                  and presenting it
//   The loop ..... run(): the game's fixed steps, drawing, idle work, one
//                  sleep to the next step
#include "platform/sdl/app.h"

#include <SDL.h>

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/config.h"
#if TR_WITH_AD_CARD
#include "platform/ad_card.h"
#endif
#include "platform/fatal.h"
#include "platform/frame_clock.h"
#include "platform/headless.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "platform/net/curl_transport.h"
#include "platform/pause_card.h"
#include "platform/save_folder.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/picture_check.h"
#include "platform/sdl/window_manager.h"

namespace tr {
namespace {

SDL_Window* gWindow = nullptr;

// The box stands on its own (no parent window): it lives in a process of
// its own, which must not touch the game's window.
void showFatal(const std::string& message) {
    waitForMessageBox([&] { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Trick Rooms", message.c_str(), nullptr); });
}

// Without a display SDL falls back to a driver that shows nothing, and the
// game would run unseen until killed. A driver asked for by name is the
// user's choice (a test's dummy, a console's kmsdrm).
bool noDisplay() {
#if defined(__unix__) && !defined(__APPLE__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// The window's class (X11) and app id (Wayland) are the launcher's desktop
// id, so docks and task switchers put the launcher's name and icon on it.
// One set from outside is kept.
void nameTheWindows() {
    ::setenv("SDL_VIDEO_X11_WMCLASS", config::kAppId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", config::kAppId, 0);
}

// Our logo on the window, for window managers that show the window's own
// icon; a window without one plays all the same.
constexpr int kIconSide = 128;
void setWindowIcon(SDL_Window* window, const AssetTables& assets) {
    const SpriteId logo = assets.sprite("spr_logo");
    if (logo == kNoSprite || assets.spriteInfo(logo).frames.empty()) return;
    std::string problem;
    SDL_Surface* icon = Canvas::rasterise(assets.spriteInfo(logo).frames.front(), kIconSide, kIconSide, &problem);
    if (!icon) {
        std::fprintf(stderr, "trickrooms: the window has no icon: %s\n", problem.c_str());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

class SdlPages final : public PageOpener {
public:
    void open(std::string_view address) override { SDL_OpenURL(std::string(address).c_str()); }
};

int gameKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return key::kBack;
        case SDLK_SPACE: return key::kSpace;
        default: return 0;
    }
}

// Rasterises the pictures of the rooms that may come next on a thread of its
// own, so that entering a room takes textures ready-made instead of drawing
// its SVGs inside a frame. Textures themselves are made on the main thread.
class Prefetcher {
public:
    Prefetcher() : thread_([this] { work(); }) {}
    ~Prefetcher() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
            todo_.clear();
        }
        cv_.notify_one();
        thread_.join();
        for (Canvas::Raster& r : done_) SDL_FreeSurface(r.surface);
    }
    // Replaces what is still to do.
    void ask(std::vector<Canvas::Raster> jobs) {
        {
            std::lock_guard lock(m_);
            todo_ = std::move(jobs);
        }
        cv_.notify_one();
    }
    // One finished picture, if there is one.
    bool take(Canvas::Raster& out) {
        std::lock_guard lock(m_);
        if (done_.empty()) return false;
        out = done_.back();
        done_.pop_back();
        return true;
    }

private:
    void work() {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return stop_ || !todo_.empty(); });
            if (stop_) return;
            Canvas::Raster job = todo_.back();
            todo_.pop_back();
            lock.unlock();
            std::string problem;
            // A picture that will not draw is reported when it is drawn.
            job.surface = Canvas::rasterise(job.file, job.w, job.h, &problem);
            lock.lock();
            if (job.surface) done_.push_back(job);
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Canvas::Raster> todo_, done_;
    bool stop_ = false;
    std::thread thread_;
};

// The processors this process may run on (a launcher may pin it to a few).
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Rasterises what the sprites still need on several threads at once, the
// calling one among them, and gives the pictures to the canvas. A picture
// that will not draw is left to be reported when it is drawn.
void rasteriseAtOnce(Canvas& canvas, std::vector<SpriteId> sprites) {
    std::sort(sprites.begin(), sprites.end());
    sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
    std::vector<Canvas::Raster> jobs;
    for (SpriteId s : sprites) canvas.missing(s, jobs);
    // The largest first: the last picture started decides when all are done.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Canvas::Raster& a, const Canvas::Raster& b) {
        return static_cast<long>(a.w) * a.h > static_cast<long>(b.w) * b.h;
    });
    const unsigned threads = std::min<unsigned>(usableCores(), static_cast<unsigned>(jobs.size()));
    if (threads <= 1) return;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j; (j = next++) < jobs.size();) {
            std::string problem;
            jobs[j].surface = Canvas::rasterise(jobs[j].file, jobs[j].w, jobs[j].h, &problem);
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    for (Canvas::Raster& r : jobs) canvas.adopt(r);
}

class Desktop {
public:
    explicit Desktop(const DesktopGame& game) : game_(game) {}
    int run();

private:
    void openWindow();
    void resized();
    void handle(const SDL_Event& e);
    // Window point (in window coordinates) to the place on the view, in view
    // units; the frame turns it into room units through its own view.
    std::optional<Vec2> toView(double wx, double wy, bool clamp) const;
    void render();
    void present();
    void toggleFullscreen();
    // Runs no frames and holds every sound while the window is minimised,
    // hidden or without the focus; takes up exactly where it was.
    void setHidden(bool hidden) { hidden_ = hidden, updatePause(); }
    void setUnfocused(bool unfocused) { unfocused_ = unfocused, updatePause(); }
    void updatePause();
    // The interstitial card, where this edition has one.
#if TR_WITH_AD_CARD
    AdCard* card() { return card_.get(); }
    void drawCard() { card_->draw(overlay_); }
    // The card's pictures are made behind the play, after the rooms ahead
    // (the prefetcher takes its jobs from the back), and kept through every
    // room: the card shows only minutes in, and must not wait on its pictures
    // then, nor hold the first frame back now.
    void cardPictures(std::vector<SpriteId>& keep, std::vector<Canvas::Raster>& jobs) {
        std::vector<Canvas::Raster> card;
        for (int i = 0; i < AdCard::kSprites; ++i) {
            keep.push_back(card_->sprites()[i]);
            canvas_->missing(card_->sprites()[i], card);
        }
        jobs.insert(jobs.begin(), card.begin(), card.end());
    }
    void cardPicturesTaken() {
        if (cardArt_) return;
        std::vector<SpriteId> keep;
        std::vector<Canvas::Raster> still;
        cardPictures(keep, still);
        if (still.empty()) cardArt_ = true, card_->artLoaded();
    }
    std::unique_ptr<AdCard> card_;
    bool cardArt_ = false;
#else
    AdCard* card() { return nullptr; }
    void drawCard() {}
    void cardPictures(std::vector<SpriteId>&, std::vector<Canvas::Raster>&) {}
    void cardPicturesTaken() {}
#endif

    const DesktopGame& game_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<SdlAudio> audio_;
    SdlPages pages_;
    HeadlessAds noAds_{false};
    std::unique_ptr<AnalyticsSender> analytics_;
    EventLog log_;
    std::unique_ptr<World> world_;
    InputQueue input_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool quit_ = false;
    SDL_Texture* lowRes_ = nullptr;
    int outW_ = 800, outH_ = 1280;
    DrawList overlay_;
    // What the window shows. A frame equal to it is not drawn again: a still
    // room costs almost nothing, where a software renderer would fill every
    // pixel 60 times a second.
    DrawList shown_, shownOverlay_;
    bool stale_ = true;
    bool software_ = false;  // SDL's software renderer on the window's framebuffer
    // The software path's redraw of what changed: the boxes of the frame on
    // screen and of the next, the damage between them, and its rectangles.
    bool partial_ = false;
    std::vector<Canvas::ItemBox> shownBoxes_, nextBoxes_;
    Damage damage_;
    std::vector<SDL_Rect> presentRects_;
    Prefetcher prefetch_;
    // The pictures each room has shown this session, its rules' own among
    // them (a grade's badge, a puff of smoke): they come with the room the
    // next time it lies ahead, rather than in its first frame.
    void noteShown(const DrawList& list) {
        for (const DrawList::Item& item : list.items())
            if (item.kind == DrawList::Kind::Sprite)
                if (const SpriteId s = list.spriteAt(item.index).sprite; s != kNoSprite)
                    shownHere_[static_cast<std::size_t>(s)] = true;
    }
    void leaveRoom() {
        if (!hereName_.empty()) {
            std::vector<SpriteId>& shown = shownIn_[hereName_];
            for (std::size_t s = 0; s < shownHere_.size(); ++s)
                if (shownHere_[s] && std::find(shown.begin(), shown.end(), static_cast<SpriteId>(s)) == shown.end())
                    shown.push_back(static_cast<SpriteId>(s));
        }
        std::fill(shownHere_.begin(), shownHere_.end(), false);
    }
    std::unordered_map<std::string, std::vector<SpriteId>> shownIn_;
    std::vector<bool> shownHere_;
    std::string hereName_;
    bool firstShown_ = false;
    std::vector<Canvas::Raster> aheadAtLaunch_;
    bool hidden_ = false, unfocused_ = false, paused_ = false;
    bool resumed_ = false;  // the clock starts afresh on the next loop
    SDL_Rect windowed_{0, 0, 0, 0};  // the window's place before fullscreen
    bool screenSized_ = false;       // fullscreen as a borderless window (no window manager)
};

void Desktop::updatePause() {
    const bool pause = hidden_ || unfocused_;
    // A window in sight but without the focus says why nothing moves; the
    // frame loop draws its own overlay again once it runs.
    if (pause) {
        overlay_.clear();
        drawCard();
        if (!hidden_ && canvas_) drawPauseCard(game_.assets(), overlay_);
        stale_ = true;
    }
    if (pause == paused_) return;
    paused_ = pause;
    if (audio_) audio_->pause(pause);
    stale_ = true;
    if (pause) {
        // A button held as the focus went stays held: its release, when the
        // window has the focus again, is the player's own.
    } else {
        resumed_ = true;
        // A mouse button let go while another window had the focus: the
        // finger is lifted where it was.
        if (fingerDown_ && finger_ == -1 && (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0)
            input_.up(), fingerDown_ = false;
    }
    if (game_.onPause) game_.onPause(pause);
}

void Desktop::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full && !screenSized_) {
        SDL_GetWindowPosition(gWindow, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(gWindow, &windowed_.w, &windowed_.h);
        SDL_Rect screen{0, 0, 0, 0};
        if (windowManagerRuns(gWindow) ||
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(gWindow)), &screen) != 0) {
            SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowBordered(gWindow, SDL_FALSE);
            SDL_SetWindowPosition(gWindow, screen.x, screen.y);
            SDL_SetWindowSize(gWindow, screen.w, screen.h);
            screenSized_ = true;
        }
    } else {
        if (screenSized_) SDL_SetWindowBordered(gWindow, SDL_TRUE), screenSized_ = false;
        else SDL_SetWindowFullscreen(gWindow, 0);
        if (windowed_.w > 0) {
            SDL_SetWindowSize(gWindow, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(gWindow, windowed_.x, windowed_.y);
        }
    }
    resized();
}

// A "GPU" that is a rasteriser on the processor draws every pixel through a
// shader; SDL's own software renderer, straight onto the window's shared
// framebuffer, does the same work several times cheaper, and lets a frame
// redraw and present only what changed.
bool rasterisesInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    const std::string_view name = info.name;
    if (name == "software") return true;
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* device = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!device) return false;
    const std::string_view d = reinterpret_cast<const char*>(device);
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (d.find(soft) != std::string_view::npos) return true;
    return false;
}

// Without a device node of a GPU (Linux), GL can only be a rasteriser on the
// processor: no need to start one to ask it its name.
bool noGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
        if (std::filesystem::exists(node, ec)) return false;
    return true;
#else
    return false;
#endif
}

SDL_Renderer* chooseRenderer(SDL_Window* window, const std::string& path) {
    SDL_Renderer* r = nullptr;
    const bool software = path == "software" || (path.empty() && noGpuDevice());
    if (!software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && (path == "accelerated" || !rasterisesInSoftware(r))) return r;
    if (r) SDL_DestroyRenderer(r);
    // The window's own framebuffer, not a texture of a software GL drawn again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void Desktop::openWindow() {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The first window fits the screen in the view's exact portrait shape:
    // a whole number of 5 by 8 steps, so no row of letterbox is left over.
    const int steps = std::max(1, std::min(static_cast<int>(usable.h * 0.92) / 8, static_cast<int>(usable.w * 0.92) / 5));
    const int w = steps * 5, h = steps * 8;
    gWindow = SDL_CreateWindow("Trick Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!gWindow) fatal(std::string("cannot open a window: ") + SDL_GetError());
    // The smallest window at which the smallest texts still read.
    SDL_SetWindowMinimumSize(gWindow, kMinWindowWidth, kMinWindowHeight);
    renderer_ = chooseRenderer(gWindow, game_.renderPath);
    if (!renderer_) fatal(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = info.name && std::string_view(info.name) == "software";
}

void Desktop::resized() {
    stale_ = true;
    // Without a window manager nothing holds the window to its smallest
    // size; it is held here.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(gWindow, &ww, &wh);
    const bool full = screenSized_ || (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full && ww > 0 && wh > 0 && (ww < kMinWindowWidth || wh < kMinWindowHeight))
        SDL_SetWindowSize(gWindow, std::max(ww, kMinWindowWidth), std::max(wh, kMinWindowHeight));
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    const double f = world_ ? world_->surfaceFraction : 1;
    if (lowRes_) SDL_DestroyTexture(lowRes_), lowRes_ = nullptr;
    if (f < 1) {
        // A slow device draws into a smaller surface, scaled up on present.
        const int w = std::max(1, static_cast<int>(outW_ * f)), h = std::max(1, static_cast<int>(outH_ * f));
        lowRes_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        canvas_->setOutputSize(w, h);
    } else {
        canvas_->setOutputSize(outW_, outH_);
    }
    if (world_) {
        world_->portWidth = canvas_->viewport().w / f;
        world_->portHeight = canvas_->viewport().h / f;
    }
}

std::optional<Vec2> Desktop::toView(double wx, double wy, bool clamp) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(gWindow, &ww, &wh);
    // Output pixels can differ from window points on high-density screens.
    double px = wx * outW_ / ww, py = wy * outH_ / wh;
    const double f = lowRes_ ? world_->surfaceFraction : 1;
    px *= f;
    py *= f;
    const SDL_Rect vp = canvas_->viewport();
    if (clamp) {
        px = std::clamp(px, static_cast<double>(vp.x), static_cast<double>(vp.x + vp.w - 1));
        py = std::clamp(py, static_cast<double>(vp.y), static_cast<double>(vp.y + vp.h - 1));
    }
    double vx = 0, vy = 0;
    if (!canvas_->toView(px, py, vx, vy)) return std::nullopt;
    return Vec2{vx, vy};
}

void Desktop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_LOWMEMORY: canvas_->forgetTexts(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
                case SDL_WINDOWEVENT_EXPOSED: stale_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: setHidden(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: setHidden(false); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: setUnfocused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setUnfocused(false); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) {
                if (!e.key.repeat) toggleFullscreen();
                break;
            }
            if (const int k = gameKey(e.key.keysym.sym); k && !e.key.repeat) input_.keyDown(k);
            break;
        }
        case SDL_KEYUP:
            if (const int k = gameKey(e.key.keysym.sym)) input_.keyUp(k);
            break;
        // Mouse and touch are the one finger; SDL's mouse copies of touches
        // are dropped so a touch never counts twice.
        case SDL_MOUSEBUTTONDOWN:
            if (paused_) {
                // No touch reaches a paused game; a click on it takes the
                // focus back, even where no window manager gives it.
                if (!hidden_) SDL_RaiseWindow(gWindow), SDL_SetWindowInputFocus(gWindow);
                break;
            }
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            if (auto p = toView(e.button.x, e.button.y, false)) input_.down(*p), fingerDown_ = true, finger_ = -1;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !fingerDown_ || finger_ != -1) break;
            if (auto p = toView(e.motion.x, e.motion.y, true)) input_.move(*p);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !fingerDown_ ||
                finger_ != -1)
                break;
            if (auto p = toView(e.button.x, e.button.y, true)) input_.move(*p);
            input_.up();
            fingerDown_ = false;
            break;
        case SDL_FINGERDOWN: {
            if (fingerDown_ || paused_) break;  // one finger plays
            int ww = 1, wh = 1;
            SDL_GetWindowSize(gWindow, &ww, &wh);
            if (auto p = toView(double{e.tfinger.x} * ww, double{e.tfinger.y} * wh, false))
                input_.down(*p), fingerDown_ = true, finger_ = e.tfinger.fingerId;
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!fingerDown_ || finger_ != e.tfinger.fingerId) break;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(gWindow, &ww, &wh);
            if (auto p = toView(double{e.tfinger.x} * ww, double{e.tfinger.y} * wh, true)) input_.move(*p);
            if (e.type == SDL_FINGERUP) input_.up(), fingerDown_ = false;
            break;
        }
        default: break;
    }
}

void Desktop::present() {
    if (!partial_) {
        SDL_RenderPresent(renderer_);
    } else if (!damage_.empty()) {
        SDL_RenderFlush(renderer_);
        presentRects_.clear();
        const SDL_Rect vp = canvas_->viewport();
        // Only what lies on the window: the display refuses the rest.
        for (const PixelRect& d : damage_.rects())
            if (const PixelRect r = d.clip({vp.x, vp.y, vp.w, vp.h}); !r.empty()) presentRects_.push_back({r.x, r.y, r.w, r.h});
        if (!presentRects_.empty())
            SDL_UpdateWindowSurfaceRects(gWindow, presentRects_.data(), static_cast<int>(presentRects_.size()));
    }
    if (software_) std::swap(shownBoxes_, nextBoxes_);
}

void Desktop::render() {
    const DrawList& next = world_->drawList();
    // The window's surface changes with its size.
    canvas_->drawInto(software_ && !lowRes_ ? SDL_GetWindowSurface(gWindow) : nullptr);
    // On the software path a frame redraws only what changed and presents
    // only that; a new size, the ad card, a lowered resolution or the start-up
    // probe (which times a whole drawing) redraw all.
    partial_ = false;
    if (software_ && !lowRes_ && !stale_ && !game_.redrawEveryFrame && !world_->measuring && overlay_.items().empty() &&
        shownOverlay_.items().empty()) {
        canvas_->bounds(next, nextBoxes_);
        partial_ = canvas_->redrawChanges(shown_, shownBoxes_, next, nextBoxes_, damage_) == Canvas::Redrawn::Damage;
        return;
    }
    if (software_) canvas_->bounds(next, nextBoxes_);
    if (lowRes_) SDL_SetRenderTarget(renderer_, lowRes_);
    canvas_->render(next, &overlay_);
    if (lowRes_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, lowRes_, nullptr, nullptr);
    }
}

int Desktop::run() {
    if (noDisplay()) {
        std::fprintf(stderr,
                     "trickrooms: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start it from a desktop session, or name a video driver in SDL_VIDEODRIVER\n");
        return 1;
    }
    nameTheWindows();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL's box needs no SDL_Init: a fault in the game's data, read below
    // while SDL starts, is shown as one found later would be.
    setFatalHandler(showFatal);
    char* base = SDL_GetBasePath();
    const std::filesystem::path programDir = base ? base : ".";
    SDL_free(base);
    // The game's data is read while SDL connects to the display and opens
    // its devices, which is mostly waiting: the two overlap even on one core.
    std::optional<std::string> loadProblem;
    std::exception_ptr loadThrew;
    std::thread loading([&] {
        try {
            loadProblem = game_.load(programDir);
        } catch (...) {
            loadThrew = std::current_exception();
        }
    });
    const bool sdlUp = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    const std::string sdlProblem = sdlUp ? "" : SDL_GetError();
    loading.join();
    if (!sdlUp) {
        std::fprintf(stderr, "trickrooms: SDL could not start: %s\n", sdlProblem.c_str());
        return 1;
    }
    if (TTF_Init() != 0) fatal(std::string("the font library could not start: ") + TTF_GetError());
    if (loadThrew) std::rethrow_exception(loadThrew);
    if (loadProblem) fatal(*loadProblem);
    const AssetTables& assets = game_.assets();
    // Every picture drawn once, off the main thread, from the first frame
    // shown on: one that draws nothing stops the game during the splash,
    // before any room of play, and the first frame waits for none of it.
    std::unique_ptr<PictureCheck> pictures;

    openWindow();
    canvas_ = std::make_unique<Canvas>(renderer_, assets);
    audio_ = std::make_unique<SdlAudio>(assets);
    // Without a folder of its own the game plays on without saving, as it
    // does when the folder cannot be written: never into wherever it was
    // started from.
    char* pref = SDL_GetPrefPath("", "trickrooms");
    const std::filesystem::path saveDir = pref ? std::filesystem::path(pref) : std::filesystem::path();
    if (!pref) std::fprintf(stderr, "trickrooms: no folder to save in (%s); playing on without saving\n", SDL_GetError());
    SDL_free(pref);
    // Older versions saved one folder deeper, in trickrooms/trickrooms.
    if (!saveDir.empty())
        for (const std::string& note : moveOldSaves(saveDir / "trickrooms", saveDir))
            std::fprintf(stderr, "trickrooms: %s\n", note.c_str());
    // A save made in a frame is written behind it: a busy disk takes longer
    // over its flushes than a frame lasts.
    writeIniBehind(true);
    analytics_ = makeAnalytics(saveDir);
    AdService* ads = &noAds_;
#if TR_WITH_AD_CARD
    card_ = std::make_unique<AdCard>(assets, pages_, *audio_, config::kAdIntervalSeconds * 60L);
    ads = card_.get();
#endif
    world_ = game_.makeWorld({audio_.get(), ads, analytics_.get(), &pages_}, log_);
    world_->edition = config::kFreeEdition;
    world_->saveDir = saveDir;
    shownHere_.assign(assets.spriteCount(), false);
    world_->onRoomEntered = [this](const World& w) {
        leaveRoom();
        hereName_ = w.roomName();
        // Each room's pictures and sounds load as it is entered, not all up
        // front: rasterised on every core this process may use, then taken in.
        std::vector<SpriteId> here;
        for (std::uint32_t s : w.creationOrder()) here.push_back(const_cast<World&>(w).slot(s).sprite);
        rasteriseAtOnce(*canvas_, here);
        for (SpriteId s : here) canvas_->preload(s);
        // The rooms that may come next are rasterised meanwhile, so that
        // entering them draws at once; at launch only once the first frame
        // is on screen, so that they do not hold the first room back.
        std::vector<SpriteId> ahead;
        for (const std::string& room : w.roomsAhead()) {
            world_->spritesOf(room, ahead);
            if (auto seen = shownIn_.find(room); seen != shownIn_.end())
                ahead.insert(ahead.end(), seen->second.begin(), seen->second.end());
        }
        std::vector<Canvas::Raster> jobs;
        for (SpriteId s : ahead) canvas_->missing(s, jobs);
        cardPictures(ahead, jobs);
        if (firstShown_) prefetch_.ask(std::move(jobs));
        else aheadAtLaunch_ = std::move(jobs);
        // What neither this room nor those ahead show goes.
        for (std::uint32_t s : w.creationOrder()) ahead.push_back(const_cast<World&>(w).slot(s).sprite);
        canvas_->release(ahead);
    };
    resized();
    world_->enterRoom(game_.firstRoom.empty() ? world_->roomOrder().front() : game_.firstRoom);

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(freq); };
    FrameClock clock;
    clock.start(seconds());
    const FrameParts parts{world_.get(), card(), analytics_.get(), game_.beforeStep};
    double lastFraction = world_->surfaceFraction;
    while (!quit_ && !world_->ended()) {
        SDL_Event e;
        if (pictures && pictures->ready()) {
            if (auto bad = pictures->result()) fatal(bad->message);
            pictures.reset();
        }
        if (paused_) {
            // Nothing runs until the window is back; a window still in sight
            // but without the focus keeps showing its frame, drawn again
            // when uncovered or resized.
            if (SDL_WaitEventTimeout(&e, 100)) handle(e);
            if (paused_ && stale_ && !hidden_) {
                render();
                present();
                stale_ = false;
            }
            if (paused_ && game_.whilePaused && !game_.whilePaused(*world_)) break;
            continue;
        }
        while (SDL_PollEvent(&e)) handle(e);
        if (paused_) continue;
        if (resumed_) resumed_ = false, clock.resume(seconds());
        // The size the renderer draws at can change without an event (a
        // fullscreen switch that the window system made differently).
        if (int w = 0, h = 0; SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && (w != outW_ || h != outH_))
            resized();
        const Uint64 workStart = SDL_GetPerformanceCounter();
        const bool ran = runDueFrames(clock, seconds(), parts, input_) > 0;
        if (world_->surfaceFraction != lastFraction) lastFraction = world_->surfaceFraction, resized();
        if (ran) {
            overlay_.clear();
            drawCard();
            const bool draw = stale_ || game_.redrawEveryFrame || world_->measuring || !(world_->drawList() == shown_) ||
                              !(overlay_ == shownOverlay_);
            if (draw) render();
            // SDL queues drawing until the present; the probe's frames are
            // drawn out here, so their time is the drawing's, not the queueing's.
            if (draw && world_->measuring) SDL_RenderFlush(renderer_);
            const double work = static_cast<double>(SDL_GetPerformanceCounter() - workStart) / static_cast<double>(freq);
            // What the device could render if nothing held it back.
            world_->measuredFps = std::min(100000.0, 1.0 / std::max(work, 1e-5));
            if (draw) {
                present();
                if (!firstShown_) {
                    // What the first frame did not need waits for it.
                    firstShown_ = true;
                    prefetch_.ask(std::move(aheadAtLaunch_));
                    setWindowIcon(gWindow, assets);
                    pictures = std::make_unique<PictureCheck>(assets);
                }
                shown_ = world_->drawList();
                noteShown(shown_);
                shownOverlay_ = overlay_;
                stale_ = false;
            }
            if (game_.afterFrame && !game_.afterFrame(*world_)) break;
        } else if (Canvas::Raster r; prefetch_.take(r)) {
            // Idle: take in what the prefetcher has made, a texture at a time.
            canvas_->adopt(r);
            cardPicturesTaken();
        } else {
            // Nothing to do until the next step: one sleep to it, which any
            // input cuts short. Rounded up to whole milliseconds, so the step
            // is due on waking rather than a spin away.
            const int ms = static_cast<int>(std::ceil((clock.nextDue() - seconds()) * 1000));
            if (ms > 0 && SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
    }
    analytics_->quit();
    world_.reset();
    writeIniBehind(false);
    canvas_.reset();
    audio_.reset();
    if (lowRes_) SDL_DestroyTexture(lowRes_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(gWindow);
    TTF_Quit();
    SDL_Quit();
    return 0;
}

}  // namespace

int runDesktop(const DesktopGame& game) { return Desktop(game).run(); }

}  // namespace tr
