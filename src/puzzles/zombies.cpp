// The zombie rooms. The red button must be dragged out through the gap in
// the bottom wall while the zombies shamble after it; a catcher's touch fails.
//
//   Zombie ......... exit in the middle; a finger faster than the button
//                    leaves it behind ("don't go too fast")
//   Zombies ........ exit to the right; wait out the bonus for courage
//   Zooombieeesss .. exit to the left, quicker zombies, two of the four
//                    walk in from beyond the edges
//
// Which placed zombies catch is room data (catcher=1); in the rooms as
// shipped every placed zombie is a catcher: three, three and four.
#include "puzzles/zombies.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "puzzles/mechanics.h"
#include "run/achievements.h"

namespace tr::zombies {
namespace {

using namespace tr::puzzle;

struct ZombieVars : KindVars {
    int zombieresponsedelay = 0;
    int zombiesounddelay = 0;
    double zombietargetrotation = 0;
    int catcher = 0;
};

constexpr double kSmallSteps[] = {0.5, 1, 2, 5, 7};
constexpr double kQuickSteps[] = {1, 2, 5, 7};

struct Room {
    RoomName name;
    double gapLeft, gapRight;    // where the button may go below the wall
    double exitLeft, exitRight;  // the exit zone, open at both ends
    std::span<const double> steps;
    std::string_view category;   // analytics; empty for none
};

constexpr std::array kRooms = {
    Room{"Zombie", 330, 470, 320, 490, kSmallSteps, ""},
    Room{"Zombies", 505, 650, 505, 650, kSmallSteps, "zombies"},
    Room{"Zooombieeesss", 175, 345, 175, 345, kQuickSteps, "Zooombieeesss"},
};
constexpr double kTop = 155, kWall = 1130, kExitY = 1200, kReach = 600;

const Room& roomOf(World& w) {
    for (const Room& r : kRooms)
        if (isRoom(w, r.name.name)) return r;
    return kRooms[0];
}

// Degrees counter-clockwise from +x, with y growing downward.
double direction(double fromX, double fromY, double toX, double toY) {
    return std::atan2(-(toY - fromY), toX - fromX) * 180 / M_PI;
}

// What the red button keeps in these rooms, declared on it by this family.
struct RedVars : KindVars {
    int mouseclicked = 0;   // Zombie: the button has been held
    int nearestzombie = 0;  // the place (KIND#N) of the zombie nearest to it
};

// ---- Red button ---------------------------------------------------------

void redHeld(World& w, Entity& self) {
    if (!playing(w)) return;
    const Room& r = roomOf(w);
    follow(w, self);
    if (self.y < kTop) self.y = kTop;
    if (self.x < r.gapLeft && self.y > kWall) self.y = kWall;
    if (self.x > r.gapRight && self.y > kWall) self.y = kWall;
    if (isRoom(w, "Zombie")) self.vars<RedVars>().mouseclicked = 1;
}

void redStep(World& w, Entity& self) {
    if (!playing(w)) return;
    const Room& r = roomOf(w);
    const KindId zombie = w.kind("zombie");
    Entity* nearest = w.nearest(zombie, self.x, self.y);
    self.vars<RedVars>().nearestzombie = nearest ? w.placeOf(*nearest) : 0;

    if (self.x > r.exitLeft && self.x < r.exitRight && self.y > kExitY) {
        if (!r.category.empty()) w.analyticsEvent(r.category, "win");
        solve(w);
    }
    // Runs after the escape: escaping and being caught in one frame ends failed.
    bool caught = false;
    const Box button = w.box(self);
    w.forEach(zombie, [&](Entity& z) {
        if (z.vars<ZombieVars>().catcher != 0 && button.gap(w.box(z)) < 1) caught = true;
    });
    if (!caught) return;
    if (nearest) nearest->x = self.x, nearest->y = self.y;
    if (!r.category.empty()) w.analyticsEvent(r.category, "fail");
    if (isRoom(w, "Zooombieeesss")) unlockAchievement(w, 13, "Ach_DidntSeeThese4");
    fail(w);
}

void redDraw(World& w, Entity& self) {
    w.drawSelf(self);
    const int s = state(w).puzzlesuccess;
    if (isRoom(w, "Zombie")) {
        if (s == kPlaying && self.vars<RedVars>().mouseclicked == 0)
        {
            constexpr std::string_view kHello = "              Hello, me again!# Don't go too fast or you'll trip...";
            hint(w, centred(kHello), 160, kHello);
        }
        if (s == kFailed) hint(w, centred("Bummer..."), 160, "Bummer...");
    }
    if (isRoom(w, "Zooombieeesss") && s == kFailed) {
        TextStyle told = TextStyle::solid(ink::kBlack, 1, 0.6);
        w.drawText(centred("Told you to be careful!"), 160, "Told you to be careful!", told);
    }
}

// ---- Zombie -------------------------------------------------------------

void zombieStep(World& w, Entity& self) {
    auto& v = self.vars<ZombieVars>();
    Entity* red = w.find("button_red");
    const double toward = red ? direction(self.x, self.y, red->x, red->y) : 90;
    ++v.zombieresponsedelay;
    v.zombietargetrotation = toward - 90;
    self.imagespeed = 0.02;

    // Each groans on its first frame and then now and then, in every state.
    if (v.zombiesounddelay == 0) {
        w.sound().setPitch("snd_zombie", w.random().pick({0.9, 0.95, 1.0, 1.05, 1.1}));
        w.sound().play("snd_zombie");
        v.zombiesounddelay = w.random().pick({50, 100, 200});
    }
    --v.zombiesounddelay;

    if (!playing(w)) {
        self.imagespeed = 0;
        return;
    }
    if (!red) return;
    const double d = std::hypot(red->x - self.x, red->y - self.y);
    if (d >= kReach) return;
    if (v.zombieresponsedelay > 10) {
        // A lurch: the walk jerks on and the zombie turns to its prey.
        v.zombieresponsedelay = 0;
        self.imagespeed = 0.5;
        self.angle = toward - 90;
    }
    if (d > 5) {
        // Separate picks for x and y make it weave rather than walk straight.
        const std::span<const double> steps = roomOf(w).steps;
        const double t = toward * M_PI / 180;
        self.x += w.random().pick(steps) * std::cos(t);
        self.y -= w.random().pick(steps) * std::sin(t);
    } else {
        self.x = red->x, self.y = red->y;
    }
}

}  // namespace

KindDef zombie() {
    KindDef k("zombie");
    k.sprite("spr_zombie")
        .depth(-10)
        .vars<ZombieVars>({
            field("zombieresponsedelay", &ZombieVars::zombieresponsedelay),
            field("zombiesounddelay", &ZombieVars::zombiesounddelay),
            field("zombietargetrotation", &ZombieVars::zombietargetrotation),
            field("catcher", &ZombieVars::catcher),
        })
        .on(Slot::Step, zombieStep);
    return k;
}

void extend(KindTable& t) {
    t.roomKeys("the zombie rooms (zombies.cpp)", kRooms, &Room::name);
    t.extend("button_red")
        .vars<RedVars>({field("mouseclicked", &RedVars::mouseclicked), field("nearestzombie", &RedVars::nearestzombie)})
        .in({"Zombie", "Zombies", "Zooombieeesss"}, Slot::Held, redHeld)
        .in({"Zombie", "Zombies", "Zooombieeesss"}, Slot::Step, redStep)
        .in({"Zombie", "Zombies", "Zooombieeesss"}, Slot::Draw, redDraw);
}

}  // namespace tr::zombies
