/*
 * All three functions work directly on the GameState the world holds and keep no copy of their
 * own: award() adds points to the total, to a bonus counter or to both, while totals() and
 * restoreTotals() take and put back all four counters together.
 */
#include "run/score.h"

#include "run/game_state.h"

namespace tr {

void award(World& w, Award why, int points) {
    GameState& g = state(w);
    switch (why) {
        case Award::Solved:
        case Award::SecretLevel:
        case Award::FinalRound: g.totalscore += points; break;
        case Award::TimeBonus:
            g.totalscore += points;
            g.timebonus += points;
            break;
        case Award::Courage:
            g.totalscore += points;
            g.couragebonus += points;
            break;
        // The total stays as it is here, so a hit isn't counted twice when SecretLevel pays.
        case Award::SecretHit: g.secretbonus += points; break;
    }
}

RunTotals totals(World& w) {
    const GameState& g = state(w);
    return {g.totalscore, g.timebonus, g.couragebonus, g.secretbonus};
}

void restoreTotals(World& w, const RunTotals& t) {
    GameState& g = state(w);
    g.totalscore = t.totalscore;
    g.timebonus = t.timebonus;
    g.couragebonus = t.couragebonus;
    g.secretbonus = t.secretbonus;
}

}  // namespace tr
