// The proper-shadow rooms. A dog stands in the light; of the shadows beside
// it only the one the light would cast belongs to it.
//
//   ProperShadow .... the sun stands straight above: the shadow right under
//                     the dog is proper
//   ProperShadow2 ... the sun is low on the left: the shadow thrown to the
//                     right is proper; the one under the dog now means nothing
//
// In both the left shadow is wrong. Every shadow can be dragged; the dog
// decides when one comes within reach.
#include "puzzles/shadow.h"

#include <string_view>

#include "puzzles/mechanics.h"

namespace tr::shadow {
namespace {

using namespace tr::puzzle;

struct DogVars : KindVars {
    int mouseclicked = 0;  // the screen has been held
};

constexpr double kReach = 25;

struct Proper {
    std::string_view kind;
    double x, y;  // where it settles under the dog
};

Proper properOf(World& w) {
    if (isRoom(w, "ProperShadow2")) return {"dog_shadow_right", 478, 695};
    return {"dog_shadow_center", 418, 688};
}

void dogScreenHeld(World&, Entity& self) { self.vars<DogVars>().mouseclicked = 1; }

void dogStep(World& w, Entity& self) {
    if (!playing(w)) return;
    const Proper p = properOf(w);
    if (gap(w, self, p.kind) < kReach) {
        w.sound().play("snd_dog");
        if (Entity* s = w.find(p.kind)) s->x = p.x, s->y = p.y;
        solve(w);
    }
    // Runs last: both shadows in reach at once ends failed.
    if (gap(w, self, "dog_shadow_left") < kReach) fail(w);
}

void dogDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (isRoom(w, "ProperShadow") && playing(w) && self.vars<DogVars>().mouseclicked == 0)
        hint(w, centred("Now with fancy images... yay!"), 170, "Now with fancy images... yay!");
}

}  // namespace

KindDef dog() {
    KindDef k("dog");
    k.sprite("spr_dog")
        .depth(10)
        .vars<DogVars>({field("mouseclicked", &DogVars::mouseclicked)})
        .in({"ProperShadow", "ProperShadow2"}, Slot::ScreenHeld, dogScreenHeld)
        .in({"ProperShadow", "ProperShadow2"}, Slot::Step, dogStep)
        .in({"ProperShadow", "ProperShadow2"}, Slot::Draw, dogDraw);
    return k;
}

// All three shadows can be carried: the proper ones need the same drag as the
// left one, or the rooms could not be solved. A shadow carries no shadow of
// its own, nor grows, or it would no longer match the dog it is judged by.
KindDef dogShadow(const char* name, const char* sprite) {
    return std::move(KindDef(name).sprite(sprite).depth(30).noTouchLook().in(
        {"ProperShadow", "ProperShadow2"}, Slot::Held, directDrag));
}

// The sun and its beam, which tell where the light comes from.
KindDef light(const char* name, const char* sprite) { return std::move(KindDef(name).sprite(sprite).depth(600)); }

}  // namespace tr::shadow
