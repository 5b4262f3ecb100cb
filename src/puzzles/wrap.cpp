// Wrap and give. Rules are grouped by room; each entity kind lists the rules
// of every room it stands in.
//
//   WrapAndGive ... bear in the box, lid on, then to the child; a lid on an
//                   empty box is a very bad joke
#include "puzzles/wrap.h"

#include <cmath>

#include "puzzles/mechanics.h"
#include "run/achievements.h"

namespace tr::wrap {
namespace {

using namespace tr::puzzle;

struct BoxVars : KindVars {
    int pieceinplace = 1;  // 0 once the gift has been put together
};

// Where the lid and the bear stand on an assembled gift, from the box.
constexpr double kLidDx = 2, kLidDy = -92, kBearDx = 0, kBearDy = -15;
// Lid and bear standing here put the gift together.
constexpr double kLidX = 406, kLidY = 565, kBearX = 406, kBearY = 625;


// ---- WrapAndGive ----------------------------------------------------------------

// Every piece under the finger takes its place about the same finger, so one
// grab where all three overlap carries them as a whole gift.
void coverHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    self.x = w.finger().x + kLidDx, self.y = w.finger().y + kLidDy;
}

void bearHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    self.x = w.finger().x + kBearDx, self.y = w.finger().y + kBearDy;
}

void boxStep(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& v = self.vars<BoxVars>();
    Entity* lid = w.find("gift_cover");
    Entity* bear = w.find("teddy_bear");
    if (at(lid, kLidX, kLidY) && at(bear, kBearX, kBearY)) v.pieceinplace = 0;
    // After the frame's drags, so an assembled lid or bear cannot be pulled off.
    if (v.pieceinplace == 0) {
        if (lid) lid->x = self.x + kLidDx, lid->y = self.y + kLidDy;
        if (bear) bear->x = self.x + kBearDx, bear->y = self.y + kBearDy;
    }
    if (gap(w, self, "sad") >= 0.1) return;
    const bool lidOn = at(lid, self.x + kLidDx, self.y + kLidDy);
    const bool bearIn = at(bear, self.x + kBearDx, self.y + kBearDy);
    if (lidOn && bearIn) {
        if (Entity* happy = w.find("happy")) happy->opacity = 1;
        if (Entity* sad = w.find("sad")) sad->opacity = 0;
        solve(w);
    } else if (lidOn && !achievementFired(w)) {
        fail(w);
        // The lid falls off and shows the empty box.
        lid->x = self.x - 125, lid->y = self.y + 52;
        unlockAchievement(w, 4, "Ach_BadJoke");
    }
}

}  // namespace

KindDef giftBox() {
    KindDef k("gift_box");
    k.sprite("spr_gift_box")
        .depth(20)
        .vars<BoxVars>({field("pieceinplace", &BoxVars::pieceinplace)})
        .in({"WrapAndGive"}, Slot::Held, directDrag)
        .in({"WrapAndGive"}, Slot::Step, boxStep);
    return k;
}

KindDef giftCover() {
    return std::move(KindDef("gift_cover").sprite("spr_gift_cover").depth(10).in({"WrapAndGive"}, Slot::Held, coverHeld));
}

void extend(KindTable& t) {
    // Our bear is the gift's own picture, which the room data gives it.
    t.extend("teddy_bear").in({"WrapAndGive"}, Slot::Held, bearHeld);
}

}  // namespace tr::wrap
