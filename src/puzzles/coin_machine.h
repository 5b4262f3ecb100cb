// The coin machine rooms (InsertCoin, PushToReject, TroubleMaker, Credit0, FreePlay)
// and the match-three joke room, MatchThree.
#pragma once

#include "platform/kinds.h"

namespace tr::coinmachine {

KindDef slot();
KindDef piece(const char* name, const char* sprite);  // slot_blur, gumslot
KindDef coin();
KindDef gum();
KindDef screw();
KindDef startButton();
KindDef serviceHole();
KindDef creditScreen();
KindDef squareGreen();
KindDef squareBlue();
// The promise note of TroubleMaker is the button family's square_big.
void extend(KindTable& t);

}  // namespace tr::coinmachine
