/*
 * Applies the board's rules to a plain Board value: it resets a round, carries out a cell's
 * release and looks up variables by name. A release reads the side to move from pturn, clears
 * broken cells if the target is legal, then either places a piece or hands over to strike, which
 * settles the blow from the defender's shield and the mover's super hammer. Either kind of move
 * spends one of the mover's counts and flips pturn, so the next release acts for the other side.
 */
#include "final_challenge/board.h"

#include <cmath>

#include "platform/random.h"
#include "platform/require.h"

namespace tr::fc {

namespace {

// Order matters: the first sixteen names index cells directly, and the rest pair by position with
// kScalars.
constexpr std::array<std::string_view, 25> kVarNames = {
    "ttt1",  "ttt2",  "ttt3",  "ttt4",  "ttt5",     "ttt6",     "ttt7",
    "ttt8",  "ttt9",  "ttt10", "ttt11", "ttt12",    "ttt13",    "ttt14",
    "ttt15", "ttt16", "pturn", "pxpieces", "popieces", "pxbombs", "pobombs",
    "tttwinner", "cpuisthinking", "blockedspacemiddle1", "blockedspacearound"};

constexpr int Board::*kScalars[] = {
    &Board::pturn,     &Board::pxpieces,      &Board::popieces,
    &Board::pxbombs,   &Board::pobombs,       &Board::tttwinner,
    &Board::cpuisthinking, &Board::blockedspacemiddle1, &Board::blockedspacearound};
// This compares only the lengths; two swapped entries would still compile and return the wrong
// variable.
static_assert(std::size(kScalars) + kCells == kVarNames.size());

// Opacities are reals built by steps; "armed" and "spent" allow for rounding.
constexpr double kTolerance = 1e-6;
constexpr double kShieldUp = 0.1;
// A shield at 1 absorbs two blows, going to 0.46 and then -0.08, which no longer counts as up, so
// the third blow lands.
constexpr double kShieldLossPerBlow = 0.54;

bool shieldUp(double opacity) { return opacity > kShieldUp; }
bool superArmed(double opacity) { return std::abs(opacity - 1.0) < kTolerance; }

// The blow of the side to move on cell k, which holds the other side's piece.
Blow strike(Board& b, int k) {
    // The shield belongs to the side being struck, the super hammer to the side striking.
    const bool player = b.pturn == kPlayer;
    double& shield = player ? b.o_shield : b.x_shield;
    double& super = player ? b.x_bomb_super : b.o_bomb_super;
    const bool up = shieldUp(shield);
    const bool armed = superArmed(super);
    Blow blow;
    if (!up && !armed) {
        b.ttt(k) = kBroken;
        blow = Blow::Broken;
    } else if (!up) {
        b.ttt(k) = kBlocked;
        super = 0;
        blow = Blow::Blocked;
    } else if (!armed) {
        // A super hammer stuck between armed and spent would otherwise make a
        // blow on a shielded piece do nothing and keep the turn for ever; it
        // counts as spent.
        shield -= kShieldLossPerBlow;
        blow = Blow::Absorbed;
    } else {
        b.ttt(k) = kBlocked;
        shield = 0;
        super = 0;
        blow = Blow::ShieldSmashed;
    }
    // Every outcome costs a hammer and the turn, even an absorbed blow. The caller has already
    // checked that a hammer is left.
    if (player) {
        --b.pxbombs;
        b.pturn = kMrSmart;
    } else {
        --b.pobombs;
        b.pturn = kPlayer;
    }
    return blow;
}

}  // namespace

int& Board::ttt(int k) {
    require(k >= 1 && k <= kCells, "cells are numbered 1 to 16");
    return cells[static_cast<std::size_t>(k - 1)];
}

int Board::ttt(int k) const {
    require(k >= 1 && k <= kCells, "cells are numbered 1 to 16");
    return cells[static_cast<std::size_t>(k - 1)];
}

int* Board::var(std::string_view name) {
    for (std::size_t i = 0; i < kVarNames.size(); ++i) {
        if (kVarNames[i] != name) continue;
        if (i < kCells) return &cells[i];
        // For example, "pturn" is at index 16 and so reads kScalars[0].
        return &(this->*kScalars[i - kCells]);
    }
    return nullptr;
}

const int* Board::var(std::string_view name) const {
    return const_cast<Board*>(this)->var(name);
}

std::span<const std::string_view> Board::varNames() { return kVarNames; }

bool isMiddle(int k) { return k == 6 || k == 7 || k == 10 || k == 11; }

void startRound(Board& b, Random& random) {
    b.cells.fill(kEmpty);
    b.tttwinner = kInPlay;
    b.cpuisthinking = 0;
    b.pturn = kMrSmart;
    b.pxpieces = b.popieces = kPlacementsPerRound;
    b.pxbombs = b.pobombs = kHammersPerRound;
    b.blockedspacemiddle1 = random.pick({6, 7, 10, 11});
    b.ttt(b.blockedspacemiddle1) = kBlocked;
    b.blockedspacearound = random.pick({1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 16});
    b.ttt(b.blockedspacearound) = kBlocked;
}

Release release(Board& b, int k, Side by) {
    const bool player = b.pturn == kPlayer;
    const int theirs = player ? kO : kX;
    const int hammers = player ? b.pxbombs : b.pobombs;
    const int placements = player ? b.pxpieces : b.popieces;
    // Reading the cell before the tidy step is fine, since a broken cell k never triggers that
    // step.
    const int cell = b.ttt(k);

    if (cell == kEmpty || (cell == theirs && hammers > 0)) {
        for (int& c : b.cells)
            if (c == kBroken) c = kEmpty;
    }

    Release r;
    // Tested after the tidy step, so a refused release can still have emptied broken cells.
    if (b.tttwinner != kInPlay || b.cpuisthinking != 0 || b.pturn != by) return r;
    if (cell == kEmpty && placements > 0) {
        b.ttt(k) = player ? kX : kO;
        if (player) {
            --b.pxpieces;
            b.pturn = kMrSmart;
        } else {
            --b.popieces;
            b.pturn = kPlayer;
        }
        r.placed = true;
    } else if (cell == theirs && hammers > 0) {
        r.blow = strike(b, k);
    }
    return r;
}

}  // namespace tr::fc
