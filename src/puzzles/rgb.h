// RGB and the secret branch: the order puzzle RGB, its hidden way into the
// secret level ElebirdVsSpidarms, and the level itself.
#pragma once

#include "platform/kinds.h"

namespace tr::rgb {

KindDef elephant();
KindDef elephantWings();
KindDef candy();
KindDef spider();
KindDef secretSky();
KindDef explosion();
KindDef spiderPiece();
KindDef spiderPiece2();

// The family's game-wide variables and its rules for kinds of other units:
// the buttons of RGB, the white overlay, the controller and the pink button's
// creation.
void extend(KindTable& t);

}  // namespace tr::rgb
