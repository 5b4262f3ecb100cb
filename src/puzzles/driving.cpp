// The driving rooms. Two pedals drive a taxi along a road wider than the
// view; a passenger gets in only when the taxi stops beside them, and the
// trip is decided at the end of the road.
//
//   DriveHerHome .... one passenger; the hint says she will be home late,
//                     and running the bonus out is an achievement
//   DriveThemHome ... two stops, both needed, at dusk
//
// The car does the work: it moves, picks up, decides, and carries the
// pedals, the buttons and the sun along so that the view can follow it.
#include "puzzles/driving.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "puzzles/mechanics.h"

namespace tr::driving {
namespace {

using namespace tr::puzzle;

struct DriveGlobals : GlobalVars {
    double carspeed = 0;
};

struct GoVars : KindVars {
    int accel = 0;         // the acceleration sound of this press has been started
    int mouseclicked = 0;  // GO has been held
};

constexpr double kTopSpeed = 7, kReverseSpeed = -3, kArrivalSpeed = 3;

// A window of the road where waiting passengers get in, its first passenger
// the one whose getting in is heard.
struct Stop {
    double from, to;  // car x, exclusive
    std::array<std::string_view, 3> passengers;
};

struct Road {
    RoomName room;
    double leftEnd, rightEnd, arrival, braking, sunY;
    std::array<Stop, 2> stops;
    int stopCount;
};

constexpr std::array kRoads = {
    Road{"DriveHerHome", 430, 3290, 3250, 3150, -580, {Stop{1930, 2000, {"woman", "", ""}}, Stop{}}, 1},
    Road{"DriveThemHome", 430, 6300, 6290, 6030, -250,
         {Stop{2605, 2645, {"woman2", "kid", "teddy_bear"}}, Stop{5690, 5750, {"woman", "dog", ""}}}, 2},
};

const Road& roadOf(World& w) { return isRoom(w, kRoads[1].room.name) ? kRoads[1] : kRoads[0]; }

double& carspeed(World& w) { return w.globals<DriveGlobals>().carspeed; }

// Reals built by steps of 0.1 and 0.2 drift; the limits are met within a
// hair so that 70 presses of 0.1 make exactly the top speed.
bool below(double a, double b) { return a < b - kEpsilon; }
bool above(double a, double b) { return a > b + kEpsilon; }

bool shown(Entity* e) { return e && e->opacity > 0.5; }

void setFacing(World& w, std::string_view kind, bool passed, double scale) {
    if (Entity* e = w.find(kind)) e->xscale = passed ? -scale : scale;
}

// The view keeps the car at its middle, so it moves by exactly the car's
// step: the road scrolls without a jitter and a pedal under a still finger
// stays under it.
void followCar(World& w, const Entity& car) {
    w.view.x = std::clamp(car.x - w.viewWidth() / 2, 0.0, std::max(0.0, w.room().width - w.viewWidth()));
    w.view.y = 0;
}

// ---- Car ----------------------------------------------------------------

void carCreate(World& w, Entity& self) {
    carspeed(w) = 0;
    self.imagespeed = 0;
    for (std::string_view corner : {"title_corner", "title_corner2"})
        if (Entity* c = w.find(corner)) c->opacity = 0;
    w.sound().loop("snd_car_idle");
    followCar(w, self);
}

void pickUp(World& w, const Stop& stop) {
    if (shown(w.find(stop.passengers[0]))) w.sound().play("snd_car_door");
    for (std::string_view name : stop.passengers)
        if (!name.empty())
            if (Entity* p = w.find(name)) p->opacity = 0;
}

void getOut(World& w, std::string_view kind, double x, double scale) {
    if (Entity* p = w.find(kind)) {
        p->x = x;
        if (scale != 0) p->xscale = scale;
        p->opacity = 1;
    }
}

void arrive(World& w, Entity& self) {
    const bool herHome = isRoom(w, "DriveHerHome");
    const bool left = herHome ? shown(w.find("woman")) : shown(w.find("woman")) || shown(w.find("woman2"));
    self.imagespeed = 0;
    w.sound().stop("snd_car_idle");
    if (left) {
        fail(w);
        return;
    }
    solve(w);
    if (herHome) {
        getOut(w, "woman", 3430, 1.3);
        return;
    }
    getOut(w, "woman", 6430, 1.3);
    getOut(w, "woman2", 6480, 1.3);
    getOut(w, "kid", 6460, 1);
    getOut(w, "teddy_bear", 6459, 0);
    // The dog stays in, looking out of the taxi's open window.
    if (Entity* dog = w.find("dog")) dog->x = self.x + 52, dog->y = self.y - 23, dog->opacity = 1, dog->depth = -5;
}

void carStep(World& w, Entity& self) {
    if (!playing(w)) return;
    const Road& r = roadOf(w);
    double& speed = carspeed(w);

    self.x += speed;
    self.imagespeed = -speed / 3;
    if (self.x < r.leftEnd) self.x = r.leftEnd, self.imagespeed = 0;
    if (self.x > r.rightEnd) self.x = r.rightEnd, self.imagespeed = 0;

    for (int i = 0; i < r.stopCount; ++i) {
        const Stop& s = r.stops[static_cast<std::size_t>(i)];
        if (self.x > s.from && self.x < s.to && above(speed, -1) && below(speed, 1)) pickUp(w, s);
    }

    // The waiting passengers turn to watch the taxi go by.
    if (isRoom(w, "DriveHerHome")) {
        setFacing(w, "woman", self.x > 1970, 1.3);
    } else {
        const bool passed = self.x > 2605;
        setFacing(w, "woman2", passed, 1.3);
        setFacing(w, "kid", passed, 1);
        setFacing(w, "teddy_bear", passed, 0.2);
        setFacing(w, "woman", self.x > 5700, 1.3);
    }

    if (self.x > r.arrival && !above(speed, kArrivalSpeed)) arrive(w, self);
    // A car arriving fast is slowed down to the arrival speed first.
    if (playing(w) && self.x > r.braking && above(speed, kArrivalSpeed)) {
        speed -= 0.2;
        w.sound().stop("snd_car_accel");
    }
}

void carry(World& w, std::string_view kind, double x, double y) {
    if (Entity* e = w.find(kind)) e->x = x, e->y = y;
}

void carEndStep(World& w, Entity& self) {
    if (playing(w)) {
        const double x = self.x, y = self.y;
        carry(w, "go", x + 150, y + 300);
        carry(w, "stop", x - 150, y + 300);
        carry(w, "reset", x - 358, y - 738);
        carry(w, "home", x + 358, y - 738);
        carry(w, "sun", x - 280, y + roadOf(w).sunY);
        if (isRoom(w, "DriveHerHome")) carry(w, "achievements", x + 297, y - 687);
    }
    followCar(w, self);
}

// ---- Pedals -------------------------------------------------------------

void goHeld(World& w, Entity& self) {
    auto& v = self.vars<GoVars>();
    if (!playing(w)) {
        w.sound().stop("snd_car_accel");
        v.accel = 1;
        return;
    }
    v.mouseclicked = 1;
    if (below(carspeed(w), kTopSpeed)) carspeed(w) += 0.1;
    if (v.accel == 0) {
        w.sound().play("snd_car_accel");
        v.accel = 1;
    }
}

void goTap(World& w, Entity& self) {
    w.sound().stop("snd_car_accel");
    self.vars<GoVars>().accel = 0;
}

constexpr std::string_view kLate = "If you are reading this it means#  you will bring her home late!";

void goDraw(World& w, Entity& self) {
    w.drawSelf(self);
    // Drawn at a fixed place of the road, so it stays behind once the car is off.
    if (isRoom(w, "DriveHerHome") && playing(w) && self.vars<GoVars>().mouseclicked == 0)
        hint(w, centred(kLate), 400, kLate);
}

void stopHeld(World& w, Entity&) {
    if (playing(w) && above(carspeed(w), kReverseSpeed)) carspeed(w) -= 0.2;
}

}  // namespace

KindDef car() {
    KindDef k("car");
    k.sprite("spr_car")
        .in({"DriveHerHome", "DriveThemHome"}, Slot::Create, carCreate)
        .in({"DriveHerHome", "DriveThemHome"}, Slot::Step, carStep)
        .in({"DriveHerHome", "DriveThemHome"}, Slot::EndStep, carEndStep);
    return k;
}

KindDef go() {
    KindDef k("go");
    k.sprite("spr_go")
        .depth(-100)
        .vars<GoVars>({field("accel", &GoVars::accel), field("mouseclicked", &GoVars::mouseclicked)})
        .in({"DriveHerHome", "DriveThemHome"}, Slot::Held, goHeld)
        .in({"DriveHerHome", "DriveThemHome"}, Slot::Tap, goTap)
        .in({"DriveHerHome", "DriveThemHome"}, Slot::Draw, goDraw);
    return k;
}

KindDef stop() {
    return std::move(
        KindDef("stop").sprite("spr_stop").depth(-100).in({"DriveHerHome", "DriveThemHome"}, Slot::Held, stopHeld));
}

// Passengers have no rules of their own: the car picks them up and lets them out.
KindDef passenger(const char* name, const char* sprite) { return std::move(KindDef(name).sprite(sprite).depth(20)); }

KindDef sun() { return std::move(KindDef("sun").sprite("spr_sun").depth(950)); }

void extend(KindTable& t) {
    t.globals<DriveGlobals>({field("carspeed", &DriveGlobals::carspeed)});
    t.roomKeys("the roads (driving.cpp)", kRoads, &Road::room);
}

}  // namespace tr::driving
