/*
 * Runs the card from request to dismissal. show() acts only once start(), load(), the art and the
 * pacing have all come through; it then covers the game's audio until close() uncovers it. In
 * between, frame() counts time and turns touches into actions, and draw() uses that same count for
 * the fade and the sleeping close button.
 */
#include "platform/ad_card.h"

#include <algorithm>

namespace tr {
namespace {

constexpr Vec2 centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

}  // namespace

AdCard::AdCard(const AssetTables& assets, PageOpener& pages, AudioOut& audio, long intervalFrames)
    : pages_(pages), audio_(audio), pacing_(intervalFrames),
      sprites_{assets.sprite("spr_ad_card"), assets.sprite("spr_ad_close"), assets.sprite("spr_ad_offer")} {}

void AdCard::artLoaded() {
    // Without its pictures the card is never ready.
    art_ = std::none_of(std::begin(sprites_), std::end(sprites_), [](SpriteId s) { return s == kNoSprite; });
}

void AdCard::show() {
    if (!ready()) return;
    // One load() serves one showing: ready() stays false until load() is called again.
    loaded_ = false;
    showing_ = true;
    shownFrames_ = 0;
    pressedClose_ = pressedOffer_ = false;
    pacing_.shown();
    audio_.cover(true);
}

void AdCard::close() {
    showing_ = false;
    audio_.cover(false);
}

void AdCard::frame(const InputFrame& in) {
    if (!showing_) return;
    ++shownFrames_;
    if (in.pressed) {
        // kDeafFrames is 30 and the count has already gone up, so a press on the 30th frame is
        // ignored and one on the 31st counts.
        const bool awake = shownFrames_ > kDeafFrames;
        pressedClose_ = awake && kClose.contains(in.finger);
        pressedOffer_ = awake && kOffer.contains(in.finger);
    }
    // Comes after the press, so a tap that starts and ends within one frame still works. Sliding
    // off the button before lifting cancels it.
    if (in.released) {
        // A finger still down from the game when the card appeared must be
        // lifted and put down again before it counts.
        if (pressedOffer_ && kOffer.contains(in.finger)) pages_.open(pageAddress(Page::StoreAdFree));
        if (pressedClose_ && kClose.contains(in.finger)) close();
        pressedClose_ = pressedOffer_ = false;
    }
}

void AdCard::draw(DrawList& out) const {
    if (!showing_) return;
    // On frame 3 this is 0.3; from frame 10 on it stays at 1.
    const double fade = std::min(1.0, shownFrames_ / 10.0);
    // The close button shows itself asleep while it cannot be pressed yet.
    const double closeOpacity = fade * (shownFrames_ > kDeafFrames ? 1.0 : 0.45);
    const Colour ink{31, 29, 43}, soft{90, 88, 104}, shade{47, 42, 68};
    out.rect({{0, 0, 800, 1280}, shade, 0.7 * fade});
    out.sprite({sprites_[0], 0, 400, 660, 1, 1, 0, fade});
    // Gives (650, 230) and (400, 910), so the pictures move along with the boxes that frame()
    // tests.
    const Vec2 c = centre(kClose), o = centre(kOffer);
    out.sprite({sprites_[1], 0, c.x, c.y, 1, 1, 0, closeOpacity});
    out.text(190, 480, "Enjoying the tricks?", TextStyle::solid(ink, 1.4, fade));
    out.text(145, 590, "The ad-free edition plays the very", TextStyle::solid(soft, 1.0, fade));
    out.text(160, 635, "same rooms, without these cards.", TextStyle::solid(soft, 1.0, fade));
    out.sprite({sprites_[2], 0, o.x, o.y - 5, 1, 1, 0, fade});
    out.text(o.x - 100, o.y - 30, "GO AD-FREE", TextStyle::solid(ink, 1.3, fade));
    out.text(270, 1040, "Close the card to play on", TextStyle::solid(soft, 0.8, fade));
}

}  // namespace tr
