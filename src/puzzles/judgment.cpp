// The judgment puzzles: the player judges rather than acts, and the yellow
// button commits the judgment. Rules are grouped by room.
//
//   ProperAngle ... the first lift of the finger decides: only the right
//                   angle, in the right-hand middle of the screen, is right;
//                   the yellow button is the trap
//   SameSize ...... four pictures drawn at one size: only the tree is big
//   Opposites ..... flame, up and plus are more; ice, down and minus are
//                   less; bringing the ice onto the flame is an achievement
#include "puzzles/judgment.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "puzzles/mechanics.h"
#include "run/achievements.h"

namespace tr::judgment {
namespace {

using namespace tr::puzzle;

// The halves the pieces are sorted into; the band between counts as neither.
bool upper(const Entity* e) { return e && e->y < 615; }
bool lower(const Entity* e) { return e && e->y > 670; }

bool inValidationZone(Vec2 p) { return p.x > 475 && p.y > 640 && p.y < 940; }

bool allOf(World& w, std::initializer_list<const char*> kinds, bool (*half)(const Entity*)) {
    for (const char* k : kinds)
        if (!half(w.find(k))) return false;
    return true;
}

void label(World& w, const Entity& button, double dx, double dy, std::string_view word) {
    w.drawText(button.x + dx, button.y + dy, word, TextStyle::solid(ink::kBlack, 0.9));
}

// ---- ProperAngle ----------------------------------------------------------

struct YellowVars : KindVars {
    int pressedhere = 0;  // 1 once a finger has gone down in this room
};

void properAnglePress(World&, Entity& self) { self.vars<YellowVars>().pressedhere = 1; }

void properAngleRelease(World& w, Entity& self) {
    // Only a finger put down in this room judges: one still held from the
    // room before is lifted by a player who has not seen this one yet. A lift
    // that has already left the room (the home button) judges nothing.
    if (!playing(w) || w.roomChangePending() || !self.vars<YellowVars>().pressedhere) return;
    const Vec2 f = w.finger();
    if (inValidationZone(f)) {
        w.analyticsEvent("properanglewin", "win");
        solve(w);
    } else if (f.x < 475 || f.y < 640 || f.y > 940) {
        w.analyticsEvent("properanglefail", "fail");
        fail(w);
    }
}

// Once the puzzle is decided the right angle lights up, so a player who
// lifted the finger elsewhere sees where the answer was.
void rightAngleStep(World& w, Entity& self) {
    if (playing(w)) return;
    self.opacity = std::min(1.0, self.opacity + 0.1);
    self.xscale = self.yscale = 1 + 0.06 * std::sin(static_cast<double>(w.frameCount()) * 0.12);
}

// ---- SameSize and Opposites ------------------------------------------------

// The two halves the pieces are sorted into, tinted, and the band between
// them, which counts as neither, marked by a dotted line.
void halvesDraw(World& w, Entity& self) {
    w.drawRect({0, 140, 800, 615}, {232, 240, 251}, 0.9);
    w.drawRect({0, 670, 800, 1140}, {252, 230, 238}, 0.9);
    w.drawSprite(self.sprite, 0, 400, 642);
}


void sameSizeTap(World& w, Entity&) {
    if (!playing(w)) return;
    if (upper(w.find("tree")) && allOf(w, {"soccer", "teddy_bear", "beachball"}, lower)) solve(w);
    else fail(w);
}

// Reported on every lift in the zone while the room lasts, after the tap
// rule of the same lift has judged.
void sameSizeRelease(World& w, Entity&) {
    if (!inValidationZone(w.finger())) return;
    const int outcome = state(w).puzzlesuccess;
    if (outcome == kSolved) w.analyticsEvent("samesizewin", "win");
    if (outcome == kFailed) w.analyticsEvent("samesizefail", "fail");
}

void sameSizeDraw(World& w, Entity& self) {
    w.drawSelf(self);
    label(w, self, -68, -18, "VALIDATE");
    label(w, self, -21, -148, "BIG");
    label(w, self, -45, 108, "SMALL");
}

// ---- Opposites ------------------------------------------------------------

// The ice on the flame: within 25 on both axes, 25 itself included.
constexpr double kIceMeetsFlame = 25 + kEpsilon;

struct IceVars : KindVars {
    int touchdone = 0;
};

void iceHeld(World& w, Entity& self) {
    directDrag(w, self);
    auto& v = self.vars<IceVars>();
    if (!playing(w) || v.touchdone != 0) return;
    if (within(w.find("flame"), &self, kIceMeetsFlame)) {
        unlockAchievement(w, 12, "Ach_MixOfIceAndFire");
        v.touchdone = 1;
    }
}

void oppositesTap(World& w, Entity&) {
    if (!playing(w)) return;
    if (allOf(w, {"flame", "up", "plus"}, upper) && allOf(w, {"ice", "down", "minus"}, lower)) solve(w);
    else fail(w);
}

void oppositesDraw(World& w, Entity& self) {
    w.drawSelf(self);
    label(w, self, -68, -18, "VALIDATE");
    label(w, self, -38, -148, "MORE");
    label(w, self, -34, 108, "LESS");
}

}  // namespace

KindDef buttonYellow() {
    KindDef k("button_yellow");
    k.sprite("spr_button_yellow")
        .vars<YellowVars>({field("pressedhere", &YellowVars::pressedhere)})
        .in({"ProperAngle"}, Slot::AnyPress, properAnglePress)
        .in({"ProperAngle"}, Slot::AnyRelease, properAngleRelease)
        .in({"SameSize"}, Slot::Tap, sameSizeTap)
        .in({"SameSize"}, Slot::AnyRelease, sameSizeRelease)
        .in({"SameSize"}, Slot::Draw, sameSizeDraw)
        .in({"Opposites"}, Slot::Tap, oppositesTap)
        .in({"Opposites"}, Slot::Draw, oppositesDraw);
    return k;
}

KindDef piece(const char* name) {
    const std::string n = name;
    KindDef k(n);
    k.sprite("spr_" + n);
    // SameSize asks the eye to compare sizes: a piece drawn larger while it
    // is carried would lie about its own.
    if (n == "tree") k.noTouchLook({"SameSize"}).in({"SameSize"}, Slot::Held, directDrag);
    else k.in({"Opposites"}, Slot::Held, directDrag);
    return k;
}

KindDef halves() {
    KindDef k("halves");
    k.sprite("spr_halves_line").depth(900).on(Slot::Draw, halvesDraw);
    return k;
}

KindDef ice() {
    KindDef k("ice");
    k.sprite("spr_ice").vars<IceVars>({field("touchdone", &IceVars::touchdone)}).in({"Opposites"}, Slot::Held, iceHeld);
    return k;
}

// In front of the success and failure signs: it is the answer to either.
KindDef rightAngle() {
    KindDef k("right_angle");
    k.sprite("spr_right_angle").depth(-920).in({"ProperAngle"}, Slot::Step, rightAngleStep);
    return k;
}

void extend(KindTable& t) {
    t.extend("flame").in({"Opposites"}, Slot::Held, directDrag);
    for (const char* name : {"soccer", "teddy_bear", "beachball"}) 
        t.extend(name).noTouchLook({"SameSize"}).in({"SameSize"}, Slot::Held, directDrag);
}

}  // namespace tr::judgment
