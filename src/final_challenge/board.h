// The final challenge's board: sixteen cells, whose turn it is, what each side
// has left, and the one action through which both sides move.
//
//   Cell contents and sides ... kBlocked .. kBroken, Side, round states
//   Board ..................... the shared state, reachable by its game-wide names
//   startRound ................ a fresh round: two blocked cells, Mr. Smart to move
//   release ................... a cell's release action: tidy step, then at most one move
//
// Nothing here knows about rooms or entities. The four status entities
// (x_shield, o_shield, x_bomb_super, o_bomb_super) keep their state in their
// opacity; the room copies those opacities into the Board before an action and
// back afterwards, so the rules below can be tested without a room.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tr {
class Random;
}

namespace tr::fc {

// Cell contents (ttt1 .. ttt16).
inline constexpr int kBlocked = 0;  // nobody plays here for the rest of the round
inline constexpr int kX = 1;        // the player's piece
inline constexpr int kO = 2;        // Mr. Smart's piece
inline constexpr int kEmpty = 3;
inline constexpr int kBroken = 4;   // smashed; empties at the start of the next move

// Values of pturn, and who triggers a release action.
enum Side : int { kPlayer = 1, kMrSmart = 2 };

// Values of tttwinner.
inline constexpr int kInPlay = 0;
inline constexpr int kPlayerWon = 1;
inline constexpr int kMrSmartWon = 2;
inline constexpr int kDrawn = 3;

inline constexpr int kCells = 16;
inline constexpr int kPlacementsPerRound = 10;
inline constexpr int kHammersPerRound = 5;

struct Board {
    // Cell k (1 .. 16, row by row from the top left) is cells[k - 1].
    std::array<int, kCells> cells = {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                                     kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                                     kEmpty, kEmpty, kEmpty, kEmpty};
    int pturn = kMrSmart;
    int pxpieces = kPlacementsPerRound;  // placements left to the player
    int popieces = kPlacementsPerRound;  // ... and to Mr. Smart
    int pxbombs = kHammersPerRound;      // hammer blows left to the player
    int pobombs = kHammersPerRound;      // ... and to Mr. Smart
    int tttwinner = kInPlay;
    int cpuisthinking = 0;               // 1 keeps every move off the board
    int blockedspacemiddle1 = 0;         // the round's blocked middle cell
    int blockedspacearound = 0;          // the round's blocked outer cell

    // Opacities of the status entities of the same names. A shield is up above
    // 0.1; a super hammer is armed at exactly 1. Blows only ever lower them.
    double x_shield = 0;      // guards the player's pieces
    double o_shield = 0;      // guards Mr. Smart's pieces
    double x_bomb_super = 0;  // the player's super hammer
    double o_bomb_super = 0;  // Mr. Smart's super hammer

    int& ttt(int k);
    int ttt(int k) const;

    // The game-wide variable called `name` ("ttt1" .. "ttt16", "pturn",
    // "pxpieces", ...; every name of varNames()), or null for any other name.
    int* var(std::string_view name);
    const int* var(std::string_view name) const;
    static std::span<const std::string_view> varNames();
};

bool isMiddle(int k);  // cells 6, 7, 10 and 11

// Sets up a new round: every cell empty, then one middle and one outer cell
// blocked, drawn in that order; Mr. Smart to move; full placements and hammers;
// round in play, nobody thinking. The status opacities are left alone: every
// round takes them afresh from the room layout.
void startRound(Board& board, Random& random);

// What a blow did. Broken and Blocked are heard as breaking glass; an
// Absorbed blow on cell 7 starts that cell's shield flash.
enum class Blow { None, Broken, Blocked, Absorbed, ShieldSmashed };

struct Release {
    bool placed = false;
    Blow blow = Blow::None;  // None unless a hammer struck
    bool moved() const { return placed || blow != Blow::None; }
    bool glassBreaks() const { return blow == Blow::Broken || blow == Blow::Blocked; }
};

// The release action of cell k. It always moves for the side to move (pturn),
// never for the other; `by` is whoever lifted the finger or chose the cell, and
// no move is made for a side that did not trigger the action, so a tap cannot
// place Mr. Smart's piece in the frames before his thinking flag goes up.
//
// First the tidy step: when k is a legal target for the side to move (empty,
// or an opposing piece while that side has a hammer left), every broken cell
// becomes empty, even if the move is then refused. Then at most one move:
// a placement on an empty cell or a blow on an opposing piece, if the round is
// in play, nobody is thinking and the mover has placements or hammers left.
// A move passes the turn; a refused one changes nothing further.
Release release(Board& board, int k, Side by);

}  // namespace tr::fc
