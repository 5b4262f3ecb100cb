// Build a robot. Rules are grouped by room; each entity kind lists the rules
// of every room it stands in.
//
//   BuildARobot ... each part into its place in the outline; all four solve
#include "puzzles/robot.h"

#include "puzzles/mechanics.h"

namespace tr::robot {
namespace {

using namespace tr::puzzle;

struct PartVars : KindVars {
    int pieceinplace = 0;
};

// A part snaps when its position lies strictly inside its capture box.
struct Capture {
    double left, right, top, bottom;
    double x, y;  // the snap point
};
constexpr Capture kHead{375, 435, 525, 585, 405, 555};
// The body's box reaches 40 to the right of its place, 30 to the left.
constexpr Capture kBody{375, 445, 655, 715, 405, 685};
constexpr Capture kLeftArm{276, 336, 610, 670, 306, 640};
constexpr Capture kRightArm{481, 541, 610, 670, 511, 640};

template <const Capture& C>
void partHeld(World& w, Entity& self) {
    auto& v = self.vars<PartVars>();
    if (!playing(w) || v.pieceinplace) return;
    follow(w, self);
    if (self.x > C.left && self.x < C.right && self.y > C.top && self.y < C.bottom) {
        self.x = C.x, self.y = C.y;
        v.pieceinplace = 1;
        w.sound().setPitch("snd_snap", 1.3);
        w.sound().play("snd_snap");
    }
}

bool onPlace(World& w, std::string_view kind, const Capture& c) {
    const Entity* e = w.find(kind);
    return e && e->x == c.x && e->y == c.y;
}

void completion(World& w, Entity&) {
    if (!playing(w)) return;
    if (onPlace(w, "droid_body", kBody) && onPlace(w, "droid_head", kHead) && onPlace(w, "droid_l_arm", kLeftArm) &&
        onPlace(w, "droid_r_arm", kRightArm)) {
        if (Entity* outline = w.find("droid_dotted_line")) outline->opacity = 0;
        solve(w);
    }
}

template <const Capture& C>
KindDef part(const char* name, const char* sprite, double depth) {
    KindDef k(name);
    k.sprite(sprite).depth(depth).vars<PartVars>({field("pieceinplace", &PartVars::pieceinplace)});
    k.in({"BuildARobot"}, Slot::Held, partHeld<C>);
    return k;
}

}  // namespace

// The head runs the completion check after every part's drag of the frame,
// so the fourth part completes the robot in the frame it snaps.
KindDef droidHead() {
    KindDef k = part<kHead>("droid_head", "spr_droid_head", 10);
    k.in({"BuildARobot"}, Slot::Step, completion);
    return k;
}
KindDef droidBody() { return part<kBody>("droid_body", "spr_droid_body", 20); }
KindDef droidLeftArm() { return part<kLeftArm>("droid_l_arm", "spr_droid_l_arm", 30); }
KindDef droidRightArm() { return part<kRightArm>("droid_r_arm", "spr_droid_r_arm", 30); }
KindDef droidDottedLine() {
    return std::move(KindDef("droid_dotted_line").sprite("spr_droid_dotted_line").depth(200));
}

}  // namespace tr::robot
