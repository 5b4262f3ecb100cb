// The game-wide variables that outlive rooms, in one record owned by the
// World. Every run starts from the menu, which resets the run's part of it.
#pragma once

#include <cstdint>

#include "platform/value.h"
#include "platform/world.h"

namespace tr {

// The one protocol between a puzzle and the run: puzzles only ever set this.
enum Puzzle : int { kFailed = 0, kSolved = 1, kPlaying = 3, kSecret = 4 };

struct GameState final : GameStateBase {
    // Run flow and scoring.
    int puzzlesuccess = kPlaying;
    int totalscore = 0;
    int timebonus = 0;
    int couragebonus = 0;
    int secretbonus = 0;
    double musicvolume = 1;
    int data1 = 0;                 // best score as read at the last menu visit
    Value finalchallenge = 0.0;    // 0 until the menu reads the save: then "yes" / "no"
    int freemode = 1;              // 1: the free edition, with interstitials
    double fpstest = 0, fpsmedian = 0;

    // The shared mechanics' selection; each family's own variables live in
    // its unit (KindTable::globals).
    int objectselected = 0;

    const FieldTable& fields() const override;
    bool playing() const { return puzzlesuccess == kPlaying; }
};

inline GameState& state(World& w) { return static_cast<GameState&>(w.stateBase()); }

}  // namespace tr
