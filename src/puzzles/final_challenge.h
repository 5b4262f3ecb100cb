// The final challenge's rooms: the intro screen Excellent and the match room
// FinalChallenge, whose entities drive the board, judge and opponent of
// final_challenge/.
#pragma once

#include <cstdint>

#include "final_challenge/board.h"
#include "platform/kinds.h"

namespace tr::finalchallenge {

// The match's game-wide variables, reached by their names like the run's:
// the score, and the board with its own names (ttt1 .. ttt16, pturn, ...).
struct MatchGlobals : GlobalVars {
    int playervictories = 0, mrsmartvictories = 0;
    // Set up afresh every round.
    fc::Board board;
    // The last frame in which the final room ran. A final room entered at the
    // end of that same frame is a restart, and the match goes on.
    std::uint64_t finalroomframe = UINT64_MAX;
};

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

// The match's game-wide variables, and its rule for the menu (which ends a
// match left unfinished).
void extend(KindTable& t);

}  // namespace tr::finalchallenge
