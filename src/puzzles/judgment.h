// The judgment puzzles: ProperAngle, SameSize and Opposites, each committed
// with the yellow button.
#pragma once

#include "platform/kinds.h"

namespace tr::judgment {

KindDef buttonYellow();
// The pieces sorted into the two halves: a picture, a sign, the ice cube.
KindDef piece(const char* name);
KindDef ice();
KindDef rightAngle();

// The family's rules for kinds of other units (the flame of Opposites).
void extend(KindTable& t);

}  // namespace tr::judgment
