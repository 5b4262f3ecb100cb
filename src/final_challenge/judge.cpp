#include "final_challenge/judge.h"

#include <algorithm>
#include <cmath>

namespace tr::fc {

namespace {

constexpr int kPlaying = 3;  // puzzlesuccess while the match is undecided
constexpr double kFadeStep = 0.003;
constexpr double kFadeEnd = 0.95;
constexpr double kTolerance = 1e-6;

bool shown(double opacity) { return std::abs(opacity - 1.0) < kTolerance; }
bool hidden(double opacity) { return std::abs(opacity) < kTolerance; }

}  // namespace

bool hasLine(const Board& b, int piece) {
    return std::any_of(kLines.begin(), kLines.end(), [&](const std::array<int, 3>& line) {
        return b.ttt(line[0]) == piece && b.ttt(line[1]) == piece && b.ttt(line[2]) == piece;
    });
}

Verdict RoundJudge::frame(Board& b, int puzzlesuccess) {
    Verdict v;
    // A line or a lost round is re-announced every frame it stands, but the
    // point is counted only in the first.
    const auto win = [&](Side side) {
        brain = false;
        brain_light_on = false;
        if (side == kPlayer && hidden(tttwinner_o)) tttwinner_x = 1;
        if (side == kMrSmart && hidden(tttwinner_x)) tttwinner_o = 1;
        blackAtOrigin = true;
        if (delayreached == 0) v.point = side;
        delayreached = 1;
        b.tttwinner = side == kPlayer ? kPlayerWon : kMrSmartWon;
    };

    // Lines come before placements, so a tenth placement that makes a line
    // wins; the player's checks come before Mr. Smart's.
    if (hasLine(b, kX)) win(kPlayer);
    if (hasLine(b, kO)) win(kMrSmart);
    if (b.popieces == 0 && b.tttwinner == kInPlay && puzzlesuccess == kPlaying) win(kPlayer);
    if (b.pxpieces == 0 && b.tttwinner == kInPlay && puzzlesuccess == kPlaying) win(kMrSmart);

    const bool full = std::none_of(b.cells.begin(), b.cells.end(),
                                   [](int c) { return c == kEmpty; });
    if (full && b.tttwinner == kInPlay) {
        brain = false;
        brain_light_on = false;
        if (!shown(tttwinner_x) && !shown(tttwinner_o)) {
            tttnowinner = 1;
            blackAtOrigin = true;
        }
        b.tttwinner = kDrawn;
        delayreached = 1;
    }

    if (delayreached == 1 && puzzlesuccess == kPlaying) {
        black += kFadeStep;
        if (black >= kFadeEnd - kTolerance) v.restart = true;
    }

    brain_light_on = brain && puzzlesuccess == kPlaying;
    return v;
}

}  // namespace tr::fc
