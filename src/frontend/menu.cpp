// rm_menu: where every run starts and ends. Entering it clears the run,
// restarts the music and reads the save file; the brain that opens the final
// challenge shows only once the challenge has been won.
#include <string>

#include "frontend/frontend.h"
#include "platform/world.h"
#include "run/game_state.h"
#include "run/save_file.h"
#include "run/score.h"

namespace tr::frontend {
namespace {

void menuCreate(World& w, Entity&) {
    GameState& g = state(w);
    restoreTotals(w, {});
    g.musicvolume = 1;
    g.objectselected = 0;
    g.finalchallenge = 0.0;

    if (Entity* light = w.find("brain_light_on")) light->imagespeed = 0.3;

    // Every visit starts the music from the top, even when it was playing.
    w.sound().setMaster(10);
    w.sound().stopAll();
    w.sound().setGain("snd_music", 0.5, 1);
    w.sound().loop("snd_music");

    g.data1 = readBestScore(w.saveDir);
    const std::string flag = readFinalChallengeFlag(w.saveDir);
    g.finalchallenge = flag;
    // A damaged flag leaves the brain as the room placed it.
    if (flag == "yes" || flag == "no") {
        const double shown = flag == "yes" ? 1 : 0;
        for (const char* name : {"brain", "brain_light_on", "brain_light_base"})
            w.forEach(w.kind(name), [&](Entity& e) { e.opacity = shown; });
    }
}

void menuKeys(World& w, Entity&) {
    if (w.keyReleased(key::kBack)) w.endGame();
}

struct TitleEVars : KindVars {
    int switchtimer = 180;
};

// After three seconds the "!" squashes, stretches and settles at 1.4 x 1.5.
void titleEStep(World&, Entity& self) {
    auto& v = self.vars<TitleEVars>();
    if (v.switchtimer > 0) --v.switchtimer;
    if (v.switchtimer > 0) return;
    if (self.xscale < 1.8 - kEpsilon) self.xscale += 0.2;
    if (self.xscale >= 1.7 - kEpsilon) self.xscale -= 0.1, self.yscale = 1.2;
    if (self.xscale > 1.5 + kEpsilon) self.xscale -= 0.2;
    if (self.yscale < 1.5 - kEpsilon) self.yscale += 0.1;
}

void brainTap(World& w, Entity& self) {
    // Hidden until the final challenge has been won once.
    if (!near(self.opacity, 1)) return;
    w.sound().stopAll();
    w.gotoRoom("FinalChallenge");
}

}  // namespace

KindDef menuController() {
    KindDef k("menu_controller");
    k.on(Slot::Create, menuCreate).on(Slot::Key, menuKeys);
    return k;
}

KindDef titleE() {
    KindDef k("title_e");
    k.sprite("spr_title_e")
        .depth(-10)
        .vars<TitleEVars>({field("switchtimer", &TitleEVars::switchtimer)})
        .in({"rm_menu"}, Slot::Step, titleEStep);
    return k;
}

KindDef brain() {
    KindDef k("brain");
    k.sprite("spr_brain").depth(-20).in({"rm_menu"}, Slot::Tap, brainTap);
    return k;
}

// The socket sits on the brain at the brain's position; the lit bulb above it.
KindDef brainLightBase() { return std::move(KindDef("brain_light_base").sprite("spr_brain_light_base").depth(-21)); }
KindDef brainLightOn() { return std::move(KindDef("brain_light_on").sprite("spr_brain_light_on").depth(-22)); }

}  // namespace tr::frontend
