/*
 * Dims the whole 800 by 1280 view, then lays the card and its two centred lines over it, in that
 * order so the dimming stays underneath.
 */
#include "platform/pause_card.h"

#include "platform/text_metrics.h"

namespace tr {

void drawPauseCard(const AssetTables& assets, DrawList& out) {
    constexpr Colour kInk{0x2F, 0x2A, 0x44}, kWhite{255, 255, 255};
    constexpr double kW = 800, kH = 1280, kCardY = 640;
    out.rect({{0, 0, kW, kH}, kInk, 0.62});
    out.sprite({assets.sprite("spr_pause_card"), 0, kW / 2, kCardY});
    constexpr std::string_view kPaused = "Paused", kHow = "Click the window to play on";
    constexpr double kBig = 1.4, kSmall = 0.9;
    // The x given is the text's left edge, hence half the width, measured at the same scale it is
    // drawn with.
    out.text(kW / 2 - text::width(kPaused, kBig) / 2, kCardY + 18, kPaused, TextStyle::solid(kInk, kBig));
    out.text(kW / 2 - text::width(kHow, kSmall) / 2, kCardY + 140, kHow, TextStyle::solid(kWhite, kSmall));
}

}  // namespace tr
