/*
 * Builds the shared prop kinds with their pictures and depths; the two overlays instead paint
 * themselves through a draw handler.
 */
#include "props/props.h"

#include <string>
#include <utility>

#include "platform/world.h"

namespace tr::props {
namespace {

// Full-screen overlays whose opacity the rules move.
void overlayDraw(World& w, Entity& self, Colour c) {
    // The corners start from the view's origin, so the 800 by 1280 rectangle stays on screen
    // wherever the view stands; at zero opacity nothing is drawn.
    if (self.opacity > 0) w.drawRect({w.view.x, w.view.y, w.view.x + 800, w.view.y + 1280}, c, self.opacity);
}
void blackDraw(World& w, Entity& self) { overlayDraw(w, self, {0, 0, 0}); }
void whiteDraw(World& w, Entity& self) { overlayDraw(w, self, {255, 255, 255}); }

}  // namespace

KindDef face(const char* name) { return std::move(KindDef(name).sprite(std::string("spr_") + name).depth(50)); }
// All flames share one picture, but the name still matters: flameDraw takes its last character to
// offset each flicker.
KindDef flame(const char* name) { return std::move(KindDef(name).sprite("spr_flame")); }
KindDef tutArrow() { return std::move(KindDef("tut_arrow").sprite("spr_tut_arrow").depth(-50)); }
// An outline never moves; drawn behind the pieces.
KindDef dottedSquare() { return std::move(KindDef("dotted_square").sprite("spr_dotted_square").depth(100)); }
KindDef squareBig() { return std::move(KindDef("square_big").sprite("spr_square_big")); }
KindDef picture(const char* name) { return std::move(KindDef(name).sprite(std::string("spr_") + name)); }
// Larger depths lie further back, so -15000 puts the overlay before the other props here.
KindDef black() { return std::move(KindDef("black").depth(-15000).on(Slot::Draw, blackDraw)); }
KindDef white() { return std::move(KindDef("white").depth(-15000).on(Slot::Draw, whiteDraw)); }
KindDef differenceMark() { return std::move(KindDef("achievement_done").sprite("spr_achievement_done")); }

}  // namespace tr::props
