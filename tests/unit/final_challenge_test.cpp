// The final challenge without a room: the board and its release action, the
// round judge, and Mr. Smart's choices and timing.
//
//   Helpers ............ boards written as four rows of cell symbols
//   Board .............. names, round set-up, tidy step, blows
//   Judge .............. lines, running out, draws, points, fade
//   Opponent list ...... the ordered pattern list against a hand transcription
//   Opponent play ...... decisions on chosen boards, side traps, timing
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "final_challenge/board.h"
#include "final_challenge/judge.h"
#include "final_challenge/opponent.h"
#include "platform/random.h"

namespace tr::fc {
namespace {

// ---- Helpers ---------------------------------------------------------------

// Cells row by row: X and O pieces, '.' empty, '#' blocked, '*' broken.
// Spaces are only for the eye.
Board boardOf(std::string_view rows) {
    // Only the cells are written here. The rest keeps the values of a fresh Board, and later tests
    // count on them: 10 placements and 5 hammers a side, with Mr. Smart to move.
    Board b;
    // Cells are numbered from 1, left to right and top to bottom: 1 to 4 is the top row, and 6, 7,
    // 10 and 11 are the middle.
    int k = 1;
    for (char ch : rows) {
        if (ch == ' ') continue;
        // Checked before the write, so a seventeenth symbol fails the test without touching a cell
        // that does not exist. The break leaves k at 17, which keeps the check after the loop
        // quiet.
        EXPECT_LE(k, kCells) << "too many cells in \"" << rows << '"';
        if (k > kCells) break;
        switch (ch) {
            case 'X': b.ttt(k) = kX; break;
            case 'O': b.ttt(k) = kO; break;
            case '.': b.ttt(k) = kEmpty; break;
            case '#': b.ttt(k) = kBlocked; break;
            case '*': b.ttt(k) = kBroken; break;
            default: ADD_FAILURE() << "unknown cell symbol " << ch;
        }
        // An unknown symbol still uses up its cell, so one typing error is reported once and does
        // not shift the cells after it.
        ++k;
    }
    EXPECT_EQ(k, kCells + 1) << "too few cells in \"" << rows << '"';
    return b;
}

// The reverse of boardOf, so boards can be compared as text and a failure prints a readable
// position.
std::string rowsOf(const Board& b) {
    std::string s;
    for (int k = 1; k <= kCells; ++k) {
        // The cell's value is the index into this string, so its order must follow the constants:
        // blocked 0, X 1, O 2, empty 3, broken 4.
        s += "#XO.*"[b.ttt(k)];
        // A space follows cells 4, 8 and 12 but not 16, to match the spacing of the expected
        // strings exactly.
        if (k % 4 == 0 && k < kCells) s += ' ';
    }
    return s;
}

// ---- Board -----------------------------------------------------------------

TEST(Board, GameWideNamesReachTheirFields) {
    Board b;
    // Addresses are compared, not values: writing through the name must change the very field the
    // rules read.
    for (int k = 1; k <= kCells; ++k)
        EXPECT_EQ(b.var("ttt" + std::to_string(k)), &b.ttt(k)) << k;
    EXPECT_EQ(b.var("pturn"), &b.pturn);
    EXPECT_EQ(b.var("pxpieces"), &b.pxpieces);
    EXPECT_EQ(b.var("popieces"), &b.popieces);
    EXPECT_EQ(b.var("pxbombs"), &b.pxbombs);
    EXPECT_EQ(b.var("pobombs"), &b.pobombs);
    EXPECT_EQ(b.var("tttwinner"), &b.tttwinner);
    EXPECT_EQ(b.var("cpuisthinking"), &b.cpuisthinking);
    EXPECT_EQ(b.var("blockedspacemiddle1"), &b.blockedspacemiddle1);
    EXPECT_EQ(b.var("blockedspacearound"), &b.blockedspacearound);
    // The numbers just outside 1 to 16 must give null instead of a neighbouring field.
    EXPECT_EQ(b.var("ttt0"), nullptr);
    EXPECT_EQ(b.var("ttt17"), nullptr);
    // Guards the list of names against an entry that var() cannot resolve.
    for (std::string_view name : Board::varNames()) EXPECT_NE(b.var(name), nullptr) << name;
}

TEST(Board, EveryRoundBlocksOneMiddleAndOneOuterCell) {
    Random random(42);
    std::map<int, int> middles, outers;
    for (int round = 0; round < 2000; ++round) {
        // Each round starts from the remains of another one, with pieces, broken and blocked
        // cells, a drawn result and spent counts, so a value that startRound forgets to reset
        // shows up.
        Board b = boardOf("XO*# XO*# XO*# XO*#");
        b.tttwinner = kDrawn;
        b.pturn = kPlayer;
        b.pxpieces = b.pobombs = 0;
        b.cpuisthinking = 1;
        startRound(b, random);
        ASSERT_TRUE(isMiddle(b.blockedspacemiddle1));
        ASSERT_FALSE(isMiddle(b.blockedspacearound));
        for (int k = 1; k <= kCells; ++k) {
            // Exactly the two recorded cells may be blocked. Leftovers of the old board would fail
            // here as well.
            const bool blocked = k == b.blockedspacemiddle1 || k == b.blockedspacearound;
            ASSERT_EQ(b.ttt(k), blocked ? kBlocked : kEmpty) << k;
        }
        ASSERT_EQ(b.pturn, kMrSmart);
        ASSERT_EQ(b.tttwinner, kInPlay);
        ASSERT_EQ(b.cpuisthinking, 0);
        ASSERT_EQ(b.pxpieces, 10);
        ASSERT_EQ(b.popieces, 10);
        ASSERT_EQ(b.pxbombs, 5);
        ASSERT_EQ(b.pobombs, 5);
        ++middles[b.blockedspacemiddle1];
        ++outers[b.blockedspacearound];
    }
    // With 2000 rounds, an even pick would give each outer cell about 167 turns, so a missing one
    // means it cannot be drawn. The fixed seed makes the outcome repeatable.
    EXPECT_EQ(middles.size(), 4u);
    EXPECT_EQ(outers.size(), 12u);
}

// The tidy step empties broken cells whenever the tapped cell is a legal
// target for the side to move, whether or not a move follows.
TEST(Board, TidyStepAndRefusedMoves) {
    // One call of release and the state around it. In pturn 1 is the player and 2 Mr. Smart;
    // pieces is given to both sides; by is who taps, which need not be the side to move.
    struct Case {
        const char* name;
        const char* rows;
        int pturn, cpuisthinking, tttwinner, pieces, pxbombs, pobombs;
        int cell;
        Side by;
        const char* after;
        int pturnAfter;
    };
    // Legality is judged for the side to move, not for the one who taps. With Mr. Smart to move,
    // the player's tap on an X is a legal hammer target for Mr. Smart while pobombs is 5, so cell
    // 1 is emptied although nothing moves. With pobombs at 0 it is no target and the broken cell
    // stays. A decided round or spent placements stop the move but not the tidying.
    const Case cases[] = {
        {"player places after the tidy step", "*... .... .... ....", 1, 0, 0, 10, 5, 5, 2, kPlayer,
         ".X.. .... .... ....", 2},
        {"Mr. Smart places after the tidy step", "*... .... .... ....", 2, 0, 0, 10, 5, 5, 2,
         kMrSmart, ".O.. .... .... ....", 1},
        {"a broken cell is no target", "*... .... .... ....", 1, 0, 0, 10, 5, 5, 1, kPlayer,
         "*... .... .... ....", 1},
        {"a blocked cell is no target", "#*.. .... .... ....", 1, 0, 0, 10, 5, 5, 1, kPlayer,
         "#*.. .... .... ....", 1},
        {"own piece is no target", "*X.. .... .... ....", 1, 0, 0, 10, 5, 5, 2, kPlayer,
         "*X.. .... .... ....", 1},
        {"their piece without hammers", "*O.. .... .... ....", 1, 0, 0, 10, 0, 5, 2, kPlayer,
         "*O.. .... .... ....", 1},
        {"tap on empty while Mr. Smart thinks", "*... .... .... ....", 2, 1, 0, 10, 5, 5, 3,
         kPlayer, ".... .... .... ....", 2},
        {"tap on own X while Mr. Smart thinks with hammers", "*X.. .... .... ....", 2, 1, 0, 10,
         5, 5, 2, kPlayer, ".X.. .... .... ....", 2},
        {"tap on own X while Mr. Smart thinks without hammers", "*X.. .... .... ....", 2, 1, 0,
         10, 5, 0, 2, kPlayer, "*X.. .... .... ....", 2},
        {"tap before Mr. Smart's flag goes up", "*... .... .... ....", 2, 0, 0, 10, 5, 5, 3,
         kPlayer, ".... .... .... ....", 2},
        {"round already decided", "*... .... .... ....", 1, 0, 1, 10, 5, 5, 3, kPlayer,
         ".... .... .... ....", 1},
        {"round drawn", "*O.. .... .... ....", 1, 0, 3, 10, 5, 5, 2, kPlayer,
         ".O.. .... .... ....", 1},
        {"no placements left", "*... .... .... ....", 1, 0, 0, 0, 5, 5, 3, kPlayer,
         ".... .... .... ....", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = boardOf(c.rows);
        b.pturn = c.pturn;
        b.cpuisthinking = c.cpuisthinking;
        b.tttwinner = c.tttwinner;
        b.pxpieces = b.popieces = c.pieces;
        b.pxbombs = c.pxbombs;
        b.pobombs = c.pobombs;
        const Release r = release(b, c.cell, c.by);
        EXPECT_EQ(rowsOf(b), c.after);
        EXPECT_EQ(b.pturn, c.pturnAfter);
        // Both sides start with the same count, so the sum tells whether a placement was paid for
        // without asking whose: 20 before, 19 after a placed piece, 20 after a refusal.
        EXPECT_EQ(b.pxpieces + b.popieces, 2 * c.pieces - (r.placed ? 1 : 0));
        // No case here ends in a blow, so neither side may lose a hammer.
        EXPECT_EQ(b.pxbombs, c.pxbombs);
        EXPECT_EQ(b.pobombs, c.pobombs);
        EXPECT_EQ(r.blow, Blow::None);
    }
}

TEST(Board, BrokenCellIsFreeOnlyFromTheMoveAfterNext) {
    Board b = boardOf(".... O... .... ....");
    // Needed because a fresh Board has Mr. Smart to move, and the player's blow would be refused.
    b.pturn = kPlayer;
    EXPECT_EQ(release(b, 5, kPlayer).blow, Blow::Broken);
    // The broken cell is no target, so this attempt neither tidies the board nor uses up the turn;
    // Mr. Smart can still move on the next line.
    EXPECT_FALSE(release(b, 5, kMrSmart).moved());
    EXPECT_EQ(b.ttt(5), kBroken);
    // Placing on cell 1 is legal and tidies first, which empties cell 5. That is why the player
    // may take it one move later.
    EXPECT_TRUE(release(b, 1, kMrSmart).placed);
    EXPECT_EQ(rowsOf(b), "O... .... .... ....");
    EXPECT_TRUE(release(b, 5, kPlayer).placed);
    EXPECT_EQ(b.ttt(5), kX);
}

// Each outcome, for either attacker. The attacker's own shield and the
// defender's super hammer are up to show that they play no part.
TEST(Board, BlowOutcomes) {
    // shield belongs to the side being struck and super to the striker. cellAfter is read only
    // when pieceStays is false.
    struct Case {
        double shield, super;
        Blow blow;
        bool pieceStays;
        int cellAfter;  // when the piece does not stay
        double shieldAfter, superAfter;
    };
    // A shield counts as up only above 0.1, and a super hammer only when full. An absorbed blow
    // costs the shield 0.54, so 1 becomes 0.46. A full super hammer is used up whether or not a
    // shield was in the way, and leaves the cell blocked instead of broken.
    const Case cases[] = {
        {0, 0, Blow::Broken, false, kBroken, 0, 0},
        {0, 1, Blow::Blocked, false, kBlocked, 0, 0},
        {1, 0, Blow::Absorbed, true, 0, 0.46, 0},
        {1, 1, Blow::ShieldSmashed, false, kBlocked, 0, 0},
        {0.1, 0, Blow::Broken, false, kBroken, 0.1, 0},    // exactly 0.1 is down
        {0.05, 1, Blow::Blocked, false, kBlocked, 0.05, 0},
        {1, 0.5, Blow::Absorbed, true, 0, 0.46, 0.5},      // half a super hammer is no super hammer
        {0, 0.5, Blow::Broken, false, kBroken, 0, 0.5},
    };
    for (Side attacker : {kPlayer, kMrSmart}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "attacker " << attacker << " shield " << c.shield
                                            << " super " << c.super);
            // This flag swaps the roles of all fields below. The conditional expressions that are
            // assigned to name the field itself, so one body sets up and checks both directions.
            const bool player = attacker == kPlayer;
            Board b = player ? boardOf(".... .O.. .... ....") : boardOf(".... .X.. .... ....");
            const int piece = b.ttt(6);
            b.pturn = attacker;
            (player ? b.o_shield : b.x_shield) = c.shield;
            (player ? b.x_bomb_super : b.o_bomb_super) = c.super;
            (player ? b.x_shield : b.o_shield) = 1;
            (player ? b.o_bomb_super : b.x_bomb_super) = 1;

            const Release r = release(b, 6, attacker);
            EXPECT_EQ(r.blow, c.blow);
            EXPECT_EQ(r.glassBreaks(), c.blow == Blow::Broken || c.blow == Blow::Blocked);
            EXPECT_EQ(b.ttt(6), c.pieceStays ? piece : c.cellAfter);
            EXPECT_NEAR(player ? b.o_shield : b.x_shield, c.shieldAfter, 1e-9);
            EXPECT_NEAR(player ? b.x_bomb_super : b.o_bomb_super, c.superAfter, 1e-9);
            EXPECT_EQ(player ? b.x_shield : b.o_shield, 1);
            EXPECT_EQ(player ? b.o_bomb_super : b.x_bomb_super, 1);
            // The turn passes and one hammer is spent whatever the outcome, including a blow the
            // shield absorbs. Placements are not touched by a blow.
            EXPECT_EQ(b.pturn, player ? kMrSmart : kPlayer);
            EXPECT_EQ(player ? b.pxbombs : b.pobombs, 4);
            EXPECT_EQ(player ? b.pobombs : b.pxbombs, 5);
            EXPECT_EQ(b.pxpieces, 10);
            EXPECT_EQ(b.popieces, 10);
        }
    }
}

TEST(Board, FullShieldAbsorbsTwoBlowsAndGivesWayToTheThird) {
    Board b = boardOf(".... .O.. .... ....");
    b.pturn = kPlayer;
    b.o_shield = 1;
    const Blow expected[] = {Blow::Absorbed, Blow::Absorbed, Blow::Broken};
    // Mr. Smart has to move between the blows, or the player's next one would come out of turn.
    // These cells keep clear of the piece on 6.
    const int smartsMoves[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        // The shield runs 1, 0.46, -0.08. The second blow still meets 0.46, above the limit of
        // 0.1, and is absorbed; the third meets -0.08 and breaks the piece.
        EXPECT_EQ(release(b, 6, kPlayer).blow, expected[i]);
        EXPECT_EQ(b.ttt(6), i < 2 ? kO : kBroken);
        EXPECT_EQ(b.pxbombs, 4 - i);
        EXPECT_EQ(b.pturn, kMrSmart);
        EXPECT_TRUE(release(b, smartsMoves[i], kMrSmart).placed);
    }
    // The value may drop below zero, since the cost is taken off in full; nothing raises it back
    // to 0.
    EXPECT_NEAR(b.o_shield, -0.08, 1e-9);
}

TEST(Board, SuperHammerWorksOncePerRoundEvenAgainstARaisedShield) {
    Board b = boardOf(".... .OO. .... ....");
    b.pturn = kPlayer;
    b.o_shield = 1;
    b.x_bomb_super = 1;
    // One blow spends both the shield and the super hammer, so the next strike, on cell 7, is an
    // ordinary one and merely breaks the piece.
    EXPECT_EQ(release(b, 6, kPlayer).blow, Blow::ShieldSmashed);
    EXPECT_EQ(b.ttt(6), kBlocked);
    EXPECT_TRUE(release(b, 16, kMrSmart).placed);
    EXPECT_EQ(release(b, 7, kPlayer).blow, Blow::Broken);
    // This placement also empties cell 7, broken by the blow before it. Cell 6 was blocked by the
    // super hammer, and tidying does not reopen it.
    EXPECT_TRUE(release(b, 15, kMrSmart).placed);
    EXPECT_EQ(rowsOf(b), ".... .#.. .... ..OO") << "the blocked cell stays blocked";
}

// ---- Judge -----------------------------------------------------------------

TEST(Judge, LinesOfThree) {
    struct Case {
        const char* rows;
        int winner;
    };
    // A line needs three neighbouring cells in a row, column or diagonal. Three pieces with a gap
    // between them do not count, whatever fills the gap.
    const Case cases[] = {
        {"XXXX .... .... ....", kPlayerWon},   // a row of four holds two lines
        {"XX#X .... .... ....", kInPlay},
        {"XX*X .... .... ....", kInPlay},
        {"XXOX .... .... ....", kInPlay},
        {"..XX X... .... ....", kInPlay},      // rows do not wrap
        {"..X. ..X. ..X. ....", kPlayerWon},
        {".... X... X... X...", kPlayerWon},
        {"X... .X.. ..X. ....", kPlayerWon},
        {".... ...O ..O. .O..", kMrSmartWon},
        {".... ..O. .O.. O...", kMrSmartWon},
        {"X.X. .X.. .... ....", kInPlay},
        {"OO.O .... OO.O ....", kInPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Board b = boardOf(c.rows);
        RoundJudge judge;
        // The second argument says whether the match is still on: these tests pass 3 for a running
        // match, and 1 or 0 for a decided one.
        const Verdict v = judge.frame(b, 3);
        EXPECT_EQ(b.tttwinner, c.winner);
        // The winner's constant doubles as the side that gets the point, so the two can be
        // compared directly; a round in play gives 0.
        EXPECT_EQ(v.point, c.winner == kInPlay ? 0 : c.winner);
    }
}

TEST(Judge, RunningOutOfPlacementsAndFullBoards) {
    struct Case {
        const char* name;
        const char* rows;
        int pxpieces, popieces;
        int winner;
    };
    // The cases fix the order of the checks. A line is looked for first, so XXX wins even with no
    // placements left. Running out comes next and beats a full board, so only a full board with
    // placements left on both sides is drawn. A broken cell does not count as empty.
    const Case cases[] = {
        {"player's tenth placement without a line loses", "X... .... .... ....", 0, 1,
         kMrSmartWon},
        {"a tenth placement that makes a line wins", "XXX. .... .... ....", 0, 1, kPlayerWon},
        {"Mr. Smart's tenth placement without a line loses", "O... .... .... ....", 1, 0,
         kPlayerWon},
        {"both out in one frame: the player's round", "XO.. .... .... ....", 0, 0, kPlayerWon},
        {"full board without a line is drawn", "XX#O OOXX XXO# OOXX", 3, 3, kDrawn},
        {"broken cells count as filled", "XX#O OOX* XXO# OOXX", 3, 3, kDrawn},
        {"full board on a tenth placement loses", "XX#O OOXX XXO# OOXX", 0, 3, kMrSmartWon},
        {"an empty cell keeps the round going", "XX#O OOXX XXO# OOX.", 3, 3, kInPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = boardOf(c.rows);
        // Set by hand and not derived from the pieces in the rows: the judge goes by these counts,
        // so a single X with no placements left is enough for the test.
        b.pxpieces = c.pxpieces;
        b.popieces = c.popieces;
        RoundJudge judge;
        judge.frame(b, 3);
        EXPECT_EQ(b.tttwinner, c.winner);
    }
}

// The point is given once, the outcome's own banner alone is shown, and the
// room restarts 317 frames after the decision.
TEST(Judge, OutcomeBannerPointAndFade) {
    // x, o and none are the final values of the three banners. Exactly one of them must end at 1
    // and the others stay at 0.
    struct Case {
        const char* name;
        const char* rows;
        int point;
        double x, o, none;
    };
    const Case cases[] = {
        {"player's line", "XXX. .... .... ....", kPlayer, 1, 0, 0},
        {"Mr. Smart's line", "OOO. .... .... ....", kMrSmart, 0, 1, 0},
        {"both lines: the player's check comes first", "XXX. OOO. .... ....", kPlayer, 1, 0, 0},
        {"draw", "XX#O OOXX XXO# OOXX", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = boardOf(c.rows);
        RoundJudge judge;
        // Switched on beforehand, so that finding it off at the end shows that the judge cleared
        // it.
        judge.brain = true;
        int points = 0, restartFrame = 0;
        // Runs until the judge asks for the restart. The limit of 400 makes a restart that never
        // comes fail as frame 0 instead of looping for ever.
        for (int frame = 1; frame <= 400 && restartFrame == 0; ++frame) {
            const Verdict v = judge.frame(b, 3);
            if (v.point != 0) {
                // The point comes in the deciding frame itself. The judge is called again each
                // frame on the same board, so giving it twice would show here.
                EXPECT_EQ(frame, 1);
                EXPECT_EQ(v.point, c.point);
                ++points;
            }
            if (v.restart) restartFrame = frame;
        }
        EXPECT_EQ(points, c.point == 0 ? 0 : 1);
        // Counted with the deciding frame as frame 1, and the same for a win, a loss and a draw.
        EXPECT_EQ(restartFrame, 317);
        EXPECT_EQ(judge.tttwinner_x, c.x);
        EXPECT_EQ(judge.tttwinner_o, c.o);
        EXPECT_EQ(judge.tttnowinner, c.none);
        EXPECT_TRUE(judge.blackAtOrigin);
        EXPECT_FALSE(judge.brain);
        EXPECT_FALSE(judge.brain_light_on);
    }
}

TEST(Judge, DecidedMatchStopsTheFadeAndThePlacementChecks) {
    Board b = boardOf("XXX. .... .... ....");
    RoundJudge judge;
    // The match is on for this one frame, which gives the point and takes the fade one step to
    // 0.003.
    EXPECT_EQ(judge.frame(b, 3).point, kPlayer);
    for (int frame = 0; frame < 1000; ++frame) {
        const Verdict v = judge.frame(b, 1);
        ASSERT_FALSE(v.restart);
        ASSERT_EQ(v.point, 0);
    }
    // Still the single step from the first frame: a thousand frames of a decided match added
    // nothing, so no restart can follow. The banner is nevertheless fully shown.
    EXPECT_NEAR(judge.black, 0.003, 1e-9);
    EXPECT_EQ(judge.tttwinner_x, 1);

    Board out = boardOf("X... .... .... ....");
    out.pxpieces = 0;
    RoundJudge other;
    // With the match on, this board would be lost, as the running-out cases above show. Once the
    // match is decided the empty count is ignored and the round stays in play.
    EXPECT_EQ(other.frame(out, 0).point, 0);
    EXPECT_EQ(out.tttwinner, kInPlay);
}

TEST(Judge, BrainLightFollowsTheBrainWhileTheMatchIsOn) {
    Board b;
    RoundJudge judge;
    judge.brain = true;
    judge.frame(b, 3);
    EXPECT_TRUE(judge.brain_light_on);
    // The brain is still on here, so the light goes out because of the decided match alone.
    judge.frame(b, 1);
    EXPECT_FALSE(judge.brain_light_on);
    judge.brain = false;
    judge.frame(b, 3);
    EXPECT_FALSE(judge.brain_light_on);
}

// ---- Opponent list ---------------------------------------------------------

// Mr. Smart's patterns written out by hand, group by group, in the notation
// a+b→c, independently of the tables in the code. Only the numbers are read;
// each group says how many make one rule.
const char* const kCompleteText =
    "1+2→3, 2+3→1, 2+3→4, 3+4→2; 5+6→7, 6+7→5, 6+7→8, 7+8→6; 9+10→11, 10+11→9, 10+11→12, "
    "11+12→10; 13+14→15, 14+15→13, 14+15→16, 15+16→14 "
    "1+5→9, 5+9→1, 5+9→13, 9+13→5; 2+6→10, 6+10→2, 6+10→14, 10+14→6; 3+7→11, 7+11→3, "
    "7+11→15, 11+15→7; 4+8→12, 8+12→4, 8+12→16, 12+16→8 "
    "1+6→11, 6+11→1, 6+11→16, 11+16→6; 5+10→15, 10+15→5; 2+7→12, 7+12→2; 3+6→9, 6+9→3; "
    "4+7→10, 7+10→4, 7+10→13, 10+13→7; 8+11→14, 11+14→8 ";
// Two ends of a line with the middle missing. These 24 triples are appended both to the completing
// and to the blocking list, which is why they stand apart.
const char* const kMiddleGapText =
    "1+3→2, 2+4→3, 5+7→6, 6+8→7, 9+11→10, 10+12→11, 13+15→14, 14+16→15; 1+9→5, 5+13→9, "
    "2+10→6, 6+14→10, 3+11→7, 7+15→11, 4+12→8, 8+16→12; 5+15→10, 1+11→6, 6+16→11, 2+12→7, "
    "3+9→6, 4+10→7, 7+13→10, 8+14→11";
// Here the third number is the cell to strike and is one of the pair, not a third cell of the
// line.
const char* const kMiddlePairText =
    "2+3 strike 3; 6+7 strike 6; 10+11 strike 11; 14+15 strike 15; 5+9 strike 5; 6+10 strike 6; "
    "7+11 strike 11; 8+12 strike 12; 6+11 strike 11; 7+10 strike 7.";
// The same triples as for completing, in another order. For 2+3 the far end 4 comes before 1,
// while completing tries 1 first. Since the first fitting rule decides, the order is part of what
// is tested.
const char* const kBlockText =
    "1+2→3, 2+3→4, 2+3→1, 3+4→2; 5+6→7, 6+7→8, 6+7→5, 7+8→6; 9+10→11, 10+11→12, 10+11→9, "
    "11+12→10; 13+14→15, 14+15→16, 14+15→13, 15+16→14 "
    "1+5→9, 5+9→13, 5+9→1, 9+13→5; 2+6→10, 6+10→14, 6+10→2, 10+14→6; 3+7→11, 7+11→15, "
    "7+11→3, 11+15→7; 4+8→12, 8+12→16, 8+12→4, 12+16→8 "
    "1+6→11, 6+11→16, 11+16→6, 6+11→1; 5+10→15, 10+15→5; 2+7→12, 7+12→2; 3+6→9, 6+9→3; "
    "4+7→10, 7+10→13, 10+13→7, 7+10→4; 8+11→14, 11+14→8 ";
// Each pair reads as the cell that holds the X, then the empty neighbour to place on.
const char* const kNextToXText = "6→7, 7→6, 7→11, 11→7, 6→10, 10→6, 10→11, 11→10.";
// The first two numbers must both be empty, and the third, one of the two, is taken.
const char* const kOpenMiddleText =
    "6 and 7, place on 6; 6 and 10, place on 10; 10 and 11, place on 11; 7 and 11, place on 7.";
// The same eight pairs as for X, but 10 and 11 come before 6 and 10 here. The difference in order
// is intended to be kept.
const char* const kNextToOText = "6→7, 7→6, 7→11, 11→7, 10→11, 11→10, 6→10, 10→6.";
const char* const kSideTrapText =
    "2 and 3 (place on 3), 8 and 12 (place on 12), 14 and 15 (place on 14), 5 and 9 (place on 9).";
// Single cells, tried in this order when no earlier group fits.
const char* const kFallbackText = "2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 1, 4, 13, 16";

// Turns a text into groups of numbers: "1+2→3, 2+3→1" with size 3 gives {1, 2, 3} and {2, 3, 1}.
// Words, signs and arrows only separate numbers.
std::vector<std::vector<int>> chunks(std::string_view text, std::size_t size) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // The arrow takes several bytes that can be negative as plain char, and isdigit is
        // undefined for such values; hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int n = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            n = n * 10 + (text[i++] - '0');
        numbers.push_back(n);
    }
    // One number too few or too many would shift every group after it, so a remainder is reported
    // together with the text.
    EXPECT_EQ(numbers.size() % size, 0u) << text;
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i + size <= numbers.size(); i += size)
        out.emplace_back(numbers.begin() + static_cast<std::ptrdiff_t>(i),
                         numbers.begin() + static_cast<std::ptrdiff_t>(i + size));
    return out;
}

// One rule as read from the texts. needs is kept sorted so it can be compared with the code's
// rules whatever order they list their cells in; sidetrap is 0 outside group 8.
struct Expected {
    int group;
    bool hammer;
    std::vector<std::pair<int, int>> needs;  // cell, content; sorted
    int target;
    int sidetrap;
};

// Builds the whole list in the order of decision, group 1 to group 9. A rule's position here is
// the number that decide() reports, so the order of the calls below matters as much as their
// content.
std::vector<Expected> transcription() {
    std::vector<Expected> list;
    const auto add = [&](int group, bool hammer, std::vector<std::pair<int, int>> needs,
                         int target, int sidetrap = 0) {
        std::sort(needs.begin(), needs.end());
        list.push_back({group, hammer, std::move(needs), target, sidetrap});
    };
    auto completing = chunks(kCompleteText, 3);
    const auto gaps = chunks(kMiddleGapText, 3);
    // Appended after the pairs of neighbours, so in both lists a gap in the middle is tried only
    // when no neighbouring pair fits.
    completing.insert(completing.end(), gaps.begin(), gaps.end());
    auto blocking = chunks(kBlockText, 3);
    blocking.insert(blocking.end(), gaps.begin(), gaps.end());

    for (const auto& t : completing) add(1, false, {{t[0], kO}, {t[1], kO}, {t[2], kEmpty}}, t[2]);
    for (const auto& t : chunks(kMiddlePairText, 3)) add(2, true, {{t[0], kX}, {t[1], kX}}, t[2]);
    // The broken O is answered on the lower X of the pair; 10+13→7 alone
    // strikes 13.
    for (const auto& t : completing) {
        // The pair is struck on its lower number: for 7+10→4 that is 7.
        const int strike = (t[0] == 10 && t[1] == 13 && t[2] == 7) ? 13 : std::min(t[0], t[1]);
        add(3, true, {{t[0], kX}, {t[1], kX}, {t[2], kBroken}}, strike);
    }
    for (const auto& t : blocking) add(4, false, {{t[0], kX}, {t[1], kX}, {t[2], kEmpty}}, t[2]);
    for (const auto& p : chunks(kNextToXText, 2)) add(5, false, {{p[0], kX}, {p[1], kEmpty}}, p[1]);
    for (const auto& t : chunks(kOpenMiddleText, 3))
        add(6, false, {{t[0], kEmpty}, {t[1], kEmpty}}, t[2]);
    for (const auto& p : chunks(kNextToOText, 2)) add(7, false, {{p[0], kO}, {p[1], kEmpty}}, p[1]);
    // The pair's numbers are written one after the other to name the trap: 2 and 3 give 23, 8 and
    // 12 give 812. This is the value a decision reports as its draw.
    for (const auto& t : chunks(kSideTrapText, 3))
        add(8, false, {{t[0], kEmpty}, {t[1], kEmpty}}, t[2],
            std::stoi(std::to_string(t[0]) + std::to_string(t[1])));
    for (const auto& c : chunks(kFallbackText, 1)) add(9, false, {{c[0], kEmpty}}, c[0]);
    return list;
}

// Brings a rule of the code into the form used by Expected. Cell numbers start at 1, so a need
// with cell 0 is an unused place and is skipped.
std::vector<std::pair<int, int>> needsOf(const Rule& r) {
    std::vector<std::pair<int, int>> needs;
    for (const Need& n : r.needs)
        if (n.cell != 0) needs.emplace_back(n.cell, n.value);
    std::sort(needs.begin(), needs.end());
    return needs;
}

TEST(OpponentList, MatchesTheHandTranscriptionRuleByRule) {
    const std::vector<Expected> expected = transcription();
    std::map<int, int> perGroup;
    for (const Expected& e : expected) ++perGroup[e.group];
    // Checks the transcription before it is used as the yardstick, so a line lost from the texts
    // shows up as a wrong count. The 72s are 48 neighbouring pairs plus 24 gaps; the whole comes
    // to 266 rules.
    EXPECT_EQ(perGroup, (std::map<int, int>{{1, 72}, {2, 10}, {3, 72}, {4, 72}, {5, 8},
                                            {6, 4}, {7, 8}, {8, 4}, {9, 16}}));

    const std::span<const Rule> list = rules();
    // Must stop the test on failure, because the loop below uses one index for both lists.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Expected& e = expected[i];
        const Rule& r = list[i];
        SCOPED_TRACE(testing::Message() << "rule " << i << " of group " << e.group);
        EXPECT_EQ(r.group, e.group);
        EXPECT_EQ(r.hammer, e.hammer);
        EXPECT_EQ(needsOf(r), e.needs);
        EXPECT_EQ(r.target, e.target);
        EXPECT_EQ(r.sidetrap, e.sidetrap);
    }
}

// On a board holding only one rule's pattern (every other cell blocked, which
// no pattern matches), the decision is the first transcribed rule that fits,
// with hammers and without.
TEST(OpponentList, DecisionIsTheFirstRuleThatFits) {
    const std::vector<Expected> expected = transcription();
    Random random(3);
    for (const Expected& own : expected) {
        for (int hammers : {5, 0}) {
            // Blocked cells satisfy no need, so only the cells of this one pattern can make a rule
            // fit. Earlier rules may still fit the same cells, which is why the first match is
            // searched for and not assumed to be the pattern's own.
            Board b = boardOf("#### #### #### ####");
            for (auto [cell, value] : own.needs) b.ttt(cell) = value;
            b.pobombs = hammers;
            const Decision d = decide(b, random);

            // Stays -1 when nothing fits, matching the decision's own value. Two X with the rest
            // blocked and no hammers is such a board: there is no empty cell to place on, and the
            // expected cell is 0.
            int first = -1;
            for (std::size_t j = 0; j < expected.size() && first < 0; ++j) {
                const Expected& e = expected[j];
                const bool fits = std::all_of(e.needs.begin(), e.needs.end(), [&](auto need) {
                    return b.ttt(need.first) == need.second;
                });
                // Hammer rules drop out without hammers, and of the side traps only the drawn one
                // counts. The draw is read from the decision, so this search has to come after it.
                if (fits && (!e.hammer || hammers > 0) &&
                    (e.group != 8 || e.sidetrap == d.tttrandomsidetrap))
                    first = static_cast<int>(j);
            }
            SCOPED_TRACE(testing::Message() << "board " << rowsOf(b) << " hammers " << hammers);
            EXPECT_EQ(d.rule, first);
            EXPECT_EQ(d.cell, first < 0 ? 0 : expected[static_cast<std::size_t>(first)].target);
        }
    }
}

// ---- Opponent play ---------------------------------------------------------

TEST(OpponentPlay, ChosenBoards) {
    struct Case {
        const char* name;
        const char* rows;
        int pobombs;
        int cell;
    };
    // Pairs of cases differ only in the hammers. With X on 2 and 3, a hammer strikes 3; without
    // one the first blocking triple for the pair, 2+3→4, gives 4. With X on 7 and 10 and cell 4
    // broken, the middle pair is struck on 7 before the broken cell is considered; without hammers
    // 10's far end 13 is blocked. Cell 0 means no rule applied.
    const Case cases[] = {
        {"completing comes before blocking", "OO.. XX.. .... ....", 5, 3},
        {"a middle pair is struck though the row is dead", ".... OXXO .... ....", 5, 6},
        {"middle pair of a row with a hammer", ".XX. .... .... ....", 5, 3},
        {"middle pair of a row without hammers is blocked far end first", ".XX. .... .... ....",
         0, 4},
        {"own middle pair completes near end first", ".OO. .... .... ....", 0, 1},
        {"long diagonal blocked far end first", ".... .X.. ..X. ....", 0, 16},
        {"broken cell on 7 answered on 13", ".... ..*. .X.. X...", 5, 13},
        {"broken cell on 4 is answered as a middle pair", "...* ..X. .X.. ....", 5, 7},
        {"broken cell without hammers: block instead", "...* ..X. .X.. ....", 0, 13},
        {"no empty cell and no hammers", "XXOO OOXX XXOO OOXX", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = boardOf(c.rows);
        b.pobombs = c.pobombs;
        // The seed does not affect the results: each case is settled before the side traps or has
        // no empty cell for them.
        Random random(11);
        EXPECT_EQ(decide(b, random).cell, c.cell);
    }
}

// The first move of a round, for every pair of blocked cells, lands in the
// 61st frame of the round.
TEST(OpponentPlay, OpeningMoves) {
    for (int middle : {6, 7, 10, 11}) {
        for (int outer : {1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 16}) {
            SCOPED_TRACE(testing::Message() << "blocked " << middle << " and " << outer);
            // A fresh Board is empty and has Mr. Smart to move, so only the two blocked cells need
            // setting.
            Board b;
            b.ttt(middle) = b.ttt(outer) = kBlocked;
            Random random(static_cast<std::uint64_t>(middle * 100 + outer));
            MrSmart smart;
            for (int frame = 1; frame <= 60; ++frame) {
                // The flag must be up from the first frame and the turn must not change before the
                // decision.
                ASSERT_EQ(smart.frame(b, random).phase, MrSmart::Phase::Thinking) << frame;
                ASSERT_EQ(b.cpuisthinking, 1);
                ASSERT_EQ(b.pturn, kMrSmart);
            }
            const MrSmart::Turn turn = smart.frame(b, random);
            EXPECT_EQ(turn.phase, MrSmart::Phase::Deciding);
            EXPECT_TRUE(turn.release.placed);
            // Without pieces, the open middle pairs decide, in the order 6 and 7, 6 and 10, 10 and
            // 11, 7 and 11. With 6 blocked the first open pair is 10 and 11, played on 11; with 7
            // blocked it is 6 and 10, played on 10; otherwise 6 and 7 are open and 6 is taken. The
            // outer blocked cell plays no part.
            const int expected = middle == 6 ? 11 : middle == 7 ? 10 : 6;
            EXPECT_EQ(turn.decision.cell, expected);
            EXPECT_EQ(b.ttt(expected), kO);
            EXPECT_EQ(b.pturn, kPlayer);
            EXPECT_EQ(b.cpuisthinking, 0);
            EXPECT_EQ(smart.frame(b, random).phase, MrSmart::Phase::Waiting);
        }
    }
}

TEST(OpponentPlay, SideTrapIsAUniformPickOfFour) {
    // No rule of groups 1 to 7 fits this board, while all four side pairs are empty, so each
    // decision rests on the draw.
    const Board trap = boardOf("...# .#O. .OX. X...");
    // From the drawn pair, written as one number, to the cell that must be taken.
    const std::map<int, int> placeFor = {{23, 3}, {812, 12}, {1415, 14}, {59, 9}};
    std::map<int, int> counts;
    Random random(5);
    for (int i = 0; i < 4000; ++i) {
        const Decision d = decide(trap, random);
        ASSERT_EQ(rules()[static_cast<std::size_t>(d.rule)].group, 8);
        ASSERT_EQ(d.cell, placeFor.at(d.tttrandomsidetrap));
        ++counts[d.cell];
    }
    ASSERT_EQ(counts.size(), 4u);
    // 4000 draws give 1000 for each cell on average, with a standard deviation of about 27, so 100
    // leaves room for chance but not for a lopsided pick.
    for (auto [cell, n] : counts) EXPECT_NEAR(n, 1000, 100) << cell;

    // Only the drawn pair is tried: when it is not wholly empty the first
    // empty cell is taken, although the pair 5 and 9 is free.
    const Board fallback = boardOf("#.## .### .### ####");
    std::map<int, int> draws;
    for (int i = 0; i < 200; ++i) {
        const Decision d = decide(fallback, random);
        ++draws[d.tttrandomsidetrap];
        // Cells 2, 5 and 9 are empty. Only the draw 59 finds both its cells free and plays 9; the
        // draw 23 fails on blocked cell 3, and like the other two falls back to 2, the first in
        // the fallback order.
        ASSERT_EQ(d.cell, d.tttrandomsidetrap == 59 ? 9 : 2);
    }
    EXPECT_EQ(draws.size(), 4u);

    // One draw in every decision, also when an earlier rule decides or none
    // applies, so that replays stay in step.
    for (const char* rows : {"OO.. .... .... ....", "XXOO OOXX XXOO OOXX"}) {
        SCOPED_TRACE(rows);
        Board b = boardOf(rows);
        b.pobombs = 0;
        // Two generators with one seed: the first goes through a decision, the second makes a
        // single draw of four. Their next values from a very wide range agree only if both have
        // advanced equally.
        Random mine(9), reference(9);
        decide(b, mine);
        reference.index(4);
        EXPECT_EQ(mine.index(1u << 30), reference.index(1u << 30));
    }
}

// Decisions that make no move: another 60 frames of thinking, then another try.
TEST(OpponentPlay, NoMoveMeansAnotherThinkingPeriod) {
    struct Case {
        const char* name;
        const char* rows;
        int tttwinner;
        int pobombs;
    };
    // Two ways to end without a move. In the first there is neither an empty cell nor a hammer; in
    // the second cell 16 is empty and hammers are left, but release refuses because the round is
    // drawn.
    const Case cases[] = {
        {"no rule applies", "XXOO OOXX XXOO OOXX", kInPlay, 0},
        {"drawn round refuses every move", "XXOO OOXX XXOO OOX.", kDrawn, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = boardOf(c.rows);
        b.tttwinner = c.tttwinner;
        b.pobombs = c.pobombs;
        const std::string before = rowsOf(b);
        Random random(1);
        MrSmart smart;
        std::vector<int> deciding;
        for (int frame = 1; frame <= 183; ++frame) {
            const MrSmart::Turn t = smart.frame(b, random);
            if (t.phase == MrSmart::Phase::Deciding) {
                deciding.push_back(frame);
                EXPECT_FALSE(t.release.moved());
            }
        }
        // One period is 60 frames of thinking and one of deciding, so the attempts fall on 61, 2 *
        // 61 and 3 * 61. The wait must start afresh after a failed attempt.
        EXPECT_EQ(deciding, (std::vector<int>{61, 122, 183}));
        EXPECT_EQ(rowsOf(b), before);
        EXPECT_EQ(b.pturn, kMrSmart);
    }
}

TEST(OpponentPlay, WonRoundHoldsMrSmartThinking) {
    for (int winner : {kPlayerWon, kMrSmartWon}) {
        Board b = boardOf("XXX. .... .... ....");
        // Set by hand, since no judge runs here. The same line of X is used for both winners, so
        // what holds Mr. Smart back is this value and not the pieces.
        b.tttwinner = winner;
        Random random(1);
        MrSmart smart;
        for (int frame = 0; frame < 1000; ++frame) {
            ASSERT_EQ(smart.frame(b, random).phase, MrSmart::Phase::Thinking);
            // The timer never gets low enough to decide, even over 1000 frames, where a round in
            // play would decide in the 61st. A drawn round differs: there he goes on trying, as
            // the test above shows.
            ASSERT_GE(smart.aiwaittimer, 499);
            ASSERT_EQ(b.cpuisthinking, 1);
        }
        EXPECT_EQ(rowsOf(b), "XXX. .... .... ....");
    }
}

// A hammer rule keeps striking the same X while its pattern stands.
TEST(OpponentPlay, StrikesTheSameShieldedPieceUntilItBreaks) {
    Board b = boardOf(".... .XX. .... ....");
    b.x_shield = 1;
    Random random(1);
    MrSmart smart;
    const Blow expected[] = {Blow::Absorbed, Blow::Absorbed, Blow::Broken};
    // These moves hand the turn back without touching the pair on 6 and 7 or building the pair 2
    // and 3, which stands earlier in the list and would draw the hammer away.
    const int playersMoves[] = {16, 13, 4};
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn + 1);
        MrSmart::Turn t;
        // Sixty frames of thinking and the deciding one; t keeps only the last, which carries the
        // move.
        for (int frame = 0; frame < 61; ++frame) t = smart.frame(b, random);
        ASSERT_EQ(t.phase, MrSmart::Phase::Deciding);
        EXPECT_EQ(t.decision.cell, 6);
        // The shield wears down as in the Board test, 1, 0.46, -0.08, so the third strike breaks
        // the piece. Mr. Smart does not switch to 7, because the rule for 6 and 7 fits again each
        // time.
        EXPECT_EQ(t.release.blow, expected[turn]);
        EXPECT_EQ(b.pobombs, 4 - turn);
        EXPECT_TRUE(release(b, playersMoves[turn], kPlayer).placed);
    }
}

}  // namespace
}  // namespace tr::fc
