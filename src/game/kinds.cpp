// Every entity kind that room data may name, once, grouped by family. A name
// registered twice stops the game at start.
#include "frontend/frontend.h"
#include "game/game.h"
#include "puzzles/buttons.h"
#include "puzzles/final_challenge.h"
#include "puzzles/judgment.h"
#include "puzzles/rgb.h"
#include "run/controller.h"
#include "run/results.h"
#include "run/timer.h"

namespace tr {

void registerKinds(KindTable& t) {
    // Run flow and scoring.
    t.add(run::globalController());
    t.add(run::home());
    t.add(run::reset());
    t.add(run::success());
    t.add(run::failure());
    t.add(run::star());
    t.add(run::sunBeams());
    t.add(run::titleCorner());
    t.add(run::titleCorner2());
    t.add(run::achievementsBadge());
    t.add(run::timerController());
    t.add(run::title());
    t.add(run::smoke());
    t.add(run::rankRookie());
    t.add(run::rankCurious());
    t.add(run::rankAmateur());
    t.add(run::rankSerious());
    t.add(run::rankPro());
    t.add(run::rankMaster());
    t.add(run::rankGenius());

    // Front end.
    t.add(frontend::init());
    t.add(frontend::black());
    t.add(frontend::white());
    t.add(frontend::menuController());
    t.add(frontend::titleE());
    t.add(frontend::brain());
    t.add(frontend::brainLightOn());
    t.add(frontend::brainLightBase());
    t.add(frontend::play());
    t.add(frontend::rate());
    t.add(frontend::ad());
    t.add(frontend::about());
    t.add(frontend::eula());
    t.add(frontend::twitter());
    t.add(frontend::facebook());
    t.add(frontend::homeMenu());
    t.add(frontend::resetScore());
    t.add(frontend::resetAchievements());
    t.add(frontend::brelvo());
    t.add(frontend::runCycle());
    t.add(frontend::laser());
    t.add(frontend::achievementsController());
    t.add(frontend::achievementDone());
    t.add(frontend::achievementNotDone());

    // Button puzzles.
    t.add(buttons::buttonBlue());
    t.add(buttons::buttonGreen());
    t.add(buttons::buttonRed());
    t.add(buttons::buttonPink());
    t.add(buttons::squareBig());
    t.add(buttons::squareRed());
    t.add(buttons::dottedCircle());
    t.add(buttons::dottedSquare());
    t.add(buttons::flame("flame"));
    t.add(buttons::flame("flame2"));
    t.add(buttons::flame("flame3"));
    t.add(buttons::face("happy", "spr_happy"));
    t.add(buttons::face("sad", "spr_sad"));
    t.add(buttons::face("happy2", "spr_happy2"));
    t.add(buttons::tutArrow());
    t.add(buttons::decor());

    // RGB, the secret level and the judgment puzzles.
    t.add(rgb::elephant());
    t.add(rgb::elephantWings());
    t.add(rgb::candy());
    t.add(rgb::spider());
    t.add(rgb::explosion());
    t.add(rgb::spiderPiece());
    t.add(rgb::spiderPiece2());
    rgb::extend(t);
    t.add(judgment::buttonYellow());
    for (const char* name : {"tree", "soccer", "teddy_bear", "beachball", "plus", "minus", "up", "down"})
        t.add(judgment::piece(name));
    t.add(judgment::ice());
    t.add(judgment::rightAngle());
    judgment::extend(t);

    // Driving, the coin machine and match-three, zombies, proper shadow.

    // Finding and matching, too hot, omelette, cassette tape.

    // Logic and shapes, feed the baby, burgers, build a robot, wrap and give.

    // Final challenge.
    t.add(finalchallenge::excellentController());
    t.add(finalchallenge::finalPersistent());
    t.add(finalchallenge::finalController());
    for (int k = 1; k <= 16; ++k) t.add(finalchallenge::cell(k));
    t.add(finalchallenge::opponent());
    t.add(finalchallenge::judge());
    t.add(finalchallenge::status("x_shield", "spr_x_shield"));
    t.add(finalchallenge::status("o_shield", "spr_o_shield"));
    t.add(finalchallenge::status("x_bomb_super", "spr_x_bomb_super"));
    t.add(finalchallenge::status("o_bomb_super", "spr_o_bomb_super"));
    t.add(finalchallenge::banner("tttwinner_x", "spr_tttwinner_x"));
    t.add(finalchallenge::banner("tttwinner_o", "spr_tttwinner_o"));
    t.add(finalchallenge::banner("tttnowinner", "spr_tttnowinner"));

    // Practice, the nudge and the comfort settings, beside the run.
    t.add(frontend::practiceButton());
    t.add(frontend::settingsButton());
    t.add(frontend::practiceController());
    t.add(frontend::practiceTile());
    t.add(frontend::practiceRetry());
    t.add(frontend::settingsController());
    t.add(frontend::volumeDown());
    t.add(frontend::volumeUp());
    t.add(frontend::hintsSwitch());
    frontend::extendForComfort(t);
}

}  // namespace tr
