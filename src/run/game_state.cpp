/*
 * Builds the one table through which the game-wide state is read and written by name: plain
 * members first, then the board's variables. Those are looked up by name on whichever GameState is
 * passed in, so the shared table holds no pointer into an object.
 */
#include "run/game_state.h"

namespace tr {

namespace {

// A board variable, reached by its own name through the board the state holds.
Field boardField(std::string_view name) {
    Field f;
    f.name = name;
    // Both closures keep only a view of the name, so its characters must outlive the table, which
    // lasts until the program ends.
    f.get = [name](const void* obj) -> Value {
        return static_cast<double>(*static_cast<const GameState*>(obj)->board.var(name));
    };
    f.set = [name](void* obj, const Value& v) {
        const double* d = std::get_if<double>(&v);
        // A value that holds no double returns false here, before the board is touched.
        return d && assignNumber(*static_cast<GameState*>(obj)->board.var(name), *d);
    };
    return f;
}

FieldTable withBoard(FieldTable table) {
    for (std::string_view name : fc::Board::varNames()) table.push_back(boardField(name));
    return table;
}

}  // namespace

const FieldTable& GameState::fields() const {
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
        field("playervictories", &GameState::playervictories),
        field("mrsmartvictories", &GameState::mrsmartvictories),
    };
    static const FieldTable all = withBoard(table);
    return all;
}

}  // namespace tr
