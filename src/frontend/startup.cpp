// rm_init: the splash. Sets the game state up, starts the services, measures
// for 60 frames what the device can render, lowers the resolution on slow
// devices, and fades through black to the menu.
#include <cmath>

#include "frontend/frontend.h"
#include "platform/config.h"
#include "platform/world.h"
#include "run/game_state.h"
#include "run/palette.h"

namespace tr::frontend {
namespace {

// perftest counts the frames sampled so far and stops at 60; fpstestreveal stays at 1 once a hold
// on the screen has set it.
struct InitVars : KindVars {
    int perftest = 0;
    int fpstestreveal = 0;
};

void initCreate(World& w, Entity& self) {
    auto& v = self.vars<InitVars>();
    GameState& g = state(w);
    v.perftest = 0;
    v.fpstestreveal = 0;
    g.data1 = 0;
    g.fpstest = 0;
    g.fpsmedian = 0;
    // Must be set before the check below, which starts the ads and loads one only when it is 1.
    g.freemode = w.edition;
    w.measuring = true;
    // Every launch draws differently.
    w.seedRandomFromClock();
    w.analyticsStart(config::kAnalyticsId, false);
    if (g.freemode == 1) {
        w.adStart(config::kAdUnitId);
        w.adLoad();
    }
}

// Runs in two phases: 60 sampling steps, then the fade. The 60th sample falls through, so the fade
// begins in that same step.
void initStep(World& w, Entity& self) {
    auto& v = self.vars<InitVars>();
    GameState& g = state(w);
    if (v.perftest < 60) {
        // A running sum, never divided; the choice of resolution does not use it.
        g.fpstest += w.measuredFps;
        g.fpsmedian = w.measuredFps;
        ++v.perftest;
    }
    if (v.perftest < 60) return;
    w.measuring = false;
    // Only the last sample decides.
    if (g.fpsmedian < 800 && g.fpsmedian > 100) w.surfaceFraction = 0.5;
    else if (g.fpsmedian <= 100) w.surfaceFraction = 1.0 / 3.0;
    if (Entity* b = w.find("black")) {
        // Slow first, then fast: from 0, about 100 steps reach 0.1, and that same step already
        // adds 0.08. Twelve such additions end at 1.06, past the threshold for leaving.
        if (b->opacity < 0.1 - kEpsilon) b->opacity += 0.001;
        if (b->opacity >= 0.1 - kEpsilon && b->opacity < 1 - kEpsilon) b->opacity += 0.08;
        if (b->opacity >= 1 - kEpsilon) w.nextRoom();
    } else {
        w.nextRoom();
    }
}

void initScreenHeld(World&, Entity& self) { self.vars<InitVars>().fpstestreveal = 1; }

// Left is the sum of the samples, right the latest one.
void initDraw(World& w, Entity& self) {
    if (self.vars<InitVars>().fpstestreveal != 1) return;
    const GameState& g = state(w);
    const TextStyle grey = TextStyle::solid(ink::kDarkGrey, 0.8);
    w.drawTextf(5, 1250, grey, "%ld", std::lround(g.fpstest));
    w.drawTextf(720, 1250, grey, "%ld", std::lround(g.fpsmedian));
}

// Results opens from white: clear in 50 frames.
void whiteResultsStep(World&, Entity& self) {
    if (self.opacity <= 0) return;
    self.opacity -= 0.02;
    // Repeated subtraction can leave a tiny remainder; snapping it to 0 stops both this step and
    // the drawing.
    if (self.opacity < kEpsilon) self.opacity = 0;
}

}  // namespace

// The depth is lower than black's, so the readings stay in front of the fade.
KindDef init() {
    KindDef k("init");
    k.vars<InitVars>({field("perftest", &InitVars::perftest), field("fpstestreveal", &InitVars::fpstestreveal)})
        .depth(-20000)
        .on(Slot::Create, initCreate)
        .on(Slot::Step, initStep)
        .on(Slot::ScreenHeld, initScreenHeld)
        .on(Slot::Draw, initDraw);
    return k;
}

void extendOverlays(KindTable& t) { t.extend("white").in({"Results"}, Slot::Step, whiteResultsStep); }

}  // namespace tr::frontend
