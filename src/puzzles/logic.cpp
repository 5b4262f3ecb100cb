// Logic and shapes. Rules are grouped by room; each entity kind lists the
// rules of every room it stands in.
//
//   LogicalSequence .... the corner that continues the turning row; lifting a
//   LogicalSequence2     corner onto the example row starts the room over
//   LogicalSequence3
//   Square ............. the room's name says where the triangle goes: into
//                        the square, not into the outline of its own shape
#include "puzzles/logic.h"

#include <cmath>

#include "puzzles/mechanics.h"

namespace tr::logic {
namespace {

using namespace tr::puzzle;

struct CornerVars : KindVars {
    int mouseclicked = 0;
};

// A sequence room: its restart line, its answer box (open), the angle that
// continues the sequence and the two that do not, and where each settles.
struct Sequence {
    RoomName room;
    double line;
    double left, right, top, bottom;
    int rightAngle, wrong1, wrong2;
    double rightX, rightY, wrongX, wrongY;
};
constexpr Sequence kSequences[] = {
    {"LogicalSequence", 585, 345, 465, 605, 725, 90, 0, 270, 405, 668, 405, 665},
    {"LogicalSequence2", 585, 440, 560, 615, 730, 270, 0, 90, 503, 671, 503, 671},
    {"LogicalSequence3", 505, 435, 555, 490, 610, 0, 270, 90, 494, 548, 494, 548},
};

const Sequence* sequenceOf(World& w) {
    for (const Sequence& s : kSequences)
        if (isRoom(w, s.room.name)) return &s;
    return nullptr;
}

int turn(double angle) {
    const int a = static_cast<int>(std::lround(angle)) % 360;
    return a < 0 ? a + 360 : a;
}

// ---- LogicalSequence, LogicalSequence2, LogicalSequence3 ---------------------------

void cornerHeld(World& w, Entity& self) {
    const Sequence* s = sequenceOf(w);
    // A restart asked for this frame ends it: no other corner decides anything.
    if (!s || !playing(w) || w.roomChangePending()) return;
    if (isRoom(w, "LogicalSequence")) self.vars<CornerVars>().mouseclicked = 1;
    // Read before moving: a corner already on the line restarts at a touch.
    if (self.y > s->line) follow(w, self);
    const bool inBox = self.x > s->left && self.x < s->right && self.y > s->top && self.y < s->bottom;
    const int a = turn(self.angle);
    const bool judged = inBox && (a == s->rightAngle || a == s->wrong1 || a == s->wrong2);
    // Where the answer box reaches above the line, the box decides: a corner
    // dropped on the question mark is an answer, not a slip onto the example.
    if (self.y <= s->line && !judged) {
        w.restartRoom();
        return;
    }
    if (!judged) return;
    if (a == s->rightAngle) {
        self.x = s->rightX, self.y = s->rightY;
        if (Entity* q = w.find("questionmark")) q->opacity = 0;
        solve(w);
    } else {
        self.x = s->wrongX, self.y = s->wrongY;
        fail(w);
    }
}

// Every untouched corner draws the hint once: the copies darken it together,
// and it fades as the corners are tried.
void cornerDraw(World& w, Entity& self) {
    w.drawSelf(self);
    if (!playing(w) || self.vars<CornerVars>().mouseclicked) return;
    // For clear hints every copy is opaque, and the copies cover one another.
    TextStyle st = hintStyle(w);
    if (st.opacity < 1) st.opacity = 0.1;
    w.drawText(135, 815, "This is getting serious all of a sudden.", st);
}

// ---- Square -----------------------------------------------------------------------

// Within this of an outline on both axes the triangle drops onto it and the
// room is decided.
constexpr double kOutlineReach = 45;

void triangleStep(World& w, Entity& self) {
    if (!playing(w)) return;
    if (Entity* square = w.find("dotted_square"); within(&self, square, kOutlineReach)) {
        self.x = square->x, self.y = square->y;
        solve(w);
    } else if (Entity* own = w.find("dotted_triangle"); within(&self, own, kOutlineReach)) {
        self.x = own->x, self.y = own->y;
        fail(w);
    }
}

// ---- Tutorial hints, in any room ------------------------------------------------------

void arrowStep(World& w, Entity& self) {
    if (state(w).puzzlesuccess == kSolved) self.opacity = 0;
}

void lineStep(World& w, Entity& self) {
    const int s = state(w).puzzlesuccess;
    if (s == kSolved || s == kFailed) self.opacity = 0;
}

}  // namespace

KindDef corner() {
    KindDef k("corner");
    k.sprite("spr_corner")
        .depth(-10)
        .vars<CornerVars>({field("mouseclicked", &CornerVars::mouseclicked)})
        .in({"LogicalSequence", "LogicalSequence2", "LogicalSequence3"}, Slot::Held, cornerHeld)
        .in({"LogicalSequence"}, Slot::Draw, cornerDraw);
    return k;
}

KindDef questionmark() { return std::move(KindDef("questionmark").sprite("spr_questionmark").depth(100)); }

KindDef triangle() {
    KindDef k("triangle");
    k.sprite("spr_triangle").in({"Square"}, Slot::Held, directDrag).in({"Square"}, Slot::Step, triangleStep);
    return k;
}

KindDef dottedTriangle() { return std::move(KindDef("dotted_triangle").sprite("spr_dotted_triangle").depth(100)); }

KindDef tutLine() {
    return std::move(KindDef("tut_line").sprite("spr_tut_line").depth(-50).on(Slot::Step, lineStep));
}

void extend(KindTable& t) {
    t.roomKeys("the sequences (logic.cpp)", kSequences, &Sequence::room);
    t.extend("tut_arrow").on(Slot::Step, arrowStep);
}

}  // namespace tr::logic
