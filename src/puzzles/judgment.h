// The judgment puzzles: ProperAngle, SameSize and Opposites, each committed
// with the yellow button.
#pragma once

#include "platform/kinds.h"

namespace tr::judgment {

KindDef buttonYellow();
// The pieces sorted into the two halves: the tree, the four signs, the ice.
KindDef piece(const char* name);
// The pictures other families' rooms use too (soccer, beachball, teddy_bear):
// registered here unless another family has, and given SameSize's rules.
void sharedPicture(KindTable& t, const char* name);
KindDef ice();
KindDef halves();
KindDef rightAngle();

// The family's rules for kinds of other units (the flame of Opposites).
void extend(KindTable& t);

}  // namespace tr::judgment
