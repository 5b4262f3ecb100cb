// Mr. Smart, the final challenge's opponent: thinks for 60 frames, then walks a
// fixed, ordered list of board patterns and plays the target of the first one
// that fits, through the same release action as the player's tap.
//
//   Rule, rules() ... the pattern list, in the order it is tried
//   decide .......... one decision over a board
//   MrSmart ......... the turn procedure, one call per frame
#pragma once

#include <array>
#include <functional>
#include <span>

#include "final_challenge/board.h"
#include "platform/random.h"

namespace tr::fc {

// One cell that a rule looks at and the content it must hold.
struct Need {
    int cell = 0;  // 0: no condition
    int value = kEmpty;
};

struct Rule {
    int group = 0;  // 1 .. 9, in the order the groups are tried
    bool hammer = false;  // strikes an X, so it needs a hammer left
    std::array<Need, 3> needs{};
    int target = 0;
    int sidetrap = 0;  // in group 8, the draw that this rule answers to
};

// Every rule, in the order tried: 72 to complete a line, 10 to break a middle
// pair, 72 to answer a broken cell, 72 to block a line, 8 + 4 + 8 for the
// middle cells, the 4 side traps, then the 16 cells in fallback order.
std::span<const Rule> rules();

// The four side-trap pairs, named by their cells run together.
inline constexpr std::array<int, 4> kSideTraps = {23, 812, 1415, 59};

struct Decision {
    int cell = 0;   // the cell to release, or 0 when no rule applies
    int rule = -1;  // its index in rules()
    int tttrandomsidetrap = 0;
};

// The first rule that fits. Draws the side trap once in every decision, even
// when an earlier rule decides, so a replay draws the same numbers.
Decision decide(const Board& board, Random& random);

// The turn procedure of the opponent entity. Its variables keep the names the
// room exposes them by.
struct MrSmart {
    int aiwaittimer = 60;  // thinking frames left in this turn
    int cpucanplay = 1;    // 0 once this decision has made its move
    int tttrandomsidetrap = 0;

    enum class Phase {
        Waiting,   // not Mr. Smart's turn: the brain stays as it was
        Thinking,  // show the brain
        Deciding,  // hide the brain; at most one release action was performed
    };
    struct Turn {
        Phase phase = Phase::Waiting;
        Decision decision;
        Release release;
    };

    // One frame, during the per-frame updates. A deciding frame performs the
    // release action of the chosen cell through `perform`, which the room
    // points at the cell's own action so that Mr. Smart's move and the
    // player's tap are one and the same; it must act on `board`. Without it,
    // release() for Mr. Smart, so the status opacities must be in the board
    // before the call. While a won round waits for the restart, Mr. Smart
    // thinks without end; a drawn round does not hold him, but every move he
    // tries is refused.
    using Perform = std::function<Release(int cell)>;
    Turn frame(Board& board, Random& random, const Perform& perform);
    Turn frame(Board& board, Random& random);
};

}  // namespace tr::fc
