// The button puzzles: Tap, Cool, Slide, Slide2, Purple and HideMe.
#pragma once

#include "platform/kinds.h"

namespace tr::buttons {

KindDef buttonBlue();
KindDef buttonGreen();
KindDef buttonRed();
KindDef buttonPink();
KindDef squareBig();
KindDef squareRed();
KindDef dottedCircle();
KindDef dottedSquare();
KindDef flame(const char* name);
KindDef face(const char* name, const char* sprite);
KindDef tutArrow();
KindDef decor();

}  // namespace tr::buttons
