// The coin machine and match-three rooms. What is dropped on the arcade's
// slot is decided by a tap on it (the finger lifted over the slot); the
// match-three grid is a decoy for one swap in its bottom row.
//
//   InsertCoin ..... the coin, not the gum or the screw
//   PushToReject ... press the slot's reject button with nothing against it;
//                    the coin comes back
//   TroubleMaker ... jam the slot with the gum, but only after promising on
//                    a note never to do it in real life
//   Credit0 ........ no coin and no credit, only a screw: poke it into the
//                    service hole (+1) that no finger fits; in the slot it jams
//   FreePlay ....... the screen says free play: press START; the screw in
//                    the slot jams it
//   MatchThree ..... slide the bottom row's green tile one place right;
//                    lifting a finger on the grid above fails
#include "puzzles/coin_machine.h"

#include <string_view>

#include "puzzles/mechanics.h"

namespace tr::coinmachine {
namespace {

using namespace tr::puzzle;

struct GumVars : KindVars {
    int mouseclicked = 0;
};
struct GreenVars : KindVars {
    int mouseclicked = 0;
};

constexpr double kSentAway = 3000;  // where the promise note goes once held
constexpr double kBottomRow = 790, kLeftSlot = 284, kRightSlot = 417;

void show(Entity* e, double opacity) {
    if (e) e->opacity = opacity;
}

// ---- The slot -----------------------------------------------------------
// Later tests override earlier ones: both the coin and the gum against the
// slot in InsertCoin ends failed.

void insertCoinTap(World& w, Entity& self) {
    if (!playing(w)) return;
    if (gap(w, self, "coin") < 5) {
        show(w.find("slot_blur"), 0);
        show(w.find("coin"), 0);
        w.sound().play("snd_arcade");
        solve(w);
    }
    if (gap(w, self, "screw") < 5) fail(w);
    if (gap(w, self, "gum") < 5) fail(w);
}

void pushToRejectTap(World& w, Entity& self) {
    if (!playing(w)) return;
    if (gap(w, self, "coin") > 50 || gap(w, self, "gum") > 50) {
        w.sound().play("snd_coin_return");
        show(w.find("coin"), 1);
        solve(w);
    }
    if (gap(w, self, "coin") < 10) fail(w);
    if (gap(w, self, "gum") < 10) fail(w);
}

void troubleMakerTap(World& w, Entity& self) {
    if (!playing(w)) return;
    if (gap(w, self, "gum") < 10) {
        show(w.find("gum"), 0);
        show(w.find("gumslot"), 1);
        solve(w);
    }
    if (gap(w, self, "coin") < 10) fail(w);
}

// In Credit0 and FreePlay the screw is the only thing to drop, and it jams.
void screwJamsTap(World& w, Entity& self) {
    if (playing(w) && gap(w, self, "screw") < 5) fail(w);
}

// ---- Credit0's service hole ----------------------------------------------
// The operator's button that gives a free credit sits at the bottom of a
// pinhole: a tap of the finger alone does nothing, the screw reaches it.

void serviceTap(World& w, Entity& self) {
    if (!playing(w) || gap(w, self, "screw") >= 5) return;
    if (Entity* screen = w.find("credit_screen")) screen->frame = 1;
    w.sound().play("snd_arcade");
    solve(w);
}

// ---- FreePlay's start button ---------------------------------------------

void startTap(World& w, Entity&) {
    if (!playing(w)) return;
    w.sound().play("snd_arcade");
    solve(w);
}

// ---- TroubleMaker's promise ---------------------------------------------

bool sentAway(const Entity* note) { return note && note->x == kSentAway; }

void gumPromiseHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    Entity* note = w.find("square_big");
    show(note, 1);
    self.vars<GumVars>().mouseclicked = 1;
    if (sentAway(note)) follow(w, self);
}

void gumPromiseDraw(World& w, Entity& self) {
    w.drawSelf(self);
    const Entity* note = w.find("square_big");
    if (!note) return;
    if (playing(w) && near(note->opacity, 1) && !sentAway(note))
        hint(w, 170, 150, "Promise me you'll never do this#               in real life! Ok?");
    if (near(note->opacity, 0) && self.vars<GumVars>().mouseclicked == 1)
        hint(w, centred("Thank you!"), 170, "Thank you!");
}

void noteHeld(World& w, Entity& self) {
    self.opacity = 0;
    self.x = kSentAway;
    select(w, 1);
}

void noteDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (near(self.opacity, 1))
        w.drawText(self.x - 70, self.y - 62, "I promise!", TextStyle::solid(ink::kBlack, 0.7));
}

// ---- MatchThree ---------------------------------------------------------

bool inBottomRow(const Entity& e) { return e.y > kBottomRow; }

Entity* swapPartner(World& w) {
    Entity* partner = nullptr;
    w.forEach(w.kind("square_blue"), [&](Entity& b) {
        if (!partner && inBottomRow(b)) partner = &b;
    });
    return partner;
}

void greenStep(World& w, Entity& self) {
    if (!playing(w)) return;
    if (self.x > 370) self.x = kRightSlot;
    if (self.x < 324) self.x = kLeftSlot;
}

void greenHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    self.vars<GreenVars>().mouseclicked = 1;
    const Vec2 f = w.finger();
    if (!(f.x > 280 && f.x < kRightSlot && f.y > kBottomRow)) return;
    // The partner mirrors where the green tile was: the two trade places.
    const double d = self.x - 285;
    self.x = f.x;
    if (Entity* partner = swapPartner(w)) partner->x = kRightSlot - d;
    if (self.x >= 380) {
        self.x = kRightSlot;
        solve(w);
    }
}

void greenTap(World& w, Entity& self) {
    if (!playing(w) || !inBottomRow(self)) return;
    if (self.x < 350) {
        self.x = kLeftSlot;
    } else {
        self.x = kRightSlot;
        solve(w);
    }
}

// Lifting the finger anywhere on the grid above the bottom row is the
// tempting match, and the wrong one.
void greenAnyRelease(World& w, Entity&) {
    const Vec2 f = w.finger();
    if (playing(w) && f.x > 230 && f.x < 590 && f.y > 285 && f.y < 760) fail(w);
}

constexpr std::string_view kSaga = "I made sure the word 'Saga' was NOT#             in the title of this game!";

void greenDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (playing(w) && self.vars<GreenVars>().mouseclicked == 0)
        hint(w, centred(kSaga), 150, kSaga);
}

void blueStep(World& w, Entity& self) {
    if (!inBottomRow(self)) return;
    if (playing(w) && self.x > 390) self.x = kRightSlot;
    // The solve completes the swap.
    if (state(w).puzzlesuccess == kSolved) self.x = kLeftSlot;
}

void blueTap(World& w, Entity& self) {
    if (!playing(w) || !inBottomRow(self)) return;
    self.x = self.x < 350 ? kLeftSlot : kRightSlot;
}

}  // namespace

KindDef slot() {
    KindDef k("slot");
    k.sprite("spr_slot")
        .depth(10)
        .in({"InsertCoin"}, Slot::Tap, insertCoinTap)
        .in({"PushToReject"}, Slot::Tap, pushToRejectTap)
        .in({"TroubleMaker"}, Slot::Tap, troubleMakerTap)
        .in({"Credit0", "FreePlay"}, Slot::Tap, screwJamsTap);
    return k;
}

KindDef piece(const char* name, const char* sprite) { return std::move(KindDef(name).sprite(sprite).depth(5)); }

KindDef coin() {
    return std::move(KindDef("coin").sprite("spr_coin").depth(-20).in({"InsertCoin", "PushToReject", "TroubleMaker"},
                                                                       Slot::Held, directDrag));
}

KindDef gum() {
    KindDef k("gum");
    k.sprite("spr_gum")
        .depth(-20)
        .vars<GumVars>({field("mouseclicked", &GumVars::mouseclicked)})
        .in({"InsertCoin", "PushToReject"}, Slot::Held, directDrag)
        .in({"TroubleMaker"}, Slot::Held, gumPromiseHeld)
        .in({"TroubleMaker"}, Slot::Draw, gumPromiseDraw);
    return k;
}

KindDef screw() {
    return std::move(
        KindDef("screw").sprite("spr_screw").depth(-20).in({"InsertCoin", "Credit0", "FreePlay", "TroubleMaker"}, Slot::Held, directDrag));
}

KindDef startButton() {
    return std::move(KindDef("start_button").sprite("spr_start_button").depth(5).in({"FreePlay"}, Slot::Tap, startTap));
}

KindDef serviceHole() {
    return std::move(
        KindDef("service_hole").sprite("spr_service_hole").depth(5).in({"Credit0"}, Slot::Tap, serviceTap));
}

// The screen's credit count: frame 0 reads CREDIT 0, frame 1 CREDIT 1.
KindDef creditScreen() { return std::move(KindDef("credit_screen").sprite("spr_credit_screen").depth(800)); }

KindDef squareGreen() {
    KindDef k("square_green");
    k.sprite("spr_tile_green")
        .depth(-10)
        .vars<GreenVars>({field("mouseclicked", &GreenVars::mouseclicked)})
        .in({"MatchThree"}, Slot::Step, greenStep)
        .in({"MatchThree"}, Slot::Held, greenHeld)
        .in({"MatchThree"}, Slot::Tap, greenTap)
        .in({"MatchThree"}, Slot::AnyRelease, greenAnyRelease)
        .in({"MatchThree"}, Slot::Draw, greenDraw);
    return k;
}

KindDef squareBlue() {
    KindDef k("square_blue");
    k.sprite("spr_tile_blue").in({"MatchThree"}, Slot::Step, blueStep).in({"MatchThree"}, Slot::Tap, blueTap);
    return k;
}

void extend(KindTable& t) {
    t.extend("square_big").in({"TroubleMaker"}, Slot::Held, noteHeld).in({"TroubleMaker"}, Slot::Draw, noteDraw);
}

}  // namespace tr::coinmachine
