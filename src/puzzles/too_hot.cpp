// Too hot: a snowman melts beside the flames; drag them away from him. The
// face he shows follows the heat; far enough and he is delighted (solved),
// a flame pushed right against him fails.
//
//   TooHot ...... one flame; its gap to the snowman, in 300s
//   WayTooHot ... three flames; their gaps added, in 300s, over 3.5
//
// The delighted face `happy2` judges both rooms: every gap is measured from
// its box, which is the whole snowman's whether it shows or not. The face is
// a shared prop; this family declares on it the heat and the happy sound's
// guard, which are the judge's own.
#include "puzzles/too_hot.h"

#include "platform/geometry.h"
#include "puzzles/mechanics.h"

namespace tr::toohot {
namespace {

using namespace tr::puzzle;

struct HeatVars : KindVars {
    double distancetoflames = 0;
    int happyplayed = 0;
};

// Thresholds on the heat measure. The measure is a sum of quotients, so a
// gap sum right on a threshold lands a few ulps off it: compare with the
// game's tolerance.
constexpr double kBurnt = 0.2, kContent = 0.7, kSadWayTooHot = 0.5, kDelighted = 1.6;

bool below(double m, double threshold) { return m < threshold - kEpsilon; }

void showIf(Entity* e, double o) {
    if (e) e->opacity = o;
}

// The flames mirror at random every frame, at one and a half times their
// width; most often they lean the way they were drawn.
void flicker(World& w, std::string_view kind) {
    if (Entity* f = w.find(kind)) f->xscale = w.random().pick({1.5, 1.5, 1.5, 1.5, 1.5, -1.5, -1.5});
}

double heat(World& w, Entity& self) {
    if (isRoom(w, "TooHot")) return gap(w, self, "flame") / 300;
    const double sum = gap(w, self, "flame") / 300 + gap(w, self, "flame2") / 300 + gap(w, self, "flame3") / 300;
    return sum / 3.5;
}

// ---- TooHot and WayTooHot --------------------------------------------------

void judgeStep(World& w, Entity& self) {
    if (!playing(w)) return;
    auto& g = self.vars<HeatVars>();
    const bool way = isRoom(w, "WayTooHot");
    // The flicker comes after the measure, so a mirrored flame counts from
    // the next frame on.
    const double m = g.distancetoflames = heat(w, self);
    flicker(w, "flame");
    flicker(w, "flame2");
    flicker(w, "flame3");
    Entity* happy = w.find("happy");
    Entity* sad = w.find("sad");
    if (!below(m, kContent) && below(m, kDelighted)) showIf(happy, 1), showIf(sad, 0);
    if (!way && below(m, kContent)) showIf(happy, 0), self.opacity = 0, showIf(sad, 1);
    // Between 0.5 and 0.7 no face changes in WayTooHot: he keeps the last one.
    if (way && below(m, kSadWayTooHot)) showIf(happy, 0), showIf(sad, 1);
    if (!below(m, kDelighted) && g.happyplayed == 0) {
        w.sound().play("snd_happy");
        g.happyplayed = 1;
        solve(w);
        showIf(happy, 0);
        showIf(sad, 0);
        self.opacity = 1;
    }
    if (below(m, kBurnt)) fail(w);
}

}  // namespace

void extend(KindTable& t) {
    t.extend("happy2")
        .vars<HeatVars>({field("distancetoflames", &HeatVars::distancetoflames),
                         field("happyplayed", &HeatVars::happyplayed)})
        .in({"TooHot", "WayTooHot"}, Slot::Step, judgeStep);
    for (const char* flame : {"flame", "flame2", "flame3"})
        t.extend(flame).in({"TooHot", "WayTooHot"}, Slot::Held, directDrag);
}

}  // namespace tr::toohot
