// Feed the baby. Rules are grouped by room; each entity kind lists the rules
// of every room it stands in.
//
//   FeedTheBaby ... bib on and pacifier out first, then three spoonfuls from
//                   the bowl; a spoon at the mouth any sooner fails
#include "puzzles/baby.h"

#include "puzzles/mechanics.h"

namespace tr::baby {
namespace {

using namespace tr::puzzle;

// Runs the feeding puzzle from the spoon, while the bib and pacifier only move and lock
// themselves. Holding the spoon drags it, fills it in the bowl and opens the mouth; the step then
// counts a loaded spoon at the mouth, runs the munching timer, and solves or fails the room. The
// rules share no flags between kinds: the step tells that the bib and pacifier are set by finding
// them exactly on their places. The spoon's own frame carries empty or loaded from one rule to the
// other.
struct SpoonVars : KindVars {
    int babyiseating = 0;
    int babyeatingtimer = 120;
    int babyfednumberoftimes = 0;
    int mouseclicked = 0;
};

constexpr int kMunch = 120;
// These are picture numbers of the spoon's sprite, and the spoon's frame is the sole record of
// whether it holds food.
constexpr double kEmpty = 0, kLoaded = 1;

// A piece's zone (windows exclusive at both ends) and the place it locks on.
struct Place {
    double left, right, top, bottom;
    double x, y;
};
constexpr double kFar = 1e9;
constexpr Place kBib{405, 465, -kFar, 595, 435, 555};
// kFar leaves one side open: any height below 780 will do for the pacifier, as long as x is
// between 385 and 445.
constexpr Place kPacifier{385, 445, 780, kFar, 415, 810};

bool inWindow(const Entity& e, double l, double r, double t, double b) { return e.x > l && e.x < r && e.y > t && e.y < b; }
bool inBowl(const Entity& s) { return inWindow(s, 435, 495, 1130, 1160); }
bool atMouth(const Entity& s) { return inWindow(s, 225, 295, 380, 400); }
// Exact comparison works because pieceHeld assigns these same constants. A piece that is not in
// the room counts as not in place.
bool onPlace(const Entity* e, const Place& p) { return e && e->x == p.x && e->y == p.y; }

void show(World& w, std::string_view kind, double opacity) {
    if (Entity* e = w.find(kind)) e->opacity = opacity;
}

// ---- FeedTheBaby ----------------------------------------------------------------

// The bib and the pacifier lock on their places for the rest of the visit.
template <const Place& P>
void pieceHeld(World& w, Entity& self) {
    // Once on its place the piece returns here before follow, which is what locks it. A bib
    // dragged to (430, 590) jumps to (435, 555) and later holds no longer move it.
    if (!playing(w) || onPlace(&self, P)) return;
    follow(w, self);
    if (inWindow(self, P.left, P.right, P.top, P.bottom)) self.x = P.x, self.y = P.y;
}

void spoonCreate(World& w, Entity& self) {
    // The frame means empty or loaded, so it must not advance by itself.
    self.imagespeed = 0;
    self.frame = kEmpty;
    show(w, "baby_cheeks", 0);
    show(w, "baby_mouth_open", 0);
    if (Entity* munch = w.find("baby_mouth_munch")) munch->opacity = 0, munch->imagespeed = 0.1;
}

void spoonHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& v = self.vars<SpoonVars>();
    v.mouseclicked = 1;
    follow(w, self);
    if (inBowl(self)) self.frame = kLoaded;
    const double g = gap(w, self, "baby_mouth_smile");
    // While the baby is munching the step owns the mouth pictures, so both branches keep off them.
    if (g < 1 && !v.babyiseating) {
        show(w, "baby_mouth_smile", 0);
        show(w, "baby_mouth_open", 1);
        show(w, "baby_cheeks", 0);
    }
    // A loaded spoon moved away leaves the mouth waiting open.
    if (g > 1 && self.frame == kEmpty && !v.babyiseating) {
        show(w, "baby_mouth_smile", 1);
        show(w, "baby_mouth_open", 0);
        show(w, "baby_mouth_munch", 0);
        show(w, "baby_cheeks", 0);
    }
}

void spoonStep(World& w, Entity& self) {
    auto& v = self.vars<SpoonVars>();
    if (playing(w)) {
        // Emptying the spoon makes one visit to the mouth count once; it has to go back to the
        // bowl for the next. A spoonful given during munching still counts, but restarts neither
        // the sound nor the timer.
        if (atMouth(self) && self.frame == kLoaded && v.babyeatingtimer > 0) {
            if (!v.babyiseating) w.sound().play("snd_baby_eating");
            v.babyiseating = 1;
            v.babyfednumberoftimes += 1;
            self.frame = kEmpty;
        }
        // Tested before the countdown below, so the step that brings the timer to 0 still shows
        // munching and the next one ends it.
        if (v.babyeatingtimer == 0) {
            show(w, "baby_mouth_open", 1);
            show(w, "baby_mouth_munch", 0);
            show(w, "baby_cheeks", 0);
            v.babyiseating = 0;
            w.sound().play("snd_baby_laughing");
            v.babyeatingtimer = kMunch;
        }
        if (v.babyiseating) {
            v.babyeatingtimer -= 1;
            show(w, "baby_mouth_smile", 0);
            show(w, "baby_mouth_open", 0);
            show(w, "baby_mouth_munch", 1);
            show(w, "baby_cheeks", 1);
            show(w, "food_spot", 1);
        }
        if (v.babyfednumberoftimes == 3) {
            // Moving the spoon down to 475 takes it out of the mouth's window, 380 to 400, so the
            // check at the end does not see it there.
            self.y = 475;
            show(w, "baby_mouth_smile", 0);
            show(w, "baby_mouth_open", 0);
            solve(w);
        }
    }
    // Judged in every state; a decided room has nothing left for it to change.
    if (atMouth(self) && v.babyeatingtimer > 0 &&
        (!onPlace(w.find("pacifier"), kPacifier) || !onPlace(w.find("bib"), kBib))) {
        show(w, "food_spot", 1);
        fail(w);
    }
}

void spoonDraw(World& w, Entity& self) {
    w.drawSelf(self);
    const int touched = self.vars<SpoonVars>().mouseclicked;
    const int s = state(w).puzzlesuccess;
    if (s == kPlaying && !touched) hint(w, 30, 150, "First time experience#       with a baby?");
    if (s == kSolved && touched) hint(w, 40, 150, "Not your first time!#        Great job!");
    if (s == kFailed && touched) hint(w, 10, 150, "             Oops!#Practice makes perfect!");
}

}  // namespace

KindDef bib() { return std::move(KindDef("bib").sprite("spr_bib").depth(40).in({"FeedTheBaby"}, Slot::Held, pieceHeld<kBib>)); }

KindDef pacifier() {
    return std::move(KindDef("pacifier").sprite("spr_pacifier").depth(20).in({"FeedTheBaby"}, Slot::Held, pieceHeld<kPacifier>));
}

KindDef spoon() {
    KindDef k("spoon");
    k.sprite("spr_spoon")
        .depth(10)
        .vars<SpoonVars>({field("babyiseating", &SpoonVars::babyiseating),
                          field("babyeatingtimer", &SpoonVars::babyeatingtimer),
                          field("babyfednumberoftimes", &SpoonVars::babyfednumberoftimes),
                          field("mouseclicked", &SpoonVars::mouseclicked)})
        .in({"FeedTheBaby"}, Slot::Create, spoonCreate)
        .in({"FeedTheBaby"}, Slot::Held, spoonHeld)
        .in({"FeedTheBaby"}, Slot::Step, spoonStep)
        .in({"FeedTheBaby"}, Slot::Draw, spoonDraw);
    return k;
}

// The name must match the one the spoon's rules pass to show, which silently skips a picture it
// can't find.
KindDef picture(const char* name, const char* sprite, double depth) {
    return std::move(KindDef(name).sprite(sprite).depth(depth));
}

}  // namespace tr::baby
