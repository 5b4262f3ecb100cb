// The mechanics every puzzle family shares: the three kinds of drag, the
// box gap, the look of hint texts. Rules call these from their handlers; a
// drag moves its entity only while the puzzle is playing.
#pragma once

#include <string_view>

#include "platform/text_metrics.h"
#include "platform/world.h"
#include "run/comfort.h"
#include "run/game_state.h"
#include "run/palette.h"

namespace tr::puzzle {

inline bool playing(World& w) { return state(w).puzzlesuccess == kPlaying; }
inline void solve(World& w) { state(w).puzzlesuccess = kSolved; }
inline void fail(World& w) { state(w).puzzlesuccess = kFailed; }

inline void follow(World& w, Entity& e) {
    e.x = w.finger().x;
    e.y = w.finger().y;
}

// Direct drag, from a Held rule: the entity sits under the finger.
inline void directDrag(World& w, Entity& e) {
    if (playing(w)) follow(w, e);
}

// Selected drag: a Held rule selects (in every state), a ScreenHeld rule
// carries the selected entity even when a fast finger has left it, and a Tap
// rule lets go.
inline void select(World& w, int number) { state(w).objectselected = number; }
inline void deselect(World& w) { state(w).objectselected = 0; }
inline bool carried(World& w, int number) { return playing(w) && state(w).objectselected == number; }

inline double gap(World& w, const Entity& e, std::string_view kind) { return w.boxGap(e, w.kind(kind)); }

inline void placeOn(World& w, Entity& e, std::string_view kind) {
    if (Entity* target = w.find(kind)) e.x = target->x, e.y = target->y;
}

// Hint texts: black at half opacity (fully opaque for players who asked
// for clear hints); texts with line breaks keep to the view's width at a
// fixed line spacing.
inline void hint(World& w, double x, double y, std::string_view text) {
    TextStyle s = TextStyle::solid(ink::kBlack, 1, hintOpacity(w));
    if (text.find('#') != std::string_view::npos) s.lineSpacing = 38, s.wrapWidth = 800;
    w.drawText(x, y, text, s);
}

// The x that centres a text in the view by its measured width (its widest
// line), at that scale.
inline double centred(std::string_view text, double scale = 1) {
    return World::kViewWidth / 2 - text::blockWidth(text, -1, scale) / 2;
}

}  // namespace tr::puzzle
