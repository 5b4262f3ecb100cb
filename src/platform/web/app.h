// The browser backend: the game on the page's canvas. It turns the page's
// touch, mouse and key events into the game's input, runs the game's frame
// 60 times a second from the browser's animation frames, draws what the frame
// drew, keeps the save file in localStorage, and pauses while the page is
// hidden. The game itself is the desktop's, unchanged.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics_sender.h"
#include "platform/config.h"
#if TR_WITH_AD_CARD
#include "platform/ad_card.h"
#endif
#include "platform/frame_clock.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/world.h"
#include "platform/web/audio.h"
#include "platform/web/canvas.h"

namespace tr {

struct WebGame {
    // Returns a problem to report, or nothing; the assets are preloaded into
    // the module's file system under assetRoot.
    std::function<std::optional<std::string>(const std::filesystem::path& assetRoot)> load;
    std::function<const AssetTables&()> assets;
    std::function<std::unique_ptr<World>(Services, EventLog&)> makeWorld;
};

// The folder of the save file: the page's storage, not a disk.
inline const std::filesystem::path kWebSaveDir = "/save";

// The files the page fetches after the start, each with its length in
// seconds, from the list the site was built with ("PATH SECONDS" a line,
// PATH under `root`); none when there is no list.
std::map<std::filesystem::path, double> stagedLengths(const std::filesystem::path& list,
                                                      const std::filesystem::path& root);

class WebApp {
public:
    // Sets the page up: canvas, listeners, storage, the pictures' and sounds'
    // decoding. The game starts once they are in.
    explicit WebApp(const WebGame& game);
    ~WebApp();

    // The shipped game: makes the World and hands the loop to the browser.
    void run();

    // ---- For hosts that run frames themselves (the browser tests) --------
    const AssetTables& assets() const { return game_.assets(); }
    // Starts decoding a few more pictures; the shipped game does it every
    // frame, a host that runs no loop of its own calls it while it waits.
    void pump() { canvas_->pump(); }
    // The font and every picture are in.
    bool ready() const {
        if (!canvas_->ready()) return false;
        for (std::size_t s = 0; s < assets().spriteCount(); ++s)
            if (!canvas_->loaded(static_cast<SpriteId>(s))) return false;
        return true;
    }
    InputQueue& input() { return input_; }
    World* world() const { return world_; }
    EventLog& log() { return log_; }
#if TR_WITH_AD_CARD
    bool cardShowing() const { return card_->showing(); }
#else
    bool cardShowing() const { return false; }
#endif
    // The analytics the page's frames and its hiding drive, for a host that
    // makes its own (the shipped game makes them in run()).
    void useAnalytics(AnalyticsSender* a) { analytics_ = a; }
    // The analytics queue's file, copied to the page's storage if it changed.
    static void keepQueue();

    // The World the page shows: its surface fraction is the canvas'.
    void attach(World* w);
    void render(const DrawList& list, const DrawList* overlay = nullptr);
    // The next render draws the whole canvas, not only what changed.
    void redrawWhole() { canvas_->invalidate(); }
    // A point in view units to the canvas' pixels.
    Vec2 toPixels(Vec2 view) const;

    // Where the finger's and keys' events go once the page's listeners have
    // placed them: the input queue, unless a host takes them.
    void setInputSink(std::function<void(const InputQueue::Event&)> sink) { sink_ = std::move(sink); }

    // ---- Called by the page ----------------------------------------------
    enum Pointer { kDown = 0, kMove = 1, kUp = 2 };
    void pointer(int type, double px, double py);
    void key(int code, bool down);
    void visible(bool shown);
    // The page's size changed: laid out and drawn again at once.
    void resized();

private:
    void tick();
    // Quitting, or the page going away: what analytics still hold goes out.
    void leaving();
public:
    void pageHidden() { leaving(); }
private:
    void syncSize();
    std::optional<Vec2> toView(double px, double py, bool clamp) const;

    const WebGame& game_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<WebAudio> audio_;
    class Pages;
    std::unique_ptr<PageOpener> pages_;
    // Our own interstitial in the free edition; none in the ad-free one.
    HeadlessAds noAds_{false};
#if TR_WITH_AD_CARD
    std::unique_ptr<AdCard> card_;
#endif
    std::unique_ptr<AnalyticsSender> ownAnalytics_;
    AnalyticsSender* analytics_ = nullptr;
    int sinceKept_ = 0;
    EventLog log_;
    std::unique_ptr<World> own_;
    World* world_ = nullptr;
    InputQueue input_;
    std::function<void(const InputQueue::Event&)> sink_;
    void give(const InputQueue::Event& e) {
        if (sink_) sink_(e);
        else input_.push(e);
    }
    bool fingerDown_ = false;
    bool paused_ = false, liftedWhilePaused_ = false;
    bool entered_ = false, started_ = false;
    FrameClock clock_;
    double fraction_ = 1;
    std::vector<SpriteId> cardArt_;  // the card's pictures, none without one
#if TR_WITH_AD_CARD
    bool cardReady_ = false;
#endif
    DrawList overlay_, shown_, shownOverlay_;
    bool stale_ = true;
};

}  // namespace tr
