// The maker's logo, which names the team on the splash and gives the credits
// on the about screen, and the about screen's robot running from its laser.
#include <algorithm>
#include <string_view>

#include "frontend/frontend.h"
#include "platform/config.h"
#include "platform/world.h"
#include "run/palette.h"

namespace tr::frontend {
namespace {

// Stacked in two lines, so the word sits under the middle of the logo.
constexpr const char* kLabelWord = "TRICK#ROOMS";
constexpr const char* kCreator = "The Trick Rooms team";
constexpr const char* kYearLine = "(c) 2026 The Trick Rooms team";
constexpr const char* kArtworkLine1 = "Robot art: our own, made for this game";
constexpr const char* kArtworkLine2 = "and it is shared under the same licence as the game";

struct BrelvoVars : KindVars {
    int texttimer = 0;
};

// Counted in frames shown, so the label keeps its moment whatever the
// start-up probe is doing.
void brelvoLate(World&, Entity& self) {
    if (self.visible) ++self.vars<BrelvoVars>().texttimer;
}

void brelvoSplashLate(World& w, Entity& self) {
    if (self.visible && self.vars<BrelvoVars>().texttimer == 60) {
        w.sound().setGain("snd_candy_fire", 2, 0);
        w.sound().play("snd_candy_fire");
        w.sound().setGain("snd_candy_fire", 1, 1);
    }
}

void brelvoSplashDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (self.vars<BrelvoVars>().texttimer < 60) return;
    TextStyle label = TextStyle::solid(ink::kBlack, 1, 0.5);
    label.xscale = 1.3;
    label.yscale = 1.2;
    w.drawText(335, 740, kLabelWord, label);
}

void brelvoAboutDraw(World& w, Entity& self) {
    w.drawSelf(self);
    const auto text = [&](double x, double y, std::string_view s, double scale, double opacity) {
        w.drawText(x, y, s, TextStyle::solid(ink::kBlack, scale, opacity));
    };
    w.drawTextf(347, 340, TextStyle::solid(ink::kBlack, 1, 0.7), "Ver.%s", config::kVersion);
    text(295, 400, "Game Creator", 1.2, 0.7);
    text(310, 445, kCreator, 1, 0.5);
    text(350, 1150, kYearLine, 1, 0.5);
    text(185, 815, kArtworkLine1, 0.8, 0.5);
    text(117, 840, kArtworkLine2, 0.8, 0.5);
}

// The robot runs off to the right; its laser stretches out once, then keeps
// shooting from just in front of it, long after both have left the screen.
void runCycleStep(World& w, Entity& self) {
    self.imagespeed = 0.3;
    if (self.x < 2500) self.x = std::min(self.x + 3, 2500.0);
    Entity* beam = w.find("laser");
    if (!beam) return;
    if (beam->xscale < 10 - kEpsilon) beam->xscale += 0.1;
    if (near(beam->xscale, 10)) beam->x += 45;
    if (beam->x >= 2800 && beam->x < 2860) beam->x = self.x + 120;
}

}  // namespace

KindDef brelvo() {
    KindDef k("brelvo");
    k.sprite("spr_logo")
        .vars<BrelvoVars>({field("texttimer", &BrelvoVars::texttimer)})
        .on(Slot::Late, brelvoLate)
        .in({"rm_init"}, Slot::Late, brelvoSplashLate)
        .in({"rm_init"}, Slot::Draw, brelvoSplashDraw)
        .in({"rm_about"}, Slot::Draw, brelvoAboutDraw);
    return k;
}

KindDef runCycle() {
    KindDef k("run_cycle");
    k.sprite("spr_run_cycle").depth(-10).in({"rm_about"}, Slot::Step, runCycleStep);
    return k;
}

KindDef laser() { return std::move(KindDef("laser").sprite("spr_laser")); }

}  // namespace tr::frontend
