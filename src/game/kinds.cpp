// Every entity kind that room data may name, once, grouped by family. A name
// registered twice stops the game at start.
#include "frontend/frontend.h"
#include "game/game.h"
#include "props/props.h"
#include "puzzles/buttons.h"
#include "puzzles/baby.h"
#include "puzzles/burgers.h"
#include "puzzles/cassette.h"
#include "puzzles/coin_machine.h"
#include "puzzles/driving.h"
#include "puzzles/final_challenge.h"
#include "puzzles/finding.h"
#include "puzzles/judgment.h"
#include "puzzles/logic.h"
#include "puzzles/omelette.h"
#include "puzzles/rgb.h"
#include "puzzles/robot.h"
#include "puzzles/shadow.h"
#include "puzzles/too_hot.h"
#include "puzzles/wrap.h"
#include "puzzles/zombies.h"
#include "run/controller.h"
#include "run/results.h"
#include "run/timer.h"

namespace tr {

// Room data is loaded against this table, where an unknown kind is an error, so a kind left out
// here makes the rooms that place it fail to load. Two sorts of call fill it: add takes the one
// definition a factory returns, while the calls that are handed t itself work on the table as a
// whole. The second sort makes the order matter, since they can build on what was added before
// them.
void registerKinds(KindTable& t) {
    static constexpr RoomName kRunsEnds[] = {kHome, kResults};
    // Listing the two names as a room key table puts them under checkRoomKeys, which wants a room
    // file for each. Without rm_menu.room it would report: the rooms a run goes back to (game.h)
    // names room "rm_menu", which has no room file. The array is static, so it outlives this call.
    t.roomKeys("the rooms a run goes back to (game.h)", kRunsEnds);
    run::actSoundKeys(t);

    // Shared props: the families below add their rooms' rules to these.
    for (const char* name : {"happy", "sad", "happy2"}) t.add(props::face(name));
    // One factory serves three kinds: each name is added as a separate entry, so room data can
    // place flame2 without flame.
    for (const char* name : {"flame", "flame2", "flame3"}) t.add(props::flame(name));
    t.add(props::tutArrow());
    t.add(props::dottedSquare());
    t.add(props::squareBig());
    for (const char* name : {"soccer", "beachball", "teddy_bear"}) t.add(props::picture(name));
    t.add(props::black());
    t.add(props::white());
    t.add(props::differenceMark());

    // Run flow and scoring.
    t.add(run::globalController());
    // checkRooms counts home, reset, success, failure and star by these literal names in every
    // room that has a global_controller. If one is renamed in its definition and in the room data,
    // the list there must change too, or each such room is reported as having 0 of it.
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
    run::timerRoomKeys(t);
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
    // Takes the table instead of returning a kind, so its place among the adds counts: at this
    // point the props, the run kinds and init are in, the menu's own kinds not yet.
    frontend::extendOverlays(t);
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
    t.add(frontend::achievementNotDone());

    // Button puzzles.
    t.add(buttons::buttonBlue());
    t.add(buttons::buttonGreen());
    t.add(buttons::buttonRed());
    t.add(buttons::buttonPink());
    t.add(buttons::squareRed());
    t.add(buttons::dottedCircle());
    t.add(buttons::decor());
    // A family's extend is where it adds its rooms' rules to kinds already in the table, the
    // shared props among them. Keep it below the adds it builds on. The room names those rules
    // stand in are later checked against the room files by checkRoomKeys.
    buttons::extend(t);

    // RGB, the secret level and the judgment puzzles.
    t.add(rgb::elephant());
    t.add(rgb::elephantWings());
    t.add(rgb::candy());
    t.add(rgb::spider());
    t.add(rgb::secretSky());
    t.add(rgb::explosion());
    t.add(rgb::spiderPiece());
    t.add(rgb::spiderPiece2());
    rgb::extend(t);
    t.add(judgment::buttonYellow());
    for (const char* name : {"tree", "plus", "minus", "up", "down"}) t.add(judgment::piece(name));
    t.add(judgment::ice());
    t.add(judgment::halves());
    t.add(judgment::rightAngle());
    judgment::extend(t);

    // Driving, the coin machine and match-three, zombies, proper shadow.
    t.add(driving::car());
    t.add(driving::go());
    t.add(driving::stop());
    // Three kinds from one factory, told apart by the arguments. Wherever a call in this function
    // gives two names, the second is the first with spr_ in front, as in woman and spr_woman; keep
    // the pair in step when adding one.
    t.add(driving::passenger("woman", "spr_woman"));
    t.add(driving::passenger("woman2", "spr_woman2"));
    t.add(driving::passenger("kid", "spr_kid"));
    t.add(driving::sun());
    driving::extend(t);
    t.add(coinmachine::slot());
    t.add(coinmachine::piece("slot_blur", "spr_slot_blur"));
    t.add(coinmachine::piece("gumslot", "spr_gumslot"));
    t.add(coinmachine::coin());
    t.add(coinmachine::gum());
    t.add(coinmachine::screw());
    t.add(coinmachine::startButton());
    t.add(coinmachine::serviceHole());
    t.add(coinmachine::creditScreen());
    t.add(coinmachine::squareGreen());
    t.add(coinmachine::squareBlue());
    coinmachine::extend(t);
    t.add(zombies::zombie());
    zombies::extend(t);
    t.add(shadow::dog());
    t.add(shadow::dogShadow("dog_shadow_left", "spr_dog_shadow_left"));
    t.add(shadow::dogShadow("dog_shadow_center", "spr_dog_shadow_center"));
    t.add(shadow::dogShadow("dog_shadow_right", "spr_dog_shadow_right"));
    t.add(shadow::light("light_sun", "spr_light_sun"));
    t.add(shadow::light("light_beam", "spr_light_beam"));

    // Finding and matching, too hot, omelette, cassette tape.
    t.add(finding::choice("basketball"));
    t.add(finding::choice("umbrella"));
    t.add(finding::reveal());
    t.add(finding::treasure());
    t.add(finding::blackSquare());
    for (const char* dish : {"sushi", "tacos", "pizza", "greek_salad", "poutine", "tandoori"}) t.add(finding::dish(dish));
    t.add(finding::basketballa());
    // Only two of the balls come from this factory: soccer is already in the table as a shared
    // prop, and basketball is added above as a choice. Adding either again here would register its
    // name twice.
    t.add(finding::ball("hockey"));
    t.add(finding::ball("football"));
    // Each goal is a ball's name with _g behind it (soccer and soccer_g), which keeps the two
    // apart in a table where a name may stand only once.
    for (const char* goal : {"basketball_g", "soccer_g", "hockey_g", "football_g"}) t.add(finding::goal(goal));
    finding::extend(t);
    // The one family here with no add of its own: all it contributes goes through this call, so it
    // relies on the table as filled so far.
    toohot::extend(t);
    t.add(omelette::egg());
    t.add(omelette::eggCrack());
    t.add(omelette::eggOpen());
    t.add(omelette::mushrooms());
    t.add(omelette::gratedCheese());
    omelette::extend(t);
    t.add(cassette::casette());
    t.add(cassette::cassetteSpin());
    t.add(cassette::tool("pen", "spr_pen"));
    t.add(cassette::tool("tape", "spr_tape"));
    t.add(cassette::tool("fork", "spr_fork"));
    t.add(cassette::tapeBroken());
    t.add(cassette::cassetteTabs());

    // Logic and shapes, feed the baby, burgers, build a robot, wrap and give.
    t.add(logic::corner());
    t.add(logic::questionmark());
    t.add(logic::triangle());
    t.add(logic::dottedTriangle());
    t.add(logic::tutLine());
    logic::extend(t);
    t.add(baby::bib());
    t.add(baby::pacifier());
    t.add(baby::spoon());
    // This is the baby family's own picture, not props::picture from the top: it takes a sprite
    // name and a number besides the kind's name, so the two calls cannot be swapped.
    t.add(baby::picture("baby_mouth_smile", "spr_baby_mouth_smile", 60));
    t.add(baby::picture("baby_mouth_open", "spr_baby_mouth_open", 60));
    t.add(baby::picture("baby_mouth_munch", "spr_baby_mouth_munch", 60));
    t.add(baby::picture("baby_cheeks", "spr_baby_cheeks", 55));
    t.add(baby::picture("food_spot", "spr_food_spot", 50));
    // The numbers fall from 60 at burger_bottom to 50 at burger_top, each used once within the
    // burger. The gap between pickles (56) and top (50) holds the two splats below, at 55 and 54,
    // so look at all eight together before changing one.
    t.add(burgers::ingredient("burger_bottom", "spr_burger_bottom", 60));
    t.add(burgers::ingredient("burger_patty", "spr_burger_patty", 59));
    t.add(burgers::ingredient("burger_cheese", "spr_burger_cheese", 58));
    t.add(burgers::ingredient("burger_onions", "spr_burger_onions", 57));
    t.add(burgers::ingredient("burger_pickles", "spr_burger_pickles", 56));
    t.add(burgers::ingredient("burger_top", "spr_burger_top", 50));
    t.add(burgers::splat("burger_ketchup", "spr_burger_ketchup", 55));
    t.add(burgers::splat("burger_mustard", "spr_burger_mustard", 54));
    t.add(burgers::ketchupBottle());
    t.add(burgers::mustardBottle());
    t.add(burgers::dottedBurger());
    t.add(burgers::paperTowel());
    t.add(burgers::paperTowelFull());
    t.add(burgers::ketchupSpot());
    t.add(burgers::trash());
    t.add(wrap::giftBox());
    t.add(wrap::giftCover());
    wrap::extend(t);
    t.add(robot::droidHead());
    t.add(robot::droidBody());
    t.add(robot::droidLeftArm());
    t.add(robot::droidRightArm());
    t.add(robot::droidDottedLine());

    // Final challenge.
    t.add(finalchallenge::excellentController());
    t.add(finalchallenge::finalPersistent());
    t.add(finalchallenge::finalController());
    // Both ends are included, so the factory is called sixteen times, with 1 to 16 and never with
    // 0. Code that finds a cell from a zero-based index has to add one.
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
    finalchallenge::extend(t);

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
    // Stands after every add in this function, so the table it receives already holds all the
    // kinds registered above. A new kind belongs before this line if the call is to find it.
    frontend::extendForComfort(t);
}

}  // namespace tr
