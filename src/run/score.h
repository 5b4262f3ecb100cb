// The run's totals and the one way they change: every point a run earns is
// paid through award(), with its reason, and only the menu (a new run) and
// the practice screen (undoing what a practised room earned) set them back.
// Everything else reads them.
#pragma once

#include "platform/world.h"

namespace tr {

enum class Award {
    Solved,       // a puzzle room solved: to the total
    TimeBonus,    // what was left of a room's time bonus: to the total and the time bonus
    Courage,      // a zombie room waited out: to the total and the courage bonus
    SecretHit,    // a spider hit in the secret level: to the secret bonus, paid at the level's end
    SecretLevel,  // the secret level's bonus, paid to the total as it ends
    FinalRound,   // a round of the final challenge won: to the total
};

void award(World& w, Award why, int points);

struct RunTotals {
    int totalscore = 0, timebonus = 0, couragebonus = 0, secretbonus = 0;
};
RunTotals totals(World& w);
// A new run starts from nothing; a practised room's gains are taken back.
void restoreTotals(World& w, const RunTotals& t);

}  // namespace tr
