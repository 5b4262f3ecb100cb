// The button puzzles: Tap, Cool, Slide, Slide2, Purple and HideMe.
#pragma once

#include "platform/kinds.h"

namespace tr::buttons {

KindDef buttonBlue();
KindDef buttonGreen();
KindDef buttonRed();
KindDef buttonPink();
KindDef squareRed();
KindDef dottedCircle();
KindDef decor();

// The rules of the button rooms for the shared props: the flames, the big square.
void extend(KindTable& t);

}  // namespace tr::buttons
