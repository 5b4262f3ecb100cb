#include "platform/ad_card.h"

#include <algorithm>

namespace tr {

void AdCard::frame(const InputFrame& in) {
    if (!showing_) return;
    ++shownFrames_;
    if (in.pressed) {
        pressedClose_ = kClose.contains(in.finger);
        pressedOffer_ = kOffer.contains(in.finger);
    }
    if (in.released) {
        // A finger still down from the game when the card appeared must be
        // lifted and put down again before it counts.
        if (pressedOffer_ && kOffer.contains(in.finger)) pages_.open(pageAddress(Page::StoreAdFree));
        if (pressedClose_ && kClose.contains(in.finger)) showing_ = false;
        pressedClose_ = pressedOffer_ = false;
    }
}

void AdCard::draw(DrawList& out) const {
    if (!showing_) return;
    const double fade = std::min(1.0, shownFrames_ / 10.0);
    const Colour ink{38, 44, 58}, paper{255, 252, 245}, accent{255, 183, 64}, soft{120, 128, 145};
    out.rect({{0, 0, 800, 1280}, ink, 0.85 * fade});
    out.rect({{60, 120, 740, 1100}, paper, fade});
    out.rect({{60, 120, 740, 330}, accent, fade});
    // Close button.
    out.rect({kClose, paper, fade});
    out.text(kClose.left + 28, kClose.top + 20, "X", TextStyle::solid(ink, 1.4, fade));
    out.text(110, 190, "TRICK ROOMS", TextStyle::solid(ink, 1.8, fade));
    out.text(205, 420, "Enjoying the tricks?", TextStyle::solid(ink, 1.4, fade));
    out.text(150, 540, "The ad-free edition plays the very", TextStyle::solid(soft, 1.0, fade));
    out.text(165, 585, "same rooms, without these cards.", TextStyle::solid(soft, 1.0, fade));
    out.rect({kOffer, accent, fade});
    out.text(kOffer.left + 105, kOffer.top + 38, "GO AD-FREE", TextStyle::solid(ink, 1.3, fade));
    out.text(295, 1010, "Close the card to play on", TextStyle::solid(soft, 0.8, fade));
}

}  // namespace tr
