// rm_menu: where every run starts and ends.
#include "frontend/frontend.h"
#include "platform/world.h"
#include "run/game_state.h"
#include "run/save_file.h"

namespace tr::frontend {
namespace {

void menuCreate(World& w, Entity&) {
    GameState& g = state(w);
    g.totalscore = g.timebonus = g.couragebonus = g.secretbonus = 0;
    g.musicvolume = 1;
    g.objectselected = 0;
    g.playervictories = g.mrsmartvictories = 0;
    g.finalchallenge = 0.0;
    w.sound().setMaster(10);
    w.sound().stopAll();
    w.sound().setGain("snd_music", 0.5, 1);
    w.sound().loop("snd_music");
    g.data1 = readBestScore(w.saveDir);
    g.finalchallenge = readFinalChallengeFlag(w.saveDir);
}

void menuKeys(World& w, Entity&) {
    if (w.keyReleased(key::kBack)) w.endGame();
}

void playTap(World& w, Entity&) {
    state(w).musicvolume = 0.3;
    w.sound().setGain("snd_music", 0.3, 1);
    w.gotoRoom("Tap");
}

}  // namespace

KindDef menuController() {
    KindDef k("menu_controller");
    k.on(Slot::Create, menuCreate).on(Slot::Key, menuKeys);
    return k;
}

KindDef play() { return std::move(KindDef("play").sprite("spr_play").on(Slot::Tap, playTap)); }

}  // namespace tr::frontend
