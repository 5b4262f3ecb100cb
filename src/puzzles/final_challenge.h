// The final challenge's rooms: the intro screen Excellent and the match room
// FinalChallenge, whose entities drive the board, judge and opponent of
// final_challenge/.
#pragma once

#include "platform/kinds.h"

namespace tr::finalchallenge {

// Excellent.
KindDef excellentController();

// FinalChallenge: the match and its HUD.
KindDef finalPersistent();
KindDef finalController();
// Cell k (1 .. 16) of the board: ttt_k.
KindDef cell(int k);
KindDef opponent();  // ttt_ai
KindDef judge();     // 3inarow_checker

// Entities whose opacity or visibility is their state.
KindDef status(const char* name, const char* sprite);
KindDef banner(const char* name, const char* sprite);

}  // namespace tr::finalchallenge
