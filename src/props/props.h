// The props several families stand in their rooms: the faces, the flames,
// the tutorial arrow, the outlines, the shared pictures, the full-screen
// overlays and the ring that marks a found difference. Each is defined here
// once, with its picture and depth and no room's rules; a family adds what a
// prop does in its own rooms with KindTable::extend.
#pragma once

#include "platform/kinds.h"

namespace tr::props {

KindDef face(const char* name);    // happy, sad, happy2
KindDef flame(const char* name);   // flame, flame2, flame3
KindDef tutArrow();
KindDef dottedSquare();
KindDef squareBig();
KindDef picture(const char* name);  // soccer, beachball, teddy_bear
KindDef black();
KindDef white();
KindDef differenceMark();            // achievement_done: also the list's tick

}  // namespace tr::props
