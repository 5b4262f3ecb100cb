// The omelette puzzles: the egg follows any finger on the screen, and must
// be cracked on the bowl's rim before it goes into the pan.
//
//   Omelette ............. crack the egg, then into the pan; a whole egg fails
//   OmeletteWithCheese ... the same, then the cheese on the cooked egg; cheese
//                          in the pan before the egg is cracked fails
//
// The egg carries every rule of both rooms, run in each frame in which the
// screen is held; a piece lying in the pan is judged at the next touch. The
// mushrooms in the pan fade as they overcook (the time bonus does that);
// cooking the egg makes them fresh again.
#include "puzzles/omelette.h"

#include "puzzles/mechanics.h"

namespace tr::omelette {
namespace {

using namespace tr::puzzle;

struct EggVars : KindVars {
    int eggcracked = 0;
    int eggcracksoundplayed = 0;
    int eggcooksoundplayed = 0;
    int mouseclicked = 0;
};

struct CheeseGlobals : GlobalVars {
    int gratedcheeseclicked = 0;  // 1 while the cheese is held; a tap on it lets go
};

// The egg is held below and left of the finger, so the finger never hides it;
// the crack sits on the egg's lower left.
constexpr double kEggDx = -100, kEggDy = 100, kCrackDx = -31, kCrackDy = 29;
constexpr double kCheeseX = 535, kCheeseY = 1060;
constexpr double kFreshMushrooms = 0.9;

// The bowl's rim, an open box: an egg exactly on its edge does not crack.
bool onCrackSpot(const Entity& e) { return e.x > 70 && e.x < 140 && e.y > 550 && e.y < 600; }
bool inPan(const Entity& e) { return e.x > 400 && e.y > 925; }

bool shown(const Entity* e) { return e && near(e->opacity, 1); }
void setOpacity(Entity* e, double o) {
    if (e) e->opacity = o;
}

void eggCreate(World& w, Entity&) { w.globals<CheeseGlobals>().gratedcheeseclicked = 0; }

// ---- Both rooms ------------------------------------------------------------

void carry(World& w, Entity& self) {
    self.x = w.finger().x + kEggDx;
    self.y = w.finger().y + kEggDy;
    if (Entity* crack = w.find("egg_crack")) crack->x = self.x + kCrackDx, crack->y = self.y + kCrackDy;
}

void crack(World& w, Entity& self, EggVars& v) {
    if (!onCrackSpot(self) || v.eggcracksoundplayed != 0) return;
    setOpacity(w.find("egg_crack"), 1);
    w.sound().play("snd_egg_crack");
    v.eggcracksoundplayed = 1;
    v.eggcracked = 1;
}

// Returns whether the egg was cooked in this frame.
bool cook(World& w, Entity& self, EggVars& v) {
    Entity* crackMark = w.find("egg_crack");
    if (!shown(crackMark) || !inPan(self) || v.eggcooksoundplayed != 0) return false;
    w.sound().play("snd_egg_cooking");
    v.eggcooksoundplayed = 1;
    setOpacity(w.find("egg_open"), 1);
    self.opacity = 0;
    crackMark->opacity = 0;
    setOpacity(w.find("mushrooms"), kFreshMushrooms);
    return true;
}

void wholeEggInPan(World& w, Entity& self, const EggVars& v) {
    if (v.eggcracked == 0 && inPan(self)) fail(w);
}

// ---- Omelette --------------------------------------------------------------

void omeletteScreenHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& v = self.vars<EggVars>();
    carry(w, self);
    v.mouseclicked = 1;
    crack(w, self, v);
    if (cook(w, self, v)) solve(w);
    wholeEggInPan(w, self, v);
}

void omeletteDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (playing(w) && self.vars<EggVars>().mouseclicked == 0) {
        w.drawText(300, 550, "Ah! Fine cuisine!", hintStyle(w, 500));
    }
}

// ---- OmeletteWithCheese ----------------------------------------------------

void settleCheese(Entity& cheese) { cheese.x = kCheeseX, cheese.y = kCheeseY; }

void cheeseScreenHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& v = self.vars<EggVars>();
    // While the cheese is held the egg stays where it is.
    if (w.globals<CheeseGlobals>().gratedcheeseclicked == 0) carry(w, self);
    crack(w, self, v);
    cook(w, self, v);
    Entity* cheese = w.find("grated_cheese");
    if (cheese && shown(w.find("egg_open")) && inPan(*cheese)) {
        settleCheese(*cheese);
        solve(w);
    }
    wholeEggInPan(w, self, v);
    if (cheese && v.eggcracked == 0 && inPan(*cheese)) {
        settleCheese(*cheese);
        fail(w);
    }
}

void cheeseHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    follow(w, self);
    w.globals<CheeseGlobals>().gratedcheeseclicked = 1;
}

void cheeseTap(World& w, Entity&) {
    if (playing(w)) w.globals<CheeseGlobals>().gratedcheeseclicked = 0;
}

}  // namespace

KindDef egg() {
    KindDef k("egg");
    k.sprite("spr_egg")
        .depth(400)
        .vars<EggVars>({field("eggcracked", &EggVars::eggcracked),
                        field("eggcracksoundplayed", &EggVars::eggcracksoundplayed),
                        field("eggcooksoundplayed", &EggVars::eggcooksoundplayed),
                        field("mouseclicked", &EggVars::mouseclicked)})
        .on(Slot::Create, eggCreate)
        .in({"Omelette"}, Slot::ScreenHeld, omeletteScreenHeld)
        .in({"Omelette"}, Slot::Draw, omeletteDraw)
        .in({"OmeletteWithCheese"}, Slot::ScreenHeld, cheeseScreenHeld);
    return k;
}

KindDef eggCrack() { return std::move(KindDef("egg_crack").sprite("spr_egg_crack").depth(390)); }
KindDef eggOpen() { return std::move(KindDef("egg_open").sprite("spr_egg_open").depth(600)); }
KindDef mushrooms() { return std::move(KindDef("mushrooms").sprite("spr_mushrooms").depth(650)); }

KindDef gratedCheese() {
    KindDef k("grated_cheese");
    k.sprite("spr_grated_cheese")
        .depth(500)
        .in({"OmeletteWithCheese"}, Slot::Held, cheeseHeld)
        .in({"OmeletteWithCheese"}, Slot::Tap, cheeseTap);
    return k;
}

void extend(KindTable& t) {
    t.globals<CheeseGlobals>({field("gratedcheeseclicked", &CheeseGlobals::gratedcheeseclicked)});
}

}  // namespace tr::omelette
