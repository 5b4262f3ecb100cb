// The round judge: looks at the board every frame, ends the round on a line of
// three, on a side running out of placements or on a full board, and fades the
// room out before the next round.
//
//   kLines, hasLine ... the 24 lines of three and whether a side holds one
//   Verdict ........... what one frame's check asks of the room
//   RoundJudge ........ the per-frame check and the entities it shows and hides
#pragma once

#include <array>

#include "final_challenge/board.h"

namespace tr::fc {

// Three consecutive cells of a row, a column or a diagonal. A longer run of
// one side's pieces contains at least one of them.
inline constexpr std::array<std::array<int, 3>, 24> kLines = {{
    {1, 2, 3},   {2, 3, 4},   {5, 6, 7},    {6, 7, 8},
    {9, 10, 11}, {10, 11, 12}, {13, 14, 15}, {14, 15, 16},
    {1, 5, 9},   {5, 9, 13},  {2, 6, 10},   {6, 10, 14},
    {3, 7, 11},  {7, 11, 15}, {4, 8, 12},   {8, 12, 16},
    {1, 6, 11},  {2, 7, 12},  {5, 10, 15},  {6, 11, 16},
    {3, 6, 9},   {4, 7, 10},  {7, 10, 13},  {8, 11, 14},
}};

// Whether some line holds three of `piece` (kX or kO). Only pieces count:
// a blocked, broken or empty cell breaks a line.
bool hasLine(const Board& board, int piece);

// Added to the run's score for every round the player wins.
inline constexpr int kRoundPoints = 10;

struct Verdict {
    // kPlayer or kMrSmart in the one frame in which that side wins the round;
    // 0 otherwise. The room adds the point to the match score and, for the
    // player, kRoundPoints to the run's score with the success sound.
    int point = 0;
    // The fade is complete: restart the room for the next round.
    bool restart = false;
};

// The judge's own flag and the entities it reads and writes, by their names:
// the three banners' opacities (shown at exactly 1, hidden at exactly 0), the
// black overlay's opacity and whether it has been placed over the screen at
// (0, 0), and the visibility of the thinking brain and its lit version. The
// room copies the entities in before frame() and out after it; the opponent
// shows and hides `brain` in between.
struct RoundJudge {
    int delayreached = 0;  // 1 from the frame the round is decided
    double tttwinner_x = 0;
    double tttwinner_o = 0;
    double tttnowinner = 0;
    double black = 0;
    bool blackAtOrigin = false;
    bool brain = false;
    bool brain_light_on = false;

    // One frame's check. `puzzlesuccess` is 3 while the match is undecided;
    // once it is not, nobody loses on placements and the fade stops, so the
    // room controller can take over. Sets board.tttwinner as the round ends.
    Verdict frame(Board& board, int puzzlesuccess);
};

}  // namespace tr::fc
