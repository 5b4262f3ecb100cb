// The kitchen puzzles. Rules are grouped by room; each entity kind lists the
// rules of every room it stands in.
//
//   Cheeseburger ... bun, patty, cheese, extras if you like, then the top bun
//   Hamburger ...... the same without cheese: cheese anywhere fails
//   Plainburger .... bun, patty, top bun; any extra or sauce fails
//   CleanTheMess ... wipe every stain, bin the towel; the bottle is a trap
#include "puzzles/burgers.h"

#include <cmath>

#include "puzzles/mechanics.h"
#include "run/achievements.h"

namespace tr::burgers {

// Decides the three burger rooms and the stain-wiping room. In a burger room, dragged ingredients
// snap and lock, and held bottles move a splat onto the bun; the bottom bun's step then reads
// those positions into Layers, and this function turns them into a verdict. It keeps no memory: a
// wrong order is caught because the layers are judged on every step while the room is being
// played, so a layer without its support fails at once. In the cleaning room the towel does the
// work, with the opacity of its overlay as the count of stains soaked up.
Judgement judge(Burger burger, const Layers& l) {
    const bool extras = l.ketchup || l.mustard || l.pickles || l.onions;
    const Judgement failed{Verdict::Failed, false};
    switch (burger) {
        case Burger::Cheese: {
            if (!l.bottom && l.patty) return failed;
            if ((!l.bottom || !l.patty) && l.cheese) return failed;
            const bool base = l.bottom && l.patty && l.cheese;
            // Ketchup squirted after the patty but before the cheese fails here, since the base is
            // not yet complete.
            if (!base && extras) return failed;
            if (!base && l.top) return failed;
            // A correct but unfinished stack stays undecided, and the next step judges it again.
            if (!(base && l.top)) return {};
            // The pickles are not asked for: with them too it still counts.
            return {Verdict::Solved, l.onions && l.ketchup && l.mustard};
        }
        case Burger::Ham: {
            if (!l.bottom && l.patty) return failed;
            // Fails even on a complete base, so cheese can't be added late either.
            if (l.cheese) return failed;
            const bool base = l.bottom && l.patty;
            if (!base && extras) return failed;
            if (!base && l.top) return failed;
            return base && l.top ? Judgement{Verdict::Solved, false} : Judgement{};
        }
        case Burger::Plain: {
            if (!l.bottom && l.patty) return failed;
            if (l.cheese || l.pickles || l.onions || l.ketchup || l.mustard) return failed;
            const bool base = l.bottom && l.patty;
            if (!base && l.top) return failed;
            return base && l.top ? Judgement{Verdict::Solved, false} : Judgement{};
        }
    }
    // Reached only by a value that is none of the three enumerators.
    return {};
}

namespace {

using namespace tr::puzzle;

struct IngredientVars : KindVars {
    // Set when the ingredient snaps and not cleared by its rules, so a placed layer can't be
    // picked up again.
    int lockobject = 0;
};
struct BottleVars : KindVars {
    int bottlesquirtsoundplayed = 0;
};
struct TowelVars : KindVars {
    // Whether the current sheet has made its ripping sound; binning the sheet clears it.
    int paperpickedup = 0;
    int numberofpaperused = 0;
    int mouseclicked = 0;
};


// ---- The burger rooms -------------------------------------------------------

struct Snap {
    const char* kind;
    double minY, maxY;  // the zone: x above 570 and y strictly between these
    double x, y;        // the snap point
};
constexpr double kOpen = 1e9;
// Smaller y is higher on the plate. A snap point may lie outside its own zone: a patty at (600,
// 700) jumps to (618, 682), though its zone starts below 690. The lock keeps that from mattering.
constexpr Snap kSnaps[] = {
    {"burger_bottom", 690, kOpen, 618, 720}, {"burger_patty", 690, kOpen, 618, 682},
    {"burger_cheese", 640, kOpen, 618, 667}, {"burger_onions", 640, kOpen, 618, 667},
    {"burger_pickles", 640, kOpen, 618, 657}, {"burger_top", -kOpen, 690, 618, 635},
};

// The result points into the static table, so it stays valid. A kind without an entry gives null
// and never snaps.
const Snap* snapOf(World& w, const Entity& e) {
    for (const Snap& s : kSnaps)
        if (w.kind(s.kind) == e.kind) return &s;
    return nullptr;
}

bool inPlace(World& w, std::string_view kind) {
    for (const Snap& s : kSnaps)
        if (s.kind == kind) {
            const Entity* e = w.find(kind);
            return e && at(e, s.x, s.y);
        }
    return false;
}

bool sauceOn(World& w, std::string_view splat, double above) {
    const Entity* s = w.find(splat);
    const Entity* bun = w.find("burger_bottom");
    return s && bun && near(s->y, bun->y - above);
}

Burger burgerOf(World& w) {
    if (isRoom(w, "Cheeseburger")) return Burger::Cheese;
    if (isRoom(w, "Hamburger")) return Burger::Ham;
    // Plain is the fallback, so a further burger room would need its own test here.
    return Burger::Plain;
}

// Unlike the other drags, an unlocked ingredient still follows the finger
// once the burger is decided; it only stops snapping.
void ingredientHeld(World& w, Entity& self) {
    auto& v = self.vars<IngredientVars>();
    if (v.lockobject) return;
    follow(w, self);
    if (!playing(w)) return;
    const Snap* s = snapOf(w, self);
    if (s && self.x > 570 && self.y > s->minY && self.y < s->maxY) {
        self.x = s->x, self.y = s->y;
        v.lockobject = 1;
        // Each layer seats a little higher in pitch as the burger grows.
        w.sound().setPitch("snd_snap", 0.9 + (720 - s->y) / 250);
        w.sound().play("snd_snap");
    }
}

void judgeStep(World& w, Entity&) {
    if (!playing(w)) return;
    Layers l;
    l.bottom = inPlace(w, "burger_bottom");
    l.patty = inPlace(w, "burger_patty");
    l.cheese = inPlace(w, "burger_cheese");
    l.onions = inPlace(w, "burger_onions");
    l.pickles = inPlace(w, "burger_pickles");
    l.top = inPlace(w, "burger_top");
    l.ketchup = sauceOn(w, "burger_ketchup", 56);
    l.mustard = sauceOn(w, "burger_mustard", 59);
    const Burger burger = burgerOf(w);
    const Judgement j = judge(burger, l);
    if (j.verdict == Verdict::Failed) fail(w);
    if (j.verdict != Verdict::Solved) return;
    if (Entity* outline = w.find("dotted_burger")) outline->opacity = 0;
    if (burger == Burger::Cheese) w.analyticsEvent("cheeseburgerWin", "win");
    solve(w);
    if (j.butPickles) unlockOnce(w, 6, "Ach_ButPickles");
}

// A bottle squirts once per hold, and only onto a burger that has its patty.
struct BottleMove {
    double rx, ry;      // rest place
    double angle;       // tilt while pouring
    double dx, dy;      // from the finger
    double splatAbove;  // how far above the bottom bun the splat lands
    const char* splat;
};
constexpr BottleMove kKetchup{697, 135, -220, -120, 120, 56, "burger_ketchup"};
constexpr BottleMove kMustard{695, 925, -320, -120, -120, 59, "burger_mustard"};

void pour(World& w, Entity& self, const BottleMove& m, bool ketchup) {
    auto& v = self.vars<BottleVars>();
    // After the squirt the bottle stops here, so it stays where it poured until the release resets
    // the flag.
    if (!playing(w) || !inPlace(w, "burger_patty") || v.bottlesquirtsoundplayed) return;
    Entity* bun = w.find("burger_bottom");
    if (!bun) return;
    self.angle = m.angle;
    self.x = w.finger().x + m.dx;
    self.y = w.finger().y + m.dy;
    // Ketchup comes down from its rest at the top and mustard up from the bottom, so they are
    // tested from opposite sides. With the bun at (618, 720) both need x above 538; ketchup needs
    // y above 630, mustard y below 685.
    const bool over = self.x > bun->x - 80 && (ketchup ? self.y > bun->y - 90 : self.y < bun->y - 35);
    if (!over) return;
    w.sound().play("snd_bottle_squirt");
    if (Entity* s = w.find(m.splat)) s->x = bun->x, s->y = bun->y - m.splatAbove;
    v.bottlesquirtsoundplayed = 1;
}

void ketchupHeld(World& w, Entity& self) { pour(w, self, kKetchup, true); }
void mustardHeld(World& w, Entity& self) { pour(w, self, kMustard, false); }

// Puts the bottle back and arms it for another squirt. In a decided room it stays as it was left.
void rest(World& w, Entity& self, const BottleMove& m) {
    if (!playing(w)) return;
    self.x = m.rx, self.y = m.ry, self.angle = 0;
    self.vars<BottleVars>().bottlesquirtsoundplayed = 0;
}
void ketchupRelease(World& w, Entity& self) { rest(w, self, kKetchup); }
void mustardRelease(World& w, Entity& self) { rest(w, self, kMustard); }

// ---- CleanTheMess -------------------------------------------------------------

constexpr double kFreshX = 398, kFreshY = 1140;

void bottleStart(World& w, Entity&) { w.sound().play("snd_bottle_squirt"); }

void bottleTrap(World& w, Entity&) {
    if (!playing(w)) return;
    w.sound().play("snd_bottle_squirt");
    fail(w);
}

void towelPress(World& w, Entity& self) {
    auto& v = self.vars<TowelVars>();
    // Rips once per sheet, however often the sheet is put down and pressed again.
    if (v.paperpickedup == 0) w.sound().play("snd_paper_rip");
    v.paperpickedup = 1;
}

void towelScreenHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    follow(w, self);
    Entity* soil = w.find("papertowel_full");
    if (soil) soil->x = self.x, soil->y = self.y;
    self.vars<TowelVars>().mouseclicked = 1;
    const KindId spot = w.kind("ketchup_spot");
    // A towel soaks up a hundred stains; full, it only smears.
    if (!soil || soil->opacity >= 1 - kEpsilon || !w.overlapping(self, spot)) return;
    if (Entity* nearest = w.nearest(spot, self.x, self.y)) w.remove(*nearest);
    soil->opacity = std::min(1.0, soil->opacity + 0.01);
    if (!w.sound().playing("snd_swipe")) w.sound().play("snd_swipe");
}

void towelRelease(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& v = self.vars<TowelVars>();
    Entity* soil = w.find("papertowel_full");
    if (Entity* bin = w.find("trash"); bin && w.overlap(self, *bin)) {
        // Binned, used or not, and a fresh sheet torn off.
        if (soil) soil->opacity = 0;
        self.x = kFreshX, self.y = kFreshY;
        if (soil) soil->x = self.x, soil->y = self.y;
        v.paperpickedup = 0;
        v.numberofpaperused += 1;
        if (v.numberofpaperused > 4) unlockOnce(w, 3, "Ach_PaperWaster");
    }
    if (!w.exists("ketchup_spot") && (!soil || soil->opacity == 0)) {
        self.x = 3000, self.y = 3000;
        if (soil) soil->x = self.x, soil->y = self.y;
        solve(w);
    }
}

void towelDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (self.vars<TowelVars>().mouseclicked == 0 && playing(w)) {
        w.drawText(205, 825, "Don't look at me... I didn't do it!", hintStyle(w));
    }
}

// The overlay's opacity counts the stains soaked up, a hundredth each; drawn
// at that strength a towel that took a dozen would still look clean.
void soilDraw(World& w, Entity& self) {
    // A fresh sheet must show no dirt, and the formula below would give it 0.3. One stain draws at
    // 0.36 and twelve reach full strength, while the stored opacity, which is the count, is left
    // alone.
    if (self.opacity <= 0) return;
    w.drawSprite(self.sprite, self.frame, self.x, self.y, self.xscale, self.yscale, self.angle,
                 std::min(1.0, 0.3 + 6 * self.opacity));
}

// Each stain keeps the picture its placement gives it.
void stainCreate(World&, Entity& self) { self.imagespeed = 0; }

}  // namespace

// The three rooms where a burger is built to its title.
constexpr RoomName kBurgerRooms[] = {"Cheeseburger", "Hamburger", "Plainburger"};

KindDef ingredient(const char* name, const char* sprite, double depth) {
    KindDef k(name);
    k.sprite(sprite).depth(depth).vars<IngredientVars>({field("lockobject", &IngredientVars::lockobject)});
    k.in(kBurgerRooms, Slot::Held, ingredientHeld);
    if (std::string_view(name) == "burger_bottom")
        k.in(kBurgerRooms, Slot::Step, judgeStep);
    return k;
}

KindDef ketchupBottle() {
    KindDef k("ketchup_bottle");
    k.sprite("spr_ketchup_bottle")
        .depth(-10)
        .vars<BottleVars>({field("bottlesquirtsoundplayed", &BottleVars::bottlesquirtsoundplayed)})
        .in(kBurgerRooms, Slot::Held, ketchupHeld)
        .in(kBurgerRooms, Slot::AnyRelease, ketchupRelease)
        .in({"CleanTheMess"}, Slot::RoomStart, bottleStart)
        .in({"CleanTheMess"}, Slot::Tap, bottleTrap);
    return k;
}

KindDef mustardBottle() {
    KindDef k("mustard_bottle");
    k.sprite("spr_mustard_bottle")
        .depth(-10)
        .vars<BottleVars>({field("bottlesquirtsoundplayed", &BottleVars::bottlesquirtsoundplayed)})
        .in(kBurgerRooms, Slot::Held, mustardHeld)
        .in(kBurgerRooms, Slot::AnyRelease, mustardRelease);
    return k;
}

// The name must match the splat in kKetchup or kMustard. A splat has to start at some other height
// than its place on the bun, or sauceOn would count it as squirted.
KindDef splat(const char* name, const char* sprite, double depth) {
    return std::move(KindDef(name).sprite(sprite).depth(depth));
}

KindDef dottedBurger() { return std::move(KindDef("dotted_burger").sprite("spr_dotted_burger").depth(200)); }

KindDef paperTowel() {
    KindDef k("papertowel");
    k.sprite("spr_papertowel")
        .depth(-20)
        .vars<TowelVars>({field("paperpickedup", &TowelVars::paperpickedup),
                          field("numberofpaperused", &TowelVars::numberofpaperused),
                          field("mouseclicked", &TowelVars::mouseclicked)})
        .in({"CleanTheMess"}, Slot::Press, towelPress)
        .in({"CleanTheMess"}, Slot::ScreenHeld, towelScreenHeld)
        .in({"CleanTheMess"}, Slot::AnyRelease, towelRelease)
        .in({"CleanTheMess"}, Slot::Draw, towelDraw);
    return k;
}

KindDef paperTowelFull() {
    // Depth -21 puts the overlay just in front of the towel at -20.
    return std::move(KindDef("papertowel_full").sprite("spr_papertowel_full").depth(-21).on(Slot::Draw, soilDraw));
}
KindDef ketchupSpot() {
    return std::move(KindDef("ketchup_spot").sprite("spr_ketchup_spot").depth(300).on(Slot::Create, stainCreate));
}
KindDef trash() { return std::move(KindDef("trash").sprite("spr_trash").depth(100)); }

}  // namespace tr::burgers
