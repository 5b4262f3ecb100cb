// global_controller turns what a puzzle reports through puzzlesuccess into
// the rhythm of the run: points, the success or failure sequence, and the
// next room. Also here: the signs it drives, the home and reset buttons, the
// title frame and the achievement badge. On Results the same controller
// grades the run: see the Results section.
#include "run/controller.h"


#include <algorithm>
#include <array>
#include <string>

#include "platform/config.h"
#include "platform/room_name.h"
#include "platform/world.h"
#include "run/achievements.h"
#include "run/comfort.h"
#include "run/game_state.h"
#include "run/palette.h"
#include "run/score.h"

namespace tr::run {

namespace {

// The sound of each room's decisive act where the act makes none of its own
// (the burgers' layers and the robot's parts snap as each goes on): heard
// with the success jingle in the frame the room is solved.
struct ActSound {
    RoomName room;
    const char* sound;
    double pitch;
};
constexpr std::array kActSounds = {
    ActSound{"Tap", "snd_pop", 1},           ActSound{"Cool", "snd_cool", 1},
    ActSound{"Slide", "snd_pop", 0.9},       ActSound{"Slide2", "snd_settle", 1.1},
    ActSound{"SameSize", "snd_pop", 1.15},   ActSound{"HiddenObject", "snd_found", 1},
    ActSound{"HiddenObject2", "snd_found", 1}, ActSound{"HiddenObject3", "snd_found", 1},
    ActSound{"Purple", "snd_settle", 1.2},   ActSound{"LogicalSequence", "snd_found", 1},
    ActSound{"LogicalSequence2", "snd_found", 1}, ActSound{"LogicalSequence3", "snd_found", 1},
    ActSound{"TooHot", "snd_cool", 1.15},    ActSound{"WayTooHot", "snd_cool", 1.15},
    ActSound{"ProperAngle", "snd_settle", 1}, ActSound{"HideMe", "snd_pop", 1.25},
    ActSound{"RGB", "snd_found", 1.1},       ActSound{"ManualRewind", "snd_rewind", 1},
    ActSound{"TapeRepair", "snd_tape", 1},   ActSound{"NoRecording", "snd_tab_break", 1},
    ActSound{"WorldFoods", "snd_found", 1},  ActSound{"WorldFoods2", "snd_found", 1},
    ActSound{"Square", "snd_settle", 0.9},   ActSound{"TroubleMaker", "snd_snap", 0.7},
    ActSound{"MatchThree", "snd_match", 1},  ActSound{"Opposites", "snd_found", 1.2},
    ActSound{"WrapAndGive", "snd_wrap", 1},
};

void playActSound(World& w) {
    for (const ActSound& a : kActSounds)
        if (a.room == w.roomName()) {
            w.sound().setPitch(a.sound, a.pitch);
            w.sound().play(a.sound);
        }
}

}  // namespace

void actSoundKeys(KindTable& t) { t.roomKeys("the decisive acts' sounds (controller.cpp)", kActSounds, &ActSound::room); }

namespace {

struct ControllerVars : KindVars {
    std::string roomname;
    int successtimer = 120;
    int successdelay = 1;
    int alarmwentoff = 0;
    int playedonce = 0;
    int failuretimer = 120;
    int scoreawarded = 0;
    int animatedscore = 0;
    int shownscore = 0;  // what the count-up showed as this frame began
    int roomnamefollowsplayer = 0;
    EntityRef grade;  // the grade badge on Results
};

constexpr double kOffScreen = -1000;


// The x at which the success and failure signs appear: the view's centre, or
// the end of the road in the driving rooms.
double signX(World& w) {
    if (isRoom(w, "DriveHerHome")) return 3300;
    if (isRoom(w, "DriveThemHome")) return 6300;
    return w.viewWidth() / 2;
}

// ---- Results ---------------------------------------------------------------
// The grade badge is chosen once from the run's total, stamped down with a
// puff of smoke when the shown score has counted up to the total.

struct Grade {
    int from;  // the lowest total that earns it
    const char* kind;
};
constexpr Grade kGrades[] = {
    {0, "rank_rookie"}, {1000, "rank_curious"}, {1810, "rank_amateur"}, {2710, "rank_serious"},
    {3620, "rank_pro"}, {4335, "rank_master"}, {5000, "rank_genius"},
};
constexpr int kMaximumScore = 5000;
constexpr double kBadgeAtX = 410, kBadgeAtY = 630;

// A total above the maximum can only come from a run the table never
// imagined; it is graded as the best, not as the worst.
const Grade& gradeOf(int total) {
    const Grade* g = &kGrades[0];
    for (const Grade& candidate : kGrades)
        if (total >= candidate.from) g = &candidate;
    return *g;
}

void resultsStart(World& w, ControllerVars& v) {
    const int total = state(w).totalscore;
    Entity& smoke = w.create("smoke", 3000, 3000);
    smoke.xscale = smoke.yscale = 0.4;
    smoke.opacity = 1;
    const Grade& grade = gradeOf(total);
    Entity& badge = w.create(grade.kind, kBadgeAtX, kBadgeAtY);
    badge.opacity = 0;
    badge.xscale = badge.yscale = 8.5;
    badge.angle = 10;
    v.grade = badge.ref;
    if (total == kMaximumScore) {
        // The unlock's own screen view carries the grade's, so the grade is
        // reported before the achievement.
        unlockAchievement(w, 15, grade.kind);
        w.screenView("Ach_TheUltimateGenius");
    } else {
        w.screenView(grade.kind);
    }
}

void resultsStep(World& w, ControllerVars& v) {
    if (v.animatedscore != state(w).totalscore) return;
    if (Entity* smoke = w.find("smoke")) {
        if (smoke->opacity == 1) w.sound().play("snd_ranking");
        smoke->x = kBadgeAtX;
        smoke->y = kBadgeAtY;
        smoke->opacity = std::max(0.0, smoke->opacity - 0.01);
        if (smoke->xscale < 10 - kEpsilon) smoke->xscale += 0.2, smoke->yscale += 0.2;
    }
    if (Entity* badge = w.get(v.grade)) {
        const bool landing = near(badge->opacity, 0);
        badge->opacity = std::min(1.0, badge->opacity + 0.05);
        if (badge->xscale > 2 + kEpsilon) badge->xscale -= 0.5, badge->yscale -= 0.5;
        if (landing && badge->kind == w.kind("rank_genius")) w.sound().play("snd_applaud");
    }
}

void resultsTexts(World& w, const ControllerVars& v) {
    const GameState& g = state(w);
    const TextStyle black = TextStyle::solid(ink::kBlack, 1.5);
    const TextStyle green = TextStyle::solid(ink::kDarkGreen);
    const TextStyle small = TextStyle::solid(ink::kBlack, 0.8);
    w.drawText(260, 505, "YOUR GRADE", black);
    if (g.secretbonus > 0) w.drawTextf(255, 740, TextStyle::solid(ink::kMagenta), "Secret bonus: %d pts", g.secretbonus);
    w.drawTextf(278, 780, green, "Time bonus: %d pts", g.timebonus);
    w.drawTextf(230, 820, green, "Courage bonus: %d pts", g.couragebonus);
    w.drawTextf(157, 865, black, "FINAL SCORE: %d pts", v.shownscore);
    w.drawText(205, 1130, "Maximum possible score: 5000 pts.", small);
    w.drawTextf(40, 30, small, "v.%s", config::kVersion);
}

// The shown score climbs 15 points a frame and lands exactly on the total.
// It ticks softly as it climbs, ten times a second, a little higher as the
// score grows.
void resultsCountUp(World& w, ControllerVars& v) {
    const int total = state(w).totalscore;
    if (v.animatedscore < total) {
        if (v.animatedscore == 0) w.sound().setGain("snd_tick", 0.3, 0);
        v.animatedscore += 15;
        if ((v.animatedscore / 15) % 6 == 0) {
            w.sound().setPitch("snd_tick", 1 + 0.5 * std::min(1.0, v.animatedscore / double(kMaximumScore)));
            w.sound().play("snd_tick");
        }
    }
    if (v.animatedscore > total) v.animatedscore = total;
}

void resultsLate(World& w, ControllerVars& v) {
    if (Entity* star = w.find("star")) star->opacity = 0.7;
    if (Entity* beams = w.find("sun_beams")) beams->opacity = 0.3, beams->x = 400, beams->y = 910;
    v.shownscore = v.animatedscore;
    resultsCountUp(w, v);
    // The white overlay is only this opaque in the room's first frame.
    Entity* white = w.find("white");
    if (white && white->opacity > 0.96 + kEpsilon) {
        w.sound().stopAll();
        w.sound().loop("snd_music_results");
    }
}

void controllerCreate(World& w, Entity& self) {
    auto& v = self.vars<ControllerVars>();
    GameState& g = state(w);
    v.roomname = w.roomName();
    g.puzzlesuccess = kPlaying;

    for (const char* name : {"reset", "home"}) {
        if (Entity* b = w.find(name)) b->xscale = b->yscale = 1.5;
    }
    if (Entity* r = w.find("reset")) r->x = 50, r->y = 50;
    if (Entity* h = w.find("home")) h->x = 770, h->y = 50;
    if (Entity* s = w.find("success")) s->xscale = 1.5, s->opacity = 0, s->angle = 10;
    if (Entity* f = w.find("failure")) f->xscale = 0.7, f->opacity = 0;
    if (Entity* st = w.find("star")) st->opacity = 0.1;

    Entity& top = w.create("title_corner", 0, 0);
    top.xscale = top.yscale = 2;
    Entity& bottom = w.create("title_corner2", 0, 1280);
    bottom.xscale = 2;
    bottom.yscale = -2;
    Entity& beams = w.create("sun_beams", 3000, 3000);
    beams.opacity = 0;

    // Each room of a run turns the menu's music down a step, until it stops.
    // A room played for practice leaves the music as the practice screen set it.
    if (!inPractice(w) && w.sound().playing("snd_music") && g.musicvolume > 0) {
        g.musicvolume -= 0.05;
        if (g.musicvolume < kEpsilon) g.musicvolume = 0;
        w.sound().setGain("snd_music", g.musicvolume, 1);
    }
    if (!inPractice(w) && g.musicvolume == 0) w.sound().stop("snd_music");
    if (isRoom(w, "Results")) resultsStart(w, v);
}

void controllerCountdown(World&, Entity& self) { self.vars<ControllerVars>().successdelay = 0; }

// A room played for practice ends back on the practice screen, which reads
// how it went; it never goes on through the run.
void endPractice(World& w, int outcome) {
    comfort(w).practiceoutcome = outcome;
    w.gotoRoom("rm_practice");
}

void controllerStep(World& w, Entity& self) {
    auto& v = self.vars<ControllerVars>();
    GameState& g = state(w);
    const bool practice = inPractice(w);
    Entity* succ = w.find("success");
    Entity* fail = w.find("failure");
    Entity* star = w.find("star");
    Entity* beams = w.find("sun_beams");
    const bool results = isRoom(w, "Results"), final = isRoom(w, "FinalChallenge");

    if (g.puzzlesuccess == kSolved || results || final) {
        if (Entity* r = w.find("reset")) r->y = kOffScreen;
        if (star) star->angle += 1.5;
    }
    if (g.puzzlesuccess == kSolved && v.playedonce == 0 && v.alarmwentoff == 0) {
        self.countdown = w.roomSpeed() / 3;
        v.alarmwentoff = 1;
        playActSound(w);
    }
    if (v.successdelay == 0) {
        if (star) star->opacity += 0.01;
        if (g.puzzlesuccess == kSolved && v.playedonce == 0) {
            for (Entity* e : {succ, beams})
                if (e) e->x = signX(w), e->y = w.viewHeight() / 2;
            w.sound().setPitch("snd_success", 1);
            w.sound().play("snd_success");
            v.playedonce = 1;
        }
        if (g.puzzlesuccess == kSolved && succ && succ->xscale > 1.15 + kEpsilon) {
            succ->xscale -= 0.15;
            succ->opacity += 0.3;
            succ->angle -= 0.1;
            if (beams) beams->xscale = beams->yscale = 6, beams->angle -= 0.1;
        }
        if (g.puzzlesuccess == kSolved && star && succ && star->xscale < 1.5 - kEpsilon) {
            star->x = succ->x - 10;
            star->y = succ->y;
            star->xscale += 0.1;
            star->yscale += 0.1;
            if (beams) beams->opacity += 0.01;
        }
    }
    if (g.puzzlesuccess == kFailed && v.playedonce == 0) {
        if (g.freemode == 1 && !practice) w.adLoad(), w.adRunEnded();
        if (!practice) w.analyticsRoomDecided(false);
        if (fail) fail->x = signX(w), fail->y = w.viewHeight() / 2;
        w.sound().play("snd_failure");
        v.playedonce = 1;
    }
    if (g.puzzlesuccess == kFailed && fail && fail->xscale < 1 - kEpsilon) {
        fail->xscale += 0.05;
        fail->opacity += 0.2;
    }
    if (g.puzzlesuccess == kSolved && v.scoreawarded == 0) {
        if (!practice) award(w, Award::Solved, 100), w.analyticsRoomDecided(true);
        v.scoreawarded = 1;
    }
    // A final challenge started from the menu has scored at most 130 points:
    // it ends on the menu, won or lost.
    const bool fromMenu = final && g.totalscore < 150;
    if (v.successtimer > 0 && g.puzzlesuccess == kSolved) {
        if (--v.successtimer == 0) {
            if (practice) endPractice(w, kSolved);
            else if (fromMenu) w.gotoRoom("rm_menu");
            else w.nextRoom();
        }
    }
    if (isRoom(w, "RGB") && v.successtimer > 0 && g.puzzlesuccess == kSecret) {
        if (--v.successtimer == 0) {
            if (practice) endPractice(w, kSolved);
            else w.gotoRoom("ElebirdVsSpidarms");
        }
    }
    if (v.failuretimer > 0 && g.puzzlesuccess == kFailed) {
        if (!practice) w.sound().stop("snd_music");
        if (--v.failuretimer == 0) {
            if (practice) {
                endPractice(w, kFailed);
            } else {
                if (g.freemode == 1 && w.adReady()) w.adShow();
                w.gotoRoom(fromMenu ? "rm_menu" : "Results");
            }
        }
    }
    if (results) resultsStep(w, v);
}

// Runs after every input rule and update of the frame, so a Back released
// in the frame whose touch decides the puzzle finds it decided: a decided
// room is never started again.
void controllerKeys(World& w, Entity&) {
    if (w.keyHeld(key::kSpace)) w.restartGame();
    if (w.keyReleased(key::kBack) && state(w).puzzlesuccess == kPlaying) w.restartRoom();
}

void controllerPress(World& w, Entity&) { w.sound().play("snd_click"); }

bool driving(World& w) { return isRoom(w, "DriveHerHome") || isRoom(w, "DriveThemHome"); }

void controllerLate(World& w, Entity& self) {
    auto& v = self.vars<ControllerVars>();
    if (driving(w)) v.roomnamefollowsplayer = 1;
    if (isRoom(w, "Results")) resultsLate(w, v);
}

void controllerDraw(World& w, Entity& self) {
    const auto& v = self.vars<ControllerVars>();
    const GameState& g = state(w);
    const TextStyle plain = TextStyle::solid(ink::kBlack);
    const std::string& name = w.roomName();
    const double titleY = w.viewHeight() / 40;

    if (driving(w)) {
        if (Entity* car = w.find(w.kinds().find("car"))) {
            const double dx = isRoom(w, "DriveHerHome") ? 110 : 120;
            w.drawText(car->x - dx, titleY, name, plain);
        }
    }
    // The secret level's spiders wander up under its title and bonus line:
    // the words stand on a plate of their own.
    const bool secretLines = isRoom(w, "ElebirdVsSpidarms") && (g.puzzlesuccess == kPlaying || g.puzzlesuccess == kSolved);
    if (secretLines) w.drawSprite(w.spriteId("spr_secret_plate"), 0, w.viewWidth() / 2, 72);
    if (v.roomnamefollowsplayer == 0 && g.puzzlesuccess == kPlaying) w.drawText(titleX(w, name.size()), titleY, name, plain);
    if (isRoom(w, "FinalChallenge") || isRoom(w, "Excellent"))
        w.drawText(titleX(w, name.size()), titleY, name, TextStyle::solid(ink::kWhite));
    if (g.puzzlesuccess == kSolved && !isRoom(w, "FinalChallenge") && !inPractice(w))
        w.drawTextf(300, 32, plain, "SCORE: %d pts", g.totalscore);
    if (secretLines)
        w.drawTextf(220, 85, TextStyle::solid(ink::kMagenta), "SECRET BONUS: %d pts!", g.secretbonus);
    if (isRoom(w, "Results")) resultsTexts(w, v);
}

void homeTap(World& w, Entity&) {
    GameState& g = state(w);
    if (g.puzzlesuccess != kPlaying) return;
    // Practice is left for the practice screen, without an interstitial.
    if (inPractice(w)) {
        w.gotoRoom("rm_practice");
        return;
    }
    if (g.freemode == 1 && w.adReady()) {
        w.analyticsEvent("ad", "shown");
        w.adShow();
    }
    w.gotoRoom("rm_menu");
}

void resetTap(World& w, Entity&) {
    w.analyticsEvent("reset", "pressed");
    if (state(w).puzzlesuccess == kPlaying) w.restartRoom();
}

// In a timed room the timer keeps the button off the screen, but only when
// it draws, which is after everything else; rules that place the button in
// between (the driving rooms put it beside the car every frame) would show it
// for that frame. It is never drawn where a timer forbids it.
void resetDraw(World& w, Entity& self) {
    if (!w.exists("timer_controller")) w.drawSelf(self);
}

void sunBeamsStep(World&, Entity& self) { self.angle -= 0.1; }

struct BadgeVars : KindVars {
    int framecounter = 0;
};

// Away from the menu the badge is the unlock's corner badge, which hangs
// below the home button rather than over it.
void badgeCreate(World& w, Entity& self) {
    if (!isRoom(w, "rm_menu")) self.sprite = w.spriteId("spr_achievement_badge");
}

void badgeStep(World&, Entity& self) {
    auto& v = self.vars<BadgeVars>();
    // A badge placed tilted rocks from one tilt to the other every second;
    // one created by an unlock stands still.
    if (++v.framecounter == 60) {
        if (near(self.angle, -5)) self.angle = 5, v.framecounter = 0;
        else if (near(self.angle, 5)) self.angle = -5, v.framecounter = 0;
    }
}

void badgePress(World& w, Entity&) {
    w.analyticsEvent("AchievementButtonPressed", "pressed");
    w.gotoRoom("rm_achievements");
}

}  // namespace

double titleX(World& w, std::size_t characters) { return w.viewWidth() / 2 - 9.0 * static_cast<double>(characters); }

KindDef globalController() {
    KindDef k("global_controller");
    k.depth(-10000)
        .vars<ControllerVars>({
            field("roomname", &ControllerVars::roomname),
            field("successtimer", &ControllerVars::successtimer),
            field("successdelay", &ControllerVars::successdelay),
            field("alarmwentoff", &ControllerVars::alarmwentoff),
            field("playedonce", &ControllerVars::playedonce),
            field("failuretimer", &ControllerVars::failuretimer),
            field("scoreawarded", &ControllerVars::scoreawarded),
            field("animatedscore", &ControllerVars::animatedscore),
            field("roomnamefollowsplayer", &ControllerVars::roomnamefollowsplayer),
        })
        .on(Slot::Create, controllerCreate)
        .on(Slot::Countdown, controllerCountdown)
        .on(Slot::Step, controllerStep)
        .on(Slot::EndStep, controllerKeys)
        .on(Slot::AnyPress, controllerPress)
        .on(Slot::Late, controllerLate)
        .on(Slot::Draw, controllerDraw);
    return k;
}

KindDef home() { return std::move(KindDef("home").sprite("spr_home").depth(-500).on(Slot::Tap, homeTap)); }
KindDef reset() {
    return std::move(KindDef("reset").sprite("spr_reset").depth(-500).on(Slot::Tap, resetTap).on(Slot::Draw, resetDraw));
}
KindDef success() { return std::move(KindDef("success").sprite("spr_success").depth(-900)); }
KindDef failure() { return std::move(KindDef("failure").sprite("spr_failure").depth(-900)); }
// In puzzle rooms the star is the controller's to move; on the menu and the
// list screen it turns by itself, and on the menu it points to updates.
KindDef star() {
    KindDef k("star");
    k.sprite("spr_star")
        .depth(-950)
        .in({"rm_menu", "rm_achievements"}, Slot::Step, [](World&, Entity& self) { self.angle -= 1.5; })
        .in({"rm_menu"}, Slot::Draw,
            [](World& w, Entity& self) {
                w.drawSprite(self.sprite, self.frame, self.x, self.y, self.xscale, self.yscale, self.angle, 0.7);
                TextStyle note = TextStyle::solid(ink::kBlack, 1, 0.5);
                note.lineSpacing = 36;
                w.drawText(25, 1170, "Check for # updates!", note);
            })
        .in({"rm_menu"}, Slot::Tap, [](World& w, Entity&) {
            w.analyticsEvent("update", "pressed");
            w.openPage(Page::StoreFree);
        });
    return k;
}
KindDef sunBeams() { return std::move(KindDef("sun_beams").sprite("spr_sun_beams").depth(-800).on(Slot::Step, sunBeamsStep)); }
KindDef titleCorner() { return std::move(KindDef("title_corner").sprite("spr_title_corner").depth(-400)); }
KindDef titleCorner2() { return std::move(KindDef("title_corner2").sprite("spr_title_corner").depth(-400)); }

KindDef achievementsBadge() {
    KindDef k("achievements");
    k.sprite("spr_achievements")
        .depth(-600)
        .vars<BadgeVars>({field("framecounter", &BadgeVars::framecounter)})
        .on(Slot::Create, badgeCreate)
        .on(Slot::Step, badgeStep)
        .in({"rm_menu"}, Slot::Press, badgePress);
    return k;
}

}  // namespace tr::run
