// The mechanics every puzzle family shares: the three kinds of drag, the
// box gap, the look of hint texts. Rules call these from their handlers; a
// drag moves its entity only while the puzzle is playing.
#pragma once

#include <cmath>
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

// Whether a piece has come to its target: within `reach` of it on both axes.
// Each room names its reach, for how forgiving a drop it allows.
inline bool within(const Entity* a, const Entity* b, double reach) {
    return a && b && std::fabs(a->x - b->x) < reach && std::fabs(a->y - b->y) < reach;
}
// Exactly where a snap put it, up to the drift of the reals.
inline bool at(const Entity* e, double x, double y) { return e && near(e->x, x) && near(e->y, y); }

inline void placeOn(World& w, Entity& e, std::string_view kind) {
    if (Entity* target = w.find(kind)) e.x = target->x, e.y = target->y;
}

// Hint texts: black at half opacity (fully opaque for players who asked
// for clear hints); texts with line breaks keep to the view's width at a
// fixed line spacing.
inline void hint(World& w, double x, double y, std::string_view text) {
    TextStyle s = hintStyle(w);
    // A single line is never broken.
    if (text.find('#') == std::string_view::npos) s.lineSpacing = -1, s.wrapWidth = -1;
    w.drawText(x, y, text, s);
}

// The x that centres a text in the view by its measured width (its widest
// line), at that scale.
inline double centred(std::string_view text, double scale = 1) {
    return World::kViewWidth / 2 - text::blockWidth(text, -1, scale) / 2;
}

}  // namespace tr::puzzle
