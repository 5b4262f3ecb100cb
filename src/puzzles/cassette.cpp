// The cassette tape puzzles: one cassette, three tools (a pen, a roll of
// tape, a fork). The player drags a tool onto the cassette and lifts the
// finger there; the tool decides.
//
//   ManualRewind ... the pen in the reel winds the tape back; tape or fork
//                    fails (and earns "Born after the 90s")
//   TapeRepair ..... the roll of tape mends the broken tape; pen or fork fails
//   NoRecording .... the fork or the pen breaks out the tabs; the tape fails
//
// A tool reaches the cassette when its box is less than 10 units from the
// cassette's. Each room's three checks run in order and each takes effect
// when its tool reaches, so with two tools in reach the later one has the
// last word.
#include "puzzles/cassette.h"

#include "puzzles/mechanics.h"
#include "run/achievements.h"

namespace tr::cassette {
namespace {

using namespace tr::puzzle;

constexpr double kReach = 10;
constexpr double kTurning = 0.2;

bool reaches(World& w, Entity& cassette, std::string_view tool) { return gap(w, cassette, tool) < kReach; }

void hide(World& w, std::string_view kind) {
    if (Entity* e = w.find(kind)) e->opacity = 0;
}
void show(World& w, std::string_view kind) {
    if (Entity* e = w.find(kind)) e->opacity = 1;
}
void spinReels(World& w, double speed) {
    if (Entity* reels = w.find("cassette_spin")) reels->imagespeed = speed;
}

void cassetteCreate(World& w, Entity&) { spinReels(w, 0); }

// ---- ManualRewind ------------------------------------------------------------

void bornAfterThe90s(World& w) {
    unlockAchievement(w, 10, "Ach_BornAfter90");
    fail(w);
}

void rewindTap(World& w, Entity& self) {
    if (!playing(w)) return;
    if (reaches(w, self, "pen")) {
        hide(w, "pen");
        spinReels(w, kTurning);
        solve(w);
    }
    if (reaches(w, self, "tape")) bornAfterThe90s(w);
    if (reaches(w, self, "fork")) bornAfterThe90s(w);
}

// ---- TapeRepair --------------------------------------------------------------

void repairTap(World& w, Entity& self) {
    if (!playing(w)) return;
    if (reaches(w, self, "tape")) {
        hide(w, "tape");
        hide(w, "tapebroken");
        spinReels(w, kTurning);
        solve(w);
    }
    if (reaches(w, self, "pen")) fail(w);
    if (reaches(w, self, "fork")) fail(w);
}

// ---- NoRecording -------------------------------------------------------------

void tabsTap(World& w, Entity& self) {
    if (!playing(w)) return;
    if (reaches(w, self, "fork")) {
        hide(w, "fork");
        show(w, "cassettetabs");
        solve(w);
    }
    if (reaches(w, self, "pen")) {
        hide(w, "pen");
        show(w, "cassettetabs");
        solve(w);
    }
    if (reaches(w, self, "tape")) fail(w);
}

}  // namespace

KindDef casette() {
    KindDef k("casette");
    k.sprite("spr_cassette")
        .depth(300)
        .on(Slot::Create, cassetteCreate)
        .in({"ManualRewind"}, Slot::Tap, rewindTap)
        .in({"TapeRepair"}, Slot::Tap, repairTap)
        .in({"NoRecording"}, Slot::Tap, tabsTap);
    return k;
}

// The reels sit in the cassette's windows; their animation turns them.
KindDef cassetteSpin() { return std::move(KindDef("cassette_spin").sprite("spr_cassette_spin").depth(290)); }

KindDef tool(const char* name, const char* sprite) {
    return std::move(KindDef(name).sprite(sprite).depth(100).in({"ManualRewind", "TapeRepair", "NoRecording"},
                                                                  Slot::Held, directDrag));
}

KindDef tapeBroken() { return std::move(KindDef("tapebroken").sprite("spr_tape_broken").depth(310)); }
KindDef cassetteTabs() { return std::move(KindDef("cassettetabs").sprite("spr_cassette_tabs").depth(280)); }

}  // namespace tr::cassette
