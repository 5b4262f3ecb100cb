// The button puzzles. Rules are grouped by room; each entity kind lists the
// rules of every room it stands in.
//
//   Tap ....... tap the button; touching outside its square fails
//   Cool ...... pull the flames away until the button has cooled
//   Slide ..... carry the button to the pad the arrow shows
//   Slide2 .... each piece on its own outline; the red square is a decoy
//   Purple .... red onto blue; green must touch neither
//   HideMe .... hide the pink button under the room's title
#include "puzzles/buttons.h"

#include <algorithm>
#include <cmath>

#include "puzzles/mechanics.h"
#include "run/controller.h"
#include "run/achievements.h"

namespace tr::buttons {
namespace {

using namespace tr::puzzle;

struct BlueVars : KindVars {
    int happyplayed = 0;
    int flametouched = 0;  // Cool: a flame has been held, so the hint hand rests
};
struct PinkVars : KindVars {
    int opacity = 60;  // frames to wait after the solve before fading
    int mouseclicked = 0;
};

constexpr int kSelectBlue = 1, kSelectBig = 1, kSelectGreen = 2;

// Purple: two buttons this close on both axes have met.
constexpr double kButtonsMeet = 50;
bool nearEachOther(const Entity* a, const Entity* b) { return within(a, b, kButtonsMeet); }

// ---- Tap ----------------------------------------------------------------

void tapTap(World& w, Entity&) {
    if (playing(w)) solve(w);
}

void tapHeld(World& w, Entity& self) {
    const Vec2 f = w.finger();
    const bool outside = f.x <= self.x - 138 || f.x >= self.x + 138 || f.y <= self.y - 138 || f.y >= self.y + 138;
    if (playing(w) && outside && !achievementFired(w)) {
        unlockAchievement(w, 1, "Ach_ScoreZero");
        fail(w);
    }
}

void tapDraw(World& w, Entity& self) {
    w.drawSelf(self);
    const bool badge = achievementFired(w);
    if (playing(w) && !badge) hint(w, centred("A simple button... easy, right?"), 900, "A simple button... easy, right?");
    if (badge) hint(w, centred("Spoke too soon!!!"), 900, "Spoke too soon!!!");
    if (state(w).puzzlesuccess == kSolved) hint(w, centred("Good job!"), 900, "Good job!");
}

// ---- Cool ---------------------------------------------------------------

void coolStep(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& v = self.vars<BlueVars>();
    const double sum = gap(w, self, "flame") / 600 + gap(w, self, "flame2") / 600 + gap(w, self, "flame3") / 600;
    const double cool = sum / 3.5;
    self.opacity = cool;
    Entity* happy = w.find("happy");
    Entity* sad = w.find("sad");
    auto show = [](Entity* e, double o) {
        if (e) e->opacity = o;
    };
    if (cool >= 0.7 && cool < 1) show(happy, 1), show(sad, 0);
    if (cool < 0.7) show(happy, 0), show(sad, 1);
    if (cool >= 1 && v.happyplayed == 0) {
        w.sound().play("snd_happy");
        v.happyplayed = 1;
        solve(w);
        show(happy, 0);
        show(sad, 0);
        show(w.find("happy2"), 1);
    }
    if (cool == 0) fail(w);
}

bool fingerOn(World& w, const Entity& e) { return w.input().held && w.under(e, w.finger()); }

void coolNoticeTouch(World& w, Entity& self) {
    for (const char* kind : {"flame", "flame2", "flame3"})
        if (Entity* f = w.find(kind); f && fingerOn(w, *f)) self.vars<BlueVars>().flametouched = 1;
}

// The button is always plainly there: how hot it still is shows as heat
// around it and a red-hot tint, both fading as it cools, and the button
// itself firms up from a little faded to whole.
void coolDraw(World& w, Entity& self) {
    const double cool = std::clamp(self.opacity, 0.0, 1.0);
    const double heat = playing(w) ? 1 - cool : 0;
    const double t = static_cast<double>(w.frameCount());
    if (heat > 0) {
        const double throb = 1 + 0.03 * std::sin(t * 0.2);
        w.drawSprite(w.spriteId("spr_cool_heat"), 0, self.x, self.y, throb, throb, 0, heat);
    }
    w.drawSprite(self.sprite, self.frame, self.x, self.y, self.xscale, self.yscale, self.angle,
                 state(w).puzzlesuccess == kFailed ? 0.35 : 0.6 + 0.4 * cool);
    if (heat > 0) w.drawSprite(w.spriteId("spr_cool_glow"), 0, self.x, self.y, 1, 1, 0, 0.45 * heat);
    // Until a flame has been held, a hand shows that the flames can be
    // pulled away: from the flame on the right, up and out.
    if (playing(w) && self.vars<BlueVars>().flametouched == 0) {
        if (Entity* f = w.find("flame2")) {
            const double phase = std::fmod(t, 100) / 100;
            const double move = std::clamp((phase - 0.2) / 0.6, 0.0, 1.0);
            const double eased = move * move * (3 - 2 * move);
            const double fade = std::min({1.0, phase / 0.1, (1 - phase) / 0.1});
            w.drawSprite(w.spriteId("spr_tap_hint"), 0, f->x + 30 + 110 * eased, f->y + 40 - 150 * eased, 1, 1, 0,
                         0.9 * fade);
        }
    }
}

// Flames flicker, each to its own beat, and lift under the finger so they
// ask to be picked up. Only the drawing moves: their boxes stay as placed.
void flameDraw(World& w, Entity& self) {
    const char last = w.kinds()[self.kind].name().back();
    const double beat = last == '2' ? 1 : last == '3' ? 2 : 0;  // flame, flame2, flame3
    const double t = static_cast<double>(w.frameCount()) + 37.0 * beat;
    const bool lifted = playing(w) && fingerOn(w, self);
    const double lift = lifted ? 1.14 : 1;
    if (lifted) w.drawSprite(w.spriteId("spr_lift_shadow"), 0, self.x, self.y + 78, 1, 1, 0, 0.16);
    w.drawSprite(self.sprite, self.frame, self.x, self.y - (lifted ? 12 : 0),
                 self.xscale * lift * (1 + 0.035 * std::sin(t * 0.31)),
                 self.yscale * lift * (1 + 0.06 * std::sin(t * 0.23 + 1)), 3 * std::sin(t * 0.17), self.opacity);
}

// ---- Slide --------------------------------------------------------------

void slideHeld(World& w, Entity&) { select(w, kSelectBlue); }
void slideTap(World& w, Entity&) { deselect(w); }

void slideScreenHeld(World& w, Entity& self) {
    if (!carried(w, kSelectBlue)) return;
    follow(w, self);
    if (Entity* arrow = w.find("tut_arrow")) arrow->opacity = 0;
}

void slideStep(World& w, Entity& self) {
    if (!playing(w)) return;
    if (self.x > 570 && self.x < 670 && self.y > 1035 && self.y < 1135) {
        self.x = 621, self.y = 1084;
        solve(w);
    } else if (self.x > 165 && self.x < 265 && self.y > 1025 && self.y < 1125) {
        self.x = 215, self.y = 1075;
        fail(w);
    }
}

void slideDraw(World& w, Entity& self) {
    w.drawSelf(self);
    switch (state(w).puzzlesuccess) {
        case kPlaying: hint(w, centred("A little trickier..."), 900, "A little trickier..."); break;
        case kSolved: hint(w, centred("Fantastic!"), 900, "Fantastic!"); break;
        case kFailed: hint(w, centred("Not THAT tricky!"), 900, "Not THAT tricky!"); break;
        default: break;
    }
}

// ---- Slide2 -------------------------------------------------------------

// A piece carried onto the wrong outline lands on it and fails; otherwise it
// follows the finger and snaps onto its own outline once they touch.
void carryPiece(World& w, Entity& self, const char* wrong, const char* right, double snap) {
    if (gap(w, self, wrong) < 1) {
        placeOn(w, self, wrong);
        fail(w);
        return;
    }
    follow(w, self);
    if (gap(w, self, right) < snap) placeOn(w, self, right);
}

void greenSlide2Held(World& w, Entity&) { select(w, kSelectGreen); }
void bigHeld(World& w, Entity&) { select(w, kSelectBig); }
void pieceTap(World& w, Entity&) { deselect(w); }

void greenSlide2ScreenHeld(World& w, Entity& self) {
    if (carried(w, kSelectGreen)) carryPiece(w, self, "dotted_square", "dotted_circle", 0.1);
}
void bigScreenHeld(World& w, Entity& self) {
    if (carried(w, kSelectBig)) carryPiece(w, self, "dotted_circle", "dotted_square", 1);
}
void redSlide2Held(World& w, Entity& self) {
    if (playing(w)) carryPiece(w, self, "dotted_circle", "dotted_square", 1);
}

void greenSlide2Step(World& w, Entity& self) {
    if (!playing(w)) return;
    Entity* circle = w.find("dotted_circle");
    Entity* square = w.find("dotted_square");
    Entity* big = w.find("square_big");
    // Snapping puts pieces exactly on their outlines, so equality is exact.
    if (circle && square && big && self.x == circle->x && self.y == circle->y && big->x == square->x &&
        big->y == square->y)
        solve(w);
}

void greenSlide2Draw(World& w, Entity& self) {
    w.drawSelf(self);
    if (playing(w)) hint(w, centred("Well, you get the point..."), 1000, "Well, you get the point...");
}

// ---- Purple -------------------------------------------------------------

void redPurpleHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    follow(w, self);
    if (nearEachOther(&self, w.find("button_blue"))) solve(w);
    // Meeting both buttons at once ends failed: this test runs last.
    if (nearEachOther(&self, w.find("button_green"))) fail(w);
}

void greenPurpleHeld(World& w, Entity&) { select(w, kSelectGreen); }
void greenPurpleScreenHeld(World& w, Entity& self) {
    if (!carried(w, kSelectGreen)) return;
    follow(w, self);
    if (nearEachOther(&self, w.find("button_blue"))) fail(w);
    if (nearEachOther(w.find("button_red"), &self)) fail(w);
}

void bluePurpleHeld(World& w, Entity&) { select(w, kSelectBlue); }
void bluePurpleScreenHeld(World& w, Entity& self) {
    if (!carried(w, kSelectBlue)) return;
    follow(w, self);
    if (nearEachOther(w.find("button_green"), &self)) fail(w);
}

// ---- HideMe -------------------------------------------------------------


void pinkHeld(World& w, Entity& self) {
    if (isRoom(w, "HideMe")) self.vars<PinkVars>().mouseclicked = 1;
}

void pinkScreenHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    follow(w, self);
    if (self.x > 350 && self.x < 475 && self.y < 145) solve(w);
}

void pinkStep(World& w, Entity& self) {
    if (state(w).puzzlesuccess != kSolved) return;
    auto& v = self.vars<PinkVars>();
    v.opacity -= 1;
    if (v.opacity <= 0) self.opacity = std::max(0.0, self.opacity - 0.1);
}

// The room's title sits on a plate that the button can hide under: once it
// is there, it slips in under the plate within a few frames, only its edge
// peeking out at the side, and the title's texts are on the plate, not
// across it. The plate keeps clear of the time bonus line below it.
void pinkDraw(World& w, Entity& self) {
    const std::string& name = w.roomName();
    const double plateX = run::titleX(w, name.size()) + text::width(name) / 2, plateY = 49;
    const SpriteId plate = w.spriteId("spr_title_plate");
    const auto& v = self.vars<PinkVars>();
    if (state(w).puzzlesuccess != kSolved) {
        w.drawSprite(plate, 0, plateX, plateY);
        w.drawSelf(self);
    } else {
        const double p = std::clamp((60.0 - v.opacity) / 8.0, 0.0, 1.0), eased = p * p * (3 - 2 * p);
        const double x = self.x + (plateX + 125 - self.x) * eased, y = self.y + (plateY - self.y) * eased;
        const double scale = 1 - 0.58 * eased;
        w.drawSprite(self.sprite, self.frame, x, y, self.xscale * scale, self.yscale * scale, self.angle,
                     self.opacity);
        w.drawSprite(plate, 0, plateX, plateY);
    }
    if (v.mouseclicked != 1) return;
    // The block is centred by its longer line; the first line's leading
    // spaces centre it over the second.
    static constexpr std::string_view kAfterTouch =
        "                           One of my favorites...#I would pay to see the look on your face right now. ";
    if (playing(w)) hint(w, centred(kAfterTouch), 980, kAfterTouch);
    if (state(w).puzzlesuccess == kSolved) hint(w, centred("You got it!"), 980, "You got it!");
}

}  // namespace

KindDef buttonBlue() {
    KindDef k("button_blue");
    k.sprite("spr_button_blue")
        .vars<BlueVars>({field("happyplayed", &BlueVars::happyplayed)})
        .in({"Tap"}, Slot::Tap, tapTap)
        .in({"Tap"}, Slot::ScreenHeld, tapHeld)
        .in({"Tap"}, Slot::Draw, tapDraw)
        .in({"Cool"}, Slot::Step, coolStep)
        .in({"Cool"}, Slot::ScreenHeld, coolNoticeTouch)
        .in({"Cool"}, Slot::Draw, coolDraw)
        .in({"Slide"}, Slot::Held, slideHeld)
        .in({"Slide"}, Slot::Tap, slideTap)
        .in({"Slide"}, Slot::ScreenHeld, slideScreenHeld)
        .in({"Slide"}, Slot::Step, slideStep)
        .in({"Slide"}, Slot::Draw, slideDraw)
        .in({"Purple"}, Slot::Held, bluePurpleHeld)
        .in({"Purple"}, Slot::Tap, pieceTap)
        .in({"Purple"}, Slot::ScreenHeld, bluePurpleScreenHeld);
    return k;
}

KindDef buttonGreen() {
    KindDef k("button_green");
    k.sprite("spr_button_green")
        .in({"Slide2"}, Slot::Held, greenSlide2Held)
        .in({"Slide2"}, Slot::Tap, pieceTap)
        .in({"Slide2"}, Slot::ScreenHeld, greenSlide2ScreenHeld)
        .in({"Slide2"}, Slot::Step, greenSlide2Step)
        .in({"Slide2"}, Slot::Draw, greenSlide2Draw)
        .in({"Purple"}, Slot::Held, greenPurpleHeld)
        .in({"Purple"}, Slot::Tap, pieceTap)
        .in({"Purple"}, Slot::ScreenHeld, greenPurpleScreenHeld);
    return k;
}

KindDef buttonRed() {
    KindDef k("button_red");
    k.sprite("spr_button_red")
        .in({"Purple"}, Slot::Held, redPurpleHeld);
    return k;
}

KindDef buttonPink() {
    KindDef k("button_pink");
    k.sprite("spr_button_pink")
        // Its frame counter is named opacity like the entity's own opacity, which
        // the simulator's KIND.opacity reads; the counter is reached as opacitycounter.
        .vars<PinkVars>({field("opacitycounter", &PinkVars::opacity), field("mouseclicked", &PinkVars::mouseclicked)})
        // Held under a finger it must look like nothing is there.
        .noTouchLook({"HideMe"})
        .in({"HideMe"}, Slot::Held, pinkHeld)
        .in({"HideMe"}, Slot::ScreenHeld, pinkScreenHeld)
        .in({"HideMe"}, Slot::Step, pinkStep)
        .in({"HideMe"}, Slot::Draw, pinkDraw);
    return k;
}

KindDef squareRed() {
    return std::move(KindDef("square_red").sprite("spr_square_red").in({"Slide2"}, Slot::Held, redSlide2Held));
}

// Like the square's, this outline never moves; drawn behind the pieces.
KindDef dottedCircle() { return std::move(KindDef("dotted_circle").sprite("spr_dotted_circle").depth(100)); }

// Scenery without rules: backgrounds, pads, signs. Its picture comes from the
// room data's sprite=.
KindDef decor() { return std::move(KindDef("decor").depth(1000)); }

void extend(KindTable& t) {
    t.extend("square_big")
        .in({"Slide2"}, Slot::Held, bigHeld)
        .in({"Slide2"}, Slot::Tap, pieceTap)
        .in({"Slide2"}, Slot::ScreenHeld, bigScreenHeld);
    // In Cool the flames are what the player moves: pulling them away from
    // the button is how it cools down.
    for (const char* name : {"flame", "flame2", "flame3"})
        // Lifted by its own look, which a flame carried with it shares.
        t.extend(name).noTouchLook({"Cool"}).in({"Cool"}, Slot::Held, directDrag).in({"Cool"}, Slot::Draw, flameDraw);
}

}  // namespace tr::buttons
