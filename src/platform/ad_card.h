// Our own interstitial for the free edition: a full-screen card that offers
// the ad-free edition and closes with a button. While it shows, the game waits
// underneath: the frame goes to the card instead of the world, and the game's
// sounds are paused until it closes.
//
// It is paced the way advertising networks cap theirs: ready only once its
// art is loaded, never before the player's first run of the launch has ended,
// and then at most once per interval of play. The game still asks only
// "Ready?" at its own moments; the pacing is the service's business, so a
// network's SDK can stand behind the same interface on a phone.
#pragma once

#include "platform/assets.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/services.h"

namespace tr {

// When an interstitial may be offered, counted in frames of play.
class AdPacing {
public:
    explicit AdPacing(long intervalFrames) : interval_(intervalFrames) {}
    void playFrame() { ++played_; }
    void runEnded() { runEnded_ = true; }
    void shown() { lastShown_ = played_, everShown_ = true; }
    bool allows() const { return runEnded_ && (!everShown_ || played_ - lastShown_ >= interval_); }

private:
    long interval_;
    long played_ = 0, lastShown_ = 0;
    bool runEnded_ = false, everShown_ = false;
};

class AdCard final : public AdService {
public:
    static constexpr int kFps = 60;
    // Touches on the card's buttons count only after this long, so a tap
    // meant for the game is not taken for one on the card.
    static constexpr int kDeafFrames = kFps / 2;

    AdCard(const AssetTables& assets, PageOpener& pages, AudioOut& audio, long intervalFrames);

    void start(std::string_view) override { started_ = true; }
    void load() override { loaded_ = started_; }
    std::string status() const override { return ready() ? "Ready" : "NotReady"; }
    void show() override;
    void runEnded() override { pacing_.runEnded(); }

    // The card's pictures, for the backend to load; it calls artLoaded()
    // once they are in memory.
    const SpriteId* sprites() const { return sprites_; }
    static constexpr int kSprites = 3;
    void artLoaded();
    bool showing() const { return showing_; }
    // A frame of the game that ran with the card closed.
    void playFrame() { pacing_.playFrame(); }
    // One frame of the card: the close button and the offer react on release.
    void frame(const InputFrame& in);
    void draw(DrawList& out) const;

    // Button boxes in view units.
    static constexpr Box kClose{605, 185, 695, 275};
    static constexpr Box kOffer{180, 850, 620, 970};

private:
    bool ready() const { return started_ && loaded_ && art_ && pacing_.allows(); }
    void close();

    PageOpener& pages_;
    AudioOut& audio_;
    AdPacing pacing_;
    SpriteId sprites_[kSprites];  // panel, close, offer
    bool started_ = false, loaded_ = false, art_ = false, showing_ = false;
    int shownFrames_ = 0;
    bool pressedClose_ = false, pressedOffer_ = false;
};

}  // namespace tr
