// The check that drawing changes nothing a rule reads: a draw rule that does
// change something is caught, with what it changed named.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/game.h"
#include "sim_runner.h"
#include "tools/sim/draw_check.h"

namespace tr {
namespace {

// Added to button_blue through extend. The names of the kind and of the field meet again in the
// expected report, button_blue#1.bumps.
struct Bumps : KindVars {
    int bumps = 0;
};

void pureDraw(World& w, Entity& self) { w.drawSelf(self); }
void bumpingDraw(World&, Entity& self) { ++self.vars<Bumps>().bumps; }
void soundingDraw(World& w, Entity&) { w.sound().play("snd_click"); }
// The index is thrown away, since taking it is enough to move the random numbers on.
void drawingAtRandom(World& w, Entity&) { (void)w.random().index(6); }
void movingDraw(World&, Entity& self) { self.x += 1; }

TEST(DrawCheck, ADrawRuleThatChangesStateIsCaughtAndNamed) {
    const struct {
        Handler draw;
        const char* problem;  // empty: none
    } cases[] = {
        {pureDraw, ""},
        {bumpingDraw, "drawing frame 1 of Tap again changed button_blue#1.bumps (2 -> 3)"},
        {soundingDraw, "drawing frame 1 of Tap again changed the sounds and events"},
        {drawingAtRandom, "drawing frame 1 of Tap again changed the random numbers"},
        {movingDraw, "drawing frame 1 of Tap again changed button_blue#1.x"},
    };
    for (const auto& c : cases) {
        // A fresh setup for each case, so that no draw rule of an earlier case stays on
        // button_blue. The kinds are registered first because extend needs the kind to be there.
        GameSetup game;
        registerKinds(game.kinds);
        game.kinds.extend("button_blue").vars<Bumps>({field("bumps", &Bumps::bumps)}).in({"Tap"}, Slot::Draw, c.draw);
        ASSERT_FALSE(game.load(TR_ASSETS).has_value());
        sim::DrawCheck check;
        std::ostringstream out, err;
        sim::runScript(game, "start Tap\nframes 3\n", "script", out, err, {}, nullptr, &check);
        const std::string expected = c.problem;
        // Only the start is compared, so the case for x can leave out the values. An empty
        // expectation would match the start of anything, so there the whole problem must be empty.
        EXPECT_EQ(expected.empty() ? check.problem() : check.problem().substr(0, expected.size()), expected);
    }
}

}  // namespace
}  // namespace tr
