// timer_controller does all its work while drawing, after every update of the
// frame, so it sees the outcome the puzzle and the global_controller settled
// in this frame: the bonus is paid in the very frame the room is solved.
//
//   Rooms ........ grace periods and start bonuses, by room name
//   Drawing ...... the clock, the award, the courage bonus, the achievements
#include "run/timer.h"


#include <string>
#include <string_view>

#include "platform/world.h"
#include "run/achievements.h"
#include "run/comfort.h"
#include "run/game_state.h"
#include "run/palette.h"
#include "run/score.h"

namespace tr::run {
namespace {

// ---- Rooms ----------------------------------------------------------------

struct RoomBonus {
    RoomName room;
    int grace;
    int start;
};

// Rooms with more to take in before the first move wait longer before the
// bonus starts to drop; the driving rooms pay double for the longer road.
constexpr RoomBonus kRooms[] = {
    {"Associations", 540, 10}, {"DriveHerHome", 660, 20},  {"DriveThemHome", 1360, 20},
    {"_7_Differences", 1360, 10}, {"WorldFoods2", 300, 10},
};
constexpr RoomBonus kDefault{"", 180, 10};

const RoomBonus& bonusOf(std::string_view room) {
    for (const RoomBonus& r : kRooms)
        if (r.room == room) return r;
    return kDefault;
}

constexpr int kDropEvery = 60;

struct TimerVars : KindVars {
    std::string roomname;
    int timer = 0;
    int scoretimer = 0;
    int scoreawarded = 0;
    int timerfollowsplayer = 0;
    int shownbonus = 0;  // what the bonus line showed as this frame began
};

bool omelette(World& w) { return isRoom(w, "Omelette") || isRoom(w, "OmeletteWithCheese"); }
bool driving(World& w) { return isRoom(w, "DriveHerHome") || isRoom(w, "DriveThemHome"); }

// Kinds of later families may not be registered in every build of the table.
Entity* findKnown(World& w, std::string_view kind) {
    const KindId k = w.kinds().find(kind);
    return k < 0 ? nullptr : w.find(k);
}

void timerCreate(World& w, Entity& self) {
    auto& v = self.vars<TimerVars>();
    const RoomBonus& b = bonusOf(w.roomName());
    v.roomname = w.roomName();
    v.timer = b.grace;
    v.scoretimer = b.start;
    v.scoreawarded = 0;
    v.timerfollowsplayer = 0;
}

// ---- Drawing --------------------------------------------------------------

void drawBonus(World& w, const TimerVars& v) {
    const TextStyle green = TextStyle::solid(ink::kDarkGreen);
    double x = 270;
    if (driving(w)) {
        const Entity* car = findKnown(w, "car");
        if (!car) return;
        x = car->x - 140;
    }
    w.drawTextf(x, 100, green, "TIME BONUS: %d pts", v.shownbonus);
}

void runClock(World& w, TimerVars& v) {
    if (state(w).puzzlesuccess == kPlaying) --v.timer;
    if (v.timer <= 0 && v.scoretimer > 0) {
        --v.scoretimer;
        w.sound().play("snd_timer_beep");
        v.timer = kDropEvery;
    }
    if (v.scoretimer <= 0) v.scoretimer = 0;
}

void award(World& w, TimerVars& v) {
    GameState& g = state(w);
    if (v.scoreawarded != 0 || g.puzzlesuccess != kSolved) return;
    tr::award(w, Award::TimeBonus, v.scoretimer);
    if (v.scoretimer == 0 && isRoom(w, "Zombies")) {
        tr::award(w, Award::Courage, 15);
        unlockAchievement(w, 11, "Ach_DancingZombies");
    }
    if (v.scoretimer == 0 && isRoom(w, "Zooombieeesss")) tr::award(w, Award::Courage, 25);
    v.scoreawarded = 1;
}

void drawCourage(World& w, const TimerVars& v) {
    const int s = state(w).puzzlesuccess;
    if (v.scoretimer != 0 || (s != kPlaying && s != kSolved)) return;
    const TextStyle green = TextStyle::solid(ink::kDarkGreen);
    if (isRoom(w, "Zombies")) w.drawText(230, 135, "COURAGE BONUS: 15 pts!", green);
    if (isRoom(w, "Zooombieeesss")) w.drawText(230, 135, "COURAGE BONUS: 25 pts!", green);
}

// Both fire while the room is still being played: running the bonus out is
// the achievement, not finishing the room late.
void bonusAchievements(World& w, const TimerVars& v) {
    if (v.scoretimer != 0) return;
    if (omelette(w)) unlockOnce(w, 5, "Ach_OvercookedMush");
    if (isRoom(w, "DriveHerHome")) {
        // The badge already rides along with the car; revealing it is the guard.
        Entity* badge = findKnown(w, "achievements");
        if (badge && near(badge->opacity, 0)) {
            unlockAchievement(w, 7, "Ach_BackHomeLate", false);
            badge->opacity = 1;
        }
    }
}

// Off the screen from the start, so not even the first frame's touch finds it.
void timerRoomStart(World& w, Entity&) {
    if (Entity* r = findKnown(w, "reset")) r->y = -1000;
}

// After the frame's play, so the bonus is paid in the frame of the solve.
void timerLate(World& w, Entity& self) {
    auto& v = self.vars<TimerVars>();
    // A timed room is restarted only with the Back key, never for free.
    if (Entity* r = findKnown(w, "reset")) r->y = -1000;
    if (omelette(w)) {
        // The mushrooms overcook whatever the state, down to a dull 0.3.
        Entity* m = findKnown(w, "mushrooms");
        if (m && m->opacity > 0.3 + kEpsilon) m->opacity -= 0.001;
    }
    // Practice earns nothing: no clock, no bonus, no courage, no achievements.
    if (inPractice(w)) return;
    if (driving(w)) v.timerfollowsplayer = 1;
    v.shownbonus = v.scoretimer;
    runClock(w, v);
    award(w, v);
    bonusAchievements(w, v);
}

void timerDraw(World& w, Entity& self) {
    if (inPractice(w)) return;
    const auto& v = self.vars<TimerVars>();
    drawBonus(w, v);
    drawCourage(w, v);
}

}  // namespace

void timerRoomKeys(KindTable& t) { t.roomKeys("the timer's grace table (timer.cpp)", kRooms, &RoomBonus::room); }

KindDef timerController() {
    KindDef k("timer_controller");
    k.depth(-10000)
        .vars<TimerVars>({
            field("roomname", &TimerVars::roomname),
            field("timer", &TimerVars::timer),
            field("scoretimer", &TimerVars::scoretimer),
            field("scoreawarded", &TimerVars::scoreawarded),
            field("timerfollowsplayer", &TimerVars::timerfollowsplayer),
        })
        .on(Slot::Create, timerCreate)
        .on(Slot::RoomStart, timerRoomStart)
        .on(Slot::Late, timerLate)
        .on(Slot::Draw, timerDraw);
    return k;
}

}  // namespace tr::run
