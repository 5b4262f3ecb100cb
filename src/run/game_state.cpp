/*
 * Ties names to the members of GameState that hold the run's score, flow and settings, so they can
 * be looked up through the base class.
 */
#include "run/game_state.h"

namespace tr {

const FieldTable& GameState::fields() const {
    // Built on the first call and shared by all instances: entries hold member pointers, not
    // values.
    static const FieldTable table = {
        field("puzzlesuccess", &GameState::puzzlesuccess),
        field("totalscore", &GameState::totalscore),
        field("timebonus", &GameState::timebonus),
        field("couragebonus", &GameState::couragebonus),
        field("secretbonus", &GameState::secretbonus),
        field("musicvolume", &GameState::musicvolume),
        field("data1", &GameState::data1),
        field("finalchallenge", &GameState::finalchallenge),
        field("freemode", &GameState::freemode),
        field("fpstest", &GameState::fpstest),
        field("fpsmedian", &GameState::fpsmedian),
        field("objectselected", &GameState::objectselected),
    };
    return table;
}

}  // namespace tr
