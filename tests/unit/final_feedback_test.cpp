// The final challenge shows and sounds every move, and keeps a decided
// round's banner off the counters: through the simulator, which logs the
// sounds a script's own `expect` cannot see.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim_runner.h"

namespace tr {
namespace {

using testing::runSim;
using testing::shippedGame;

TEST(FinalFeedback, EveryMoveIsHeard) {
    struct Case {
        const char* what;
        std::string setup;  // after the round's first frame; the player is to move
        const char* cell;
        const char* sound;  // the effect the move must start, or "" for none
    };
    // Status entities at 0 unless set: every blow breaks the piece.
    const std::string plain = "set x_bomb_super.opacity 0\nset o_bomb_super.opacity 0\nset o_shield.opacity 0\n";
    const Case cases[] = {
        {"a placement", plain, "ttt_16", "sound snd_ttt_place"},
        {"a blow that breaks", plain + "set ttt2 2\n", "ttt_2", "sound snd_glass_break"},
        {"a super blow that blocks", plain + "set x_bomb_super.opacity 1\nset ttt2 2\n", "ttt_2",
         "sound snd_glass_break"},
        {"a blow a shield absorbs", plain + "set o_shield.opacity 1\nset ttt2 2\n", "ttt_2", "sound snd_shield_block"},
        {"a tap on one's own piece", plain + "set ttt2 1\n", "ttt_2", ""},
    };
    for (const Case& c : cases) {
        const std::string script = "seed 3\nstart FinalChallenge\nframe\nset pturn 1\nset cpuisthinking 0\n" + c.setup +
                                   "print events\ntap @" + c.cell + "\nprint events\n";
        const auto run = runSim(shippedGame(), script);
        ASSERT_EQ(run.status, sim::kPassed) << c.what << ": " << run.errors;
        // Besides the press's click, exactly the move's own sound, if any.
        EXPECT_TRUE(run.has("sound snd_click")) << c.what;
        std::vector<std::string> moveSounds;
        for (const std::string& s : run.starting("sound "))
            if (s != "sound snd_click") moveSounds.push_back(s);
        const std::vector<std::string> want = *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
        EXPECT_EQ(moveSounds, want) << c.what;
    }
}

TEST(FinalFeedback, MrSmartsPlacementsSoundLower) {
    const auto run = runSim(shippedGame(), "seed 3\nstart FinalChallenge\nframes 61\nexpect popieces 9\nprint events\n");
    ASSERT_EQ(run.status, sim::kPassed) << run.errors;
    EXPECT_TRUE(run.has("sound snd_ttt_place pitch 0.8"));
}

TEST(FinalFeedback, BannerKeepsToTheRowTheLineLeavesFree) {
    struct Case {
        const char* what;
        std::string board;
        const char* banner;
        double y;
    };
    const Case cases[] = {
        // Rows of the board at y 474 (top) and 846 (bottom); its middle at 660.
        {"a line in the top row", "set ttt1 1\nset ttt2 1\nset ttt3 1\n", "tttwinner_x", 846},
        {"a line down to the bottom row", "set ttt8 2\nset ttt12 2\nset ttt16 2\n", "tttwinner_o", 474},
        {"a diagonal from the top row", "set ttt3 1\nset ttt6 1\nset ttt9 1\n", "tttwinner_x", 846},
        {"no line: out of placements", "set popieces 0\n", "tttwinner_x", 660},
    };
    for (const Case& c : cases) {
        const std::string script = "seed 3\nstart FinalChallenge\nframe\n" + c.board + "frame\nprint " + c.banner +
                                   ".opacity\nprint " + c.banner + ".y\n";
        const auto run = runSim(shippedGame(), script);
        ASSERT_EQ(run.status, sim::kPassed) << c.what << ": " << run.errors;
        EXPECT_TRUE(run.has(std::string(c.banner) + ".opacity = 1")) << c.what;
        char y[64];
        std::snprintf(y, sizeof y, "%s.y = %g", c.banner, c.y);
        EXPECT_TRUE(run.has(y)) << c.what;
    }
}

}  // namespace
}  // namespace tr
