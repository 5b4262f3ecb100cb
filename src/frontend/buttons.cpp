// The buttons of the menu, the about screen and the achievements list: Play,
// the store and social links, the back button and the two reset buttons.
#include "frontend/frontend.h"
#include "platform/world.h"
#include "run/game_state.h"
#include "run/save_file.h"

namespace tr::frontend {
namespace {

// The breathing of the link buttons. The y-scale follows the x-scale one
// frame behind, which is what makes the pulse wobble rather than just grow.
// A button placed below `low` stays still, unless it grows in by `growIn`
// a frame until it gets there.
void pulse(Entity& e, double low, double high, double step, double growIn = 0) {
    e.yscale = e.xscale;
    if (e.xscale < low - kEpsilon) e.xscale += growIn;
    if (e.xscale >= low - kEpsilon) e.xscale += step;
    if (e.xscale > high + kEpsilon) e.xscale = low;
}

// ---- Play ---------------------------------------------------------------

// Play grows in from wherever it was placed, then breathes with the rest.
void playStep(World&, Entity& self) { pulse(self, 1.25, 1.4, 0.0025, 0.1); }

void playTap(World& w, Entity&) {
    state(w).musicvolume = 0.3;
    w.sound().setGain("snd_music", 0.3, 1);
    w.gotoRoom("Tap");
}

// The free edition shows its interstitial as soon as one is ready while the
// finger rests on Play, before the run starts.
void playHeld(World& w, Entity&) {
    if (state(w).freemode != 1 || !w.adReady()) return;
    w.analyticsEvent("ad", "shown");
    w.adShow();
}

// ---- Store and social links -----------------------------------------------

void rateStep(World&, Entity& self) { pulse(self, 1.25, 1.4, 0.0025); }
void rateTap(World& w, Entity&) {
    w.analyticsEvent("rate", "pressed");
    w.openPage(Page::StoreFree);
}

// There is nothing to buy in the ad-free edition: the button leaves the screen.
void adStep(World& w, Entity& self) {
    if (state(w).freemode == 1) pulse(self, 1.25, 1.5, 0.003);
    else self.x = 3000;
}
void adTap(World& w, Entity&) {
    w.analyticsEvent("ad free", "pressed");
    w.openPage(Page::StoreAdFree);
}

void aboutStep(World&, Entity& self) { pulse(self, 1.45, 1.6, 0.001); }
void aboutTap(World& w, Entity&) {
    w.analyticsEvent("about", "pressed");
    w.gotoRoom("rm_about");
}

void eulaTap(World& w, Entity&) {
    w.analyticsEvent("eula", "pressed");
    w.openPage(Page::Licence);
}

void socialStep(World&, Entity& self) { pulse(self, 1.45, 1.6, 0.002); }
void twitterTap(World& w, Entity&) {
    w.analyticsEvent("twitter", "pressed");
    w.openPage(Page::SocialA);
}
void facebookTap(World& w, Entity&) {
    w.analyticsEvent("facebook", "pressed");
    w.openPage(Page::SocialB);
}

// ---- Back and reset -------------------------------------------------------

void homeMenuTap(World& w, Entity&) { w.gotoRoom("rm_menu"); }
void homeMenuKeys(World& w, Entity&) {
    if (w.keyReleased(key::kBack)) w.gotoRoom("rm_menu");
}

// The reset buttons sink under the finger and stay a little smaller once
// used. Neither asks for confirmation.
void pressedDown(World&, Entity& self) { self.xscale = self.yscale = 0.6; }

void resetScoreTap(World& w, Entity& self) {
    self.xscale = self.yscale = 0.75;
    // The menu shows the cleared score on its next visit; until then data1
    // holds the length just read.
    state(w).data1 = readAndClearBestScore(w.saveDir);
    w.sound().play("snd_candy_fire");
}

void resetAchievementsTap(World& w, Entity& self) {
    self.xscale = self.yscale = 0.75;
    tr::resetAchievements(w.saveDir);
    w.sound().play("snd_candy_fire");
}

KindDef button(const char* name, const char* sprite) {
    KindDef k(name);
    k.sprite(sprite).depth(-100);
    return k;
}

}  // namespace

KindDef play() {
    KindDef k = button("play", "spr_play");
    k.on(Slot::Step, playStep).on(Slot::Tap, playTap).in({"rm_menu"}, Slot::Held, playHeld);
    return k;
}

KindDef rate() { return std::move(button("rate", "spr_rate").on(Slot::Step, rateStep).on(Slot::Tap, rateTap)); }
KindDef ad() { return std::move(button("ad", "spr_ad").on(Slot::Step, adStep).on(Slot::Tap, adTap)); }
KindDef about() { return std::move(button("about", "spr_about").on(Slot::Step, aboutStep).on(Slot::Tap, aboutTap)); }
KindDef eula() { return std::move(button("eula", "spr_eula").on(Slot::Tap, eulaTap)); }
KindDef twitter() {
    return std::move(button("twitter", "spr_twitter").on(Slot::Step, socialStep).on(Slot::Tap, twitterTap));
}
KindDef facebook() {
    return std::move(button("facebook", "spr_facebook").on(Slot::Step, socialStep).on(Slot::Tap, facebookTap));
}

KindDef homeMenu() {
    // Back (Escape, Backspace) on a screen beside the menu leads home, as its
    // button does: a desktop player reaches for the key first.
    return std::move(button("home_menu", "spr_home_menu")
                         .in({"rm_about", "rm_achievements"}, Slot::Tap, homeMenuTap)
                         .on(Slot::Key, homeMenuKeys));
}

KindDef resetScore() {
    return std::move(button("reset_score", "spr_reset_score").on(Slot::Held, pressedDown).on(Slot::Tap, resetScoreTap));
}

KindDef resetAchievements() {
    return std::move(button("reset_achievements", "spr_reset_achievements")
                         .on(Slot::Held, pressedDown)
                         .on(Slot::Tap, resetAchievementsTap));
}

}  // namespace tr::frontend
