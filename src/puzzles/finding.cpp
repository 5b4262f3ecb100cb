// The finding and matching puzzles.
//
//   HiddenObject .... slide the narrow window over the picture, then name what
//                     hides there: the beach ball, chosen at the first touch
//   HiddenObject2 ... the same, but the answer is the basketball, lifted on;
//   HiddenObject3     merely touching the beach ball fails
//   _5_Differences .. tap the 5 (or 7) places where the lower picture differs
//   _7_Differences    from the upper one; nothing fails
//   WorldFoods ...... carry each dish to its country's place along the top;
//   WorldFoods2       a dish in another's window fails
//   Associations .... each ball into the goal of its sport; any other goal fails
//
// The choices count only in the strip at the bottom of the screen (the
// finger's y above 1000): the same pictures may stand in the scene above.
#include "puzzles/finding.h"

#include <array>
#include <string>

#include "puzzles/mechanics.h"
#include "run/achievements.h"

namespace tr::finding {
namespace {

using namespace tr::puzzle;

struct FindingGlobals : GlobalVars {
    int differences5 = 0, differences7 = 0;  // differences found
    int ballsingoals = 0;                     // balls scored in Associations
};

FindingGlobals& globals(World& w) { return w.globals<FindingGlobals>(); }

bool inChoiceStrip(World& w) { return w.finger().y > 1000; }

void setOpacity(World& w, std::string_view kind, double o) {
    if (Entity* e = w.find(kind)) e->opacity = o;
}

// ---- Hidden-object rooms ---------------------------------------------------

void rightAnswer(World& w) {
    if (isRoom(w, "HiddenObject")) {
        // The treasure stays for a player who found it with the window.
        if (!achievementFired(w))
            if (Entity* t = w.find("treasure")) t->x = 3000;
        setOpacity(w, "reveal", 0);
    } else {
        setOpacity(w, "reveal", 0);
        setOpacity(w, "black_square", 0);
        if (isRoom(w, "HiddenObject3")) w.screenView("HiddenObject3");
    }
    solve(w);
}

void beachballHeld(World& w, Entity&) {
    if (!playing(w) || !inChoiceStrip(w)) return;
    if (isRoom(w, "HiddenObject")) rightAnswer(w);
    else fail(w);
}

void basketballTap(World& w, Entity&) {
    if (!playing(w) || !inChoiceStrip(w)) return;
    if (isRoom(w, "HiddenObject")) fail(w);
    else rightAnswer(w);
}

void umbrellaTap(World& w, Entity&) {
    if (playing(w) && inChoiceStrip(w)) fail(w);
}

// The window slides sideways only.
void revealHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    self.x = w.finger().x;
    if (!isRoom(w, "HiddenObject")) return;
    setOpacity(w, "tut_arrow", 0);
    if (self.x > 765) unlockOnce(w, 2, "Ach_NarrowView");
}

// The slider's picture is its window; the dark sheet round it, which hides
// the rest of the picture wherever the window stands, is drawn to either side.
constexpr Colour kSheet{58, 53, 80};
constexpr double kWindowHalf = 200, kSheetHalfHeight = 400, kSheetReach = 1000;

void revealDraw(World& w, Entity& self) {
    if (self.opacity > 0) {
        const double top = self.y - kSheetHalfHeight, bottom = self.y + kSheetHalfHeight;
        w.drawRect({self.x - kWindowHalf - kSheetReach, top, self.x - kWindowHalf, bottom}, kSheet, self.opacity);
        w.drawRect({self.x + kWindowHalf, top, self.x + kWindowHalf + kSheetReach, bottom}, kSheet, self.opacity);
    }
    w.drawSelf(self);
    if (isRoom(w, "HiddenObject3") && playing(w)) hint(w, 78, 975, "Friendly advice: careful on the next challenge!");
}

void arrowStep(World& w, Entity& self) {
    if (state(w).puzzlesuccess == kSolved) self.opacity = 0;
}

// ---- Difference rooms ------------------------------------------------------

void markCreate(World& w, Entity&) {
    globals(w).differences5 = 0;
    globals(w).differences7 = 0;
}

// A mark counts once: a found one is shown, and a shown one is not counted.
void markTap(World& w, Entity& self) {
    if (!playing(w) || !near(self.opacity, 0)) return;
    auto& g = globals(w);
    ++(isRoom(w, "_5_Differences") ? g.differences5 : g.differences7);
    w.sound().play("snd_candy_fire");
    self.opacity = 1;
}

void markStep(World& w, Entity&) {
    if (!playing(w)) return;
    const auto& g = globals(w);
    if (isRoom(w, "_5_Differences") ? g.differences5 == 5 : g.differences7 == 7) solve(w);
}

// ---- World foods rooms -----------------------------------------------------

struct Window {
    double left, right, placeX;
};
constexpr double kPlaceY = 460, kShelf = 480;
constexpr std::array<Window, 3> kWindows{{{120, 200, 160}, {375, 455, 415}, {620, 700, 660}}};
constexpr std::array<const char*, 3> kFoods{"sushi", "tacos", "pizza"};
constexpr std::array<const char*, 3> kFoods2{"greek_salad", "poutine", "tandoori"};

// Whether a dish up on the shelf lies where another dish belongs.
bool misplaced(int slot, const Entity& d) {
    if (d.y >= kShelf) return false;
    switch (slot) {
        case 0: return d.x > 370;
        case 1: return d.x > 620 || d.x < 210;
        default: return d.x < 620;
    }
}

void dishHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    follow(w, self);
    const auto& names = isRoom(w, "WorldFoods") ? kFoods : kFoods2;
    std::array<Entity*, 3> dish{};
    for (std::size_t i = 0; i < 3; ++i) dish[i] = w.find(names[i]);
    for (std::size_t i = 0; i < 3; ++i)
        if (Entity* d = dish[i]; d && d->y < kShelf && d->x > kWindows[i].left && d->x < kWindows[i].right)
            d->x = kWindows[i].placeX, d->y = kPlaceY;
    bool all = true;
    for (std::size_t i = 0; i < 3; ++i)
        all = all && dish[i] && dish[i]->x == kWindows[i].placeX && dish[i]->y == kPlaceY;
    if (all) solve(w);
    for (std::size_t i = 0; i < 3; ++i)
        if (dish[i] && misplaced(static_cast<int>(i), *dish[i])) fail(w);
}

// ---- Associations ----------------------------------------------------------

struct Sport {
    const char* ball;
    const char* goal;
    double size;              // the scale at which the ball fits its goal
    double x, y;              // where a scored ball rests
    double left, right, top;  // its goal's mouth (all but the basketball's)
};
constexpr std::size_t kBasketball = 0;
constexpr std::array<Sport, 4> kSports{{{"basketballa", "basketball_g", 0.3, 610, 1100, 0, 0, 0},
                                        {"soccer", "soccer_g", 0.25, 620, 310, 590, 650, 340},
                                        {"hockey", "hockey_g", 0.25, 630, 620, 600, 660, 650},
                                        {"football", "football_g", 0.25, 630, 830, 600, 660, 860}}};

std::size_t sportOf(World& w, const Entity& ball) {
    for (std::size_t i = 0; i < kSports.size(); ++i)
        if (w.kind(kSports[i].ball) == ball.kind) return i;
    return kBasketball;
}

// The basketball drops in as soon as it touches the hoop; the others must be
// carried into their goal's mouth.
bool scores(World& w, Entity& ball, std::size_t sport) {
    const Sport& s = kSports[sport];
    if (sport == kBasketball) return gap(w, ball, s.goal) < 1;
    return ball.x > s.left && ball.x < s.right && ball.y < s.top;
}

bool atWrongGoal(World& w, Entity& ball, std::size_t sport) {
    for (std::size_t i = 0; i < kSports.size(); ++i)
        if (i != sport && gap(w, ball, kSports[i].goal) < 1) return true;
    return false;
}

void ballHeld(World& w, Entity& self) {
    const std::size_t sport = sportOf(w, self);
    const Sport& s = kSports[sport];
    // A scored ball has shrunk to its goal's size and stays there.
    if (!playing(w) || self.xscale <= s.size + kEpsilon) return;
    follow(w, self);
    if (scores(w, self, sport)) {
        self.xscale = self.yscale = s.size;
        self.x = s.x, self.y = s.y;
        w.sound().play("snd_sports_crowd");
        ++globals(w).ballsingoals;
    }
    // The basketball is judged every frame instead, held or not.
    if (sport != kBasketball && atWrongGoal(w, self, sport)) fail(w);
}

void basketballCreate(World& w, Entity&) { globals(w).ballsingoals = 0; }

void basketballStep(World& w, Entity& self) {
    if (!playing(w)) return;
    if (atWrongGoal(w, self, kBasketball)) fail(w);
    if (globals(w).ballsingoals == 4) solve(w);
}

KindDef plain(const char* name, std::string sprite, double depth = 0) {
    return std::move(KindDef(name).sprite(std::move(sprite)).depth(depth));
}

}  // namespace

KindDef choice(const char* name) {
    KindDef k = plain(name, std::string("spr_choice_") + name);
    if (std::string_view(name) == "basketball") k.in({"HiddenObject", "HiddenObject2", "HiddenObject3"}, Slot::Tap, basketballTap);
    else k.in({"HiddenObject", "HiddenObject2", "HiddenObject3"}, Slot::Tap, umbrellaTap);
    return k;
}

KindDef reveal() {
    // The window's panel lines up with the dark strips beside it; lifted, it
    // would show the seams.
    return std::move(plain("reveal", "spr_reveal", 200)
                         .noTouchLook()
                         .in({"HiddenObject", "HiddenObject2", "HiddenObject3"}, Slot::Held, revealHeld)
                         .in({"HiddenObject", "HiddenObject2", "HiddenObject3"}, Slot::Draw, revealDraw));
}

KindDef treasure() { return plain("treasure", "spr_treasure", 700); }
KindDef blackSquare() { return plain("black_square", "spr_black_square", 600); }

KindDef dish(const char* name) {
    const bool first = std::string_view(name) == kFoods[0] || std::string_view(name) == kFoods[1] ||
                       std::string_view(name) == kFoods[2];
    return std::move(plain(name, std::string("spr_dish_") + name, 100)
                         .in({first ? "WorldFoods" : "WorldFoods2"}, Slot::Held, dishHeld));
}

KindDef basketballa() {
    return std::move(plain("basketballa", "spr_ball_basketball", 100)
                         .on(Slot::Create, basketballCreate)
                         .in({"Associations"}, Slot::Held, ballHeld)
                         .in({"Associations"}, Slot::Step, basketballStep));
}

KindDef ball(const char* name) {
    return std::move(plain(name, std::string("spr_ball_") + name, 100).in({"Associations"}, Slot::Held, ballHeld));
}

// The goals have no rules: the balls measure themselves against them.
KindDef goal(const char* name) {
    const std::string_view n(name);
    return plain(name, "spr_goal_" + std::string(n.substr(0, n.size() - 2)), 500);
}

void extend(KindTable& t) {
    t.globals<FindingGlobals>({field("differences5", &FindingGlobals::differences5),
                               field("differences7", &FindingGlobals::differences7),
                               field("ballsingoals", &FindingGlobals::ballsingoals)});
    // The beach ball and the soccer ball are SameSize's pictures too; that
    // family registers them. Our rooms give them pictures of their own.
    t.extend("beachball").in({"HiddenObject", "HiddenObject2", "HiddenObject3"}, Slot::Held, beachballHeld);
    t.extend("soccer").in({"Associations"}, Slot::Held, ballHeld);
    t.extend("tut_arrow").in({"HiddenObject"}, Slot::Step, arrowStep);
    t.extend("achievement_done").on(Slot::Create, markCreate);
    t.extend("achievement_done").in({"_5_Differences", "_7_Differences"}, Slot::Tap, markTap);
    t.extend("achievement_done").in({"_5_Differences", "_7_Differences"}, Slot::Step, markStep);
}

}  // namespace tr::finding
