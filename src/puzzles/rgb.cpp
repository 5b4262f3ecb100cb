// RGB and the secret branch. Rules are grouped by room; the buttons, the
// white overlay and the controller belong to other units and are extended
// here with this family's rules.
//
//   RGB ................. red, green, blue in that order, never pink. Once it
//                         is solved the pink button runs off the screen: a
//                         finger that catches it finds the secret level
//   ElebirdVsSpidarms ... the secret level: a winged elephant follows the
//                         finger and fires candies at spiders; every spider
//                         is worth 10 points of secret bonus, 200 win it, and
//                         a spider that reaches the elephant ends it early
//
// In the secret level candies are updated before spiders: the elephant and
// the candies act in the frame's update, the spiders at its end. So a candy
// that meets a spider is used up by its own hit; only a spider that walks
// into a candy after the candy has looked destroys itself and lets it fly on.
#include "puzzles/rgb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "puzzles/mechanics.h"
#include "run/achievements.h"
#include "run/score.h"

namespace tr::rgb {
namespace {

using namespace tr::puzzle;

// What the spiders' update of one frame finds: whether the level is in play
// and the candies in flight. Nothing of it changes while the spiders move
// (no candy is made or removed then), so one look serves them all.
struct SpidersLook {
    std::uint64_t frame = UINT64_MAX;
    bool inPlay = false;
    KindId candy = -1;
    int count = 0;  // more than fit: every spider looks for itself
    std::array<EntityRef, 16> refs{};
};

// The level's kinds, looked up by name once a game rather than many times a
// frame.
struct LevelKinds {
    KindId white = -1, elephant = -1, wings = -1, candy = -1, spider = -1, explosion = -1, piece = -1, piece2 = -1;
};

struct SecretGlobals : GlobalVars {
    int ordr = 0;              // correct taps so far in RGB
    int secretlevelfound = 0;  // 1 once the pink button has been caught
    SpidersLook look;
    LevelKinds kinds;
};

SecretGlobals& globals(World& w) { return w.globals<SecretGlobals>(); }

const LevelKinds& kinds(World& w) {
    LevelKinds& k = globals(w).kinds;
    if (k.white < 0)
        k = {w.kind("white"), w.kind("elephant"), w.kind("elephant_wings"), w.kind("candy"),
             w.kind("spider"), w.kind("explosion"), w.kind("spider_piece"), w.kind("spider_piece2")};
    return k;
}
int outcome(World& w) { return state(w).puzzlesuccess; }

// ---- RGB ----------------------------------------------------------------

void resetOrder(World& w, Entity&) { globals(w).ordr = 0; }
void resetSecret(World& w, Entity&) { globals(w).secretlevelfound = 0; }

void redTap(World& w, Entity&) {
    if (!playing(w)) return;
    int& ordr = globals(w).ordr;
    if (ordr == 0) ordr = 1;
    else fail(w);
}

void greenTap(World& w, Entity&) {
    if (!playing(w)) return;
    int& ordr = globals(w).ordr;
    if (ordr == 0) fail(w);
    else if (ordr == 1) ordr = 2;
    // A second green tap before blue is forgiven.
}

void blueTap(World& w, Entity&) {
    if (!playing(w)) return;
    int& ordr = globals(w).ordr;
    ++ordr;
    if (ordr == 3) solve(w);
    else fail(w);
}

void pinkTap(World& w, Entity&) {
    if (playing(w)) fail(w);
}

// The catch: a finger on the runaway button finds the secret level. The
// controller spends the rest of its success pause and then goes there.
void pinkHeld(World& w, Entity&) {
    if (outcome(w) != kSolved) return;
    w.analyticsEvent("secrets", "elebird_found");
    state(w).puzzlesuccess = kSecret;
    globals(w).secretlevelfound = 1;
}

void pinkStep(World& w, Entity& self) {
    if (outcome(w) == kSolved) self.x += 7, self.y += 10;
    if (globals(w).secretlevelfound == 0 && self.y > 1400) unlockOnce(w, 8, "Ach_GreatPinkEsc");
}

bool announcing(World& w) { return outcome(w) == kSecret && globals(w).secretlevelfound == 1; }

void whiteRgbStep(World& w, Entity& self) {
    if (!announcing(w)) return;
    self.opacity += 0.05;
    // Five beeps on the way to white, one at every second tenth.
    for (double beep : {0.1, 0.3, 0.5, 0.7, 0.9})
        if (near(self.opacity, beep)) w.sound().play("snd_timer_beep");
}

void whiteRgbDraw(World& w, Entity& self) {
    constexpr std::string_view kFound = "SECRET LEVEL FOUND!";
    if (!announcing(w)) return;
    // On a card of its own from the first frame: the white is still thin
    // then, and the pieces under it would cross the words. It pops in.
    const double pop = 0.92 + 0.08 * std::min(1.0, self.opacity * 4);
    w.drawSprite(w.spriteId("spr_secret_card"), 0, World::kViewWidth / 2, 638, pop, pop);
    w.drawText(centred(kFound, 2), 600, kFound, TextStyle::solid(ink::kMagenta, 2));
}

// ---- ElebirdVsSpidarms --------------------------------------------------

constexpr double kFloor = 1025, kCeiling = 125, kLeftWall = 50, kRightWall = 775;
constexpr int kCandyEvery = 30;
constexpr int kWinningBonus = 200;
constexpr int kAttackDelays[] = {180, 360, 720};
// Every entity the level can hold at once: its placements, a few candies in
// flight, and the puff and five pieces of every spider it can lose.
constexpr std::size_t kMostEntities = 512;
// Candies in the air at once: one every 30 frames, each gone within about 80.
constexpr std::size_t kMostCandies = 8;

struct ElephantVars : KindVars {
    int canshootcandy = kCandyEvery;
    int playerlost = 0;
    int letthegamebegin = 0;
    int levelover = 0;  // 1 once the bonus has gone to the score
};

struct SpiderVars : KindVars {
    int attackmodedelay = 0;
    int leftorright = 0;
    int upordown = 0;
    EntityRef instanceattacking;
};

// Farther apart than this, no two of the level's pictures can touch.
constexpr double kReach = 200;

double whiteOpacity(World& w) {
    const Entity* white = w.find(kinds(w).white);
    return white ? white->opacity : 0;
}

// While the level comes out of white or fades back into it, nothing moves.
bool inPlay(World& w) { return playing(w) && whiteOpacity(w) == 0; }

int attackDelay(World& w) { return kAttackDelays[w.random().index(std::size(kAttackDelays))]; }

// The way on: ManualRewind, found by its room file; a game put together
// without it goes on to the room after RGB in the order.
constexpr RoomName kHidingRoom = "RGB", kWayOn = "ManualRewind";
constexpr RoomName kWayOut[] = {kHidingRoom, kWayOn};

void leaveLevel(World& w) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(w.assets().roomsDir() / (std::string(kWayOn.name) + ".room"), ec)) {
        w.gotoRoom(kWayOn.name);
        return;
    }
    const auto& order = w.roomOrder();
    auto rgb = std::find(order.begin(), order.end(), kHidingRoom.name);
    if (rgb != order.end() && rgb + 1 != order.end()) w.gotoRoom(*(rgb + 1));
    else w.gotoRoom("rm_menu");
}

void debris(World& w) {
    Random& r = w.random();
    const LevelKinds& k = kinds(w);
    w.forEach(k.explosion, [&](Entity& e) {
        e.xscale += 0.2;
        e.yscale += 0.2;
        e.opacity -= 0.1;
        if (e.opacity <= kEpsilon) w.remove(e);
    });
    w.forEach(k.piece, [&](Entity& e) {
        e.y += r.pick({7.0, 8.0, 9.0});
        e.x += r.pick({1.0, 3.0, 5.0});
        e.angle += r.pick({1.0, 3.0, 5.0});
    });
    w.forEach(k.piece2, [&](Entity& e) {
        e.y += r.pick({7.0, 8.0, 9.0});
        e.x -= r.pick({1.0, 3.0, 5.0});
        e.angle -= r.pick({1.0, 3.0, 5.0});
    });
}

// The hit rule, from whichever of the two looked first; p is its position.
void destroySpider(World& w, Entity& spider, Vec2 p) {
    w.create("explosion", p.x, p.y);
    w.create("spider_piece", p.x + 10, p.y - 10);
    w.create("spider_piece", p.x - 10, p.y - 10);
    w.create("spider_piece2", p.x + 5, p.y + 5);
    w.create("spider_piece2", p.x - 5, p.y - 5);
    w.create("spider_piece2", p.x, p.y);
    w.remove(spider);
    award(w, Award::SecretHit, 10);
    w.sound().play("snd_spider_death");
}

void elephantRoomStart(World& w, Entity&) {
    w.reserve(kMostEntities);
    w.reserveVars(kinds(w).candy, kMostCandies);
    if (!playing(w)) return;
    if (Entity* white = w.find("white")) white->opacity = 1;
    w.sound().play("snd_gong");
    if (Entity* reset = w.find("reset")) reset->y = -500;
}

void elephantScreenHeld(World& w, Entity& self) {
    if (inPlay(w)) self.x = w.finger().x;
}

// The bonus goes to the score once, at whichever end comes first.
void endLevel(World& w, ElephantVars& v) {
    if (v.levelover) return;
    v.levelover = 1;
    award(w, Award::SecretLevel, state(w).secretbonus);
}

void elephantStep(World& w, Entity& self) {
    auto& v = self.vars<ElephantVars>();
    GameState& g = state(w);
    const LevelKinds& k = kinds(w);
    Entity* white = w.find(k.white);

    if (white && white->opacity > 0 && playing(w)) {
        white->opacity -= 0.01;
        if (white->opacity < kEpsilon) white->opacity = 0;
    }
    if ((!white || white->opacity == 0) && playing(w)) v.letthegamebegin = 1;

    if (v.letthegamebegin == 1 && playing(w)) {
        if (Entity* wings = w.find(k.wings)) {
            wings->x = self.x;
            if (wings->xscale <= 2 + kEpsilon) wings->xscale += 0.1;
            if (wings->xscale >= 2 - kEpsilon) wings->xscale = 1;
        }
        if (--v.canshootcandy <= 0) {
            w.create("candy", self.x, self.y - 40);
            w.sound().play("snd_candy_fire");
            v.canshootcandy = kCandyEvery;
        }
        w.forEach(k.candy, [](Entity& c) { c.y -= 10; });
        debris(w);
    }
    if (g.puzzlesuccess == kSecret) debris(w);

    if (g.secretbonus >= kWinningBonus) {
        if (white) white->opacity += 0.01;
        g.puzzlesuccess = kSecret;
        if (!achievementFired(w)) {
            w.sound().play("snd_gong");
            unlockAchievement(w, 9, kSpidarmBusterView);
        }
        if (!v.levelover) w.sound().play("snd_gong");
        endLevel(w, v);
    }
    if (!v.levelover && w.overlapping(self, k.spider, kReach)) {
        endLevel(w, v);
        v.playerlost = 1;
    }
    if (v.playerlost == 1) {
        if (white) white->x = -10, white->opacity += 0.01;
        w.forEach(k.spider, [](Entity& s) { s.imagespeed = 0; });
        g.puzzlesuccess = kSecret;
    }
    if (g.puzzlesuccess == kSecret && white && white->opacity >= 1 - kEpsilon) leaveLevel(w);
}

struct CandyVars : KindVars {
    EntityRef spidertouched;  // the spider nearest to the candy, this frame
};

void candyStep(World& w, Entity& self) {
    if (!playing(w)) return;
    self.angle += 5;
    const KindId spiders = kinds(w).spider;
    // The spider it destroys is the one nearest to it, looked up afresh.
    Entity* nearest = w.nearest(spiders, self.x, self.y);
    self.vars<CandyVars>().spidertouched = nearest ? nearest->ref : EntityRef{};
    if (!nearest || !w.overlapping(self, spiders, kReach)) return;
    destroySpider(w, *nearest, {self.x, self.y});
    w.remove(self);
}

const SpidersLook& spidersLook(World& w) {
    SpidersLook& l = globals(w).look;
    if (l.frame == w.frameCount()) return l;
    l.frame = w.frameCount();
    l.inPlay = inPlay(w);
    l.candy = kinds(w).candy;
    l.count = 0;
    w.forEach(l.candy, [&](Entity& e) {
        if (l.count < static_cast<int>(l.refs.size())) l.refs[static_cast<std::size_t>(l.count)] = e.ref;
        ++l.count;
    });
    return l;
}

bool candyOn(World& w, const SpidersLook& l, const Entity& spider) {
    if (l.count > static_cast<int>(l.refs.size())) return w.overlapping(spider, l.candy, kReach) != nullptr;
    for (int i = 0; i < l.count; ++i) {
        const Entity* e = w.get(l.refs[static_cast<std::size_t>(i)]);
        if (e && w.overlapWithin(spider, *e, kReach)) return true;
    }
    return false;
}

void spiderCreate(World& w, Entity& self) {
    auto& v = self.vars<SpiderVars>();
    v.attackmodedelay = attackDelay(w);
    v.leftorright = w.random().pick({5, -5});
    v.upordown = w.random().pick({2, -2});
    self.imagespeed = 0.2;
}

void spiderEndStep(World& w, Entity& self) {
    if (outcome(w) == kSecret) self.imagespeed = 0;
    const SpidersLook& look = spidersLook(w);
    if (!look.inPlay) return;
    auto& v = self.vars<SpiderVars>();
    v.attackmodedelay -= 1;
    self.x += v.leftorright;
    self.y += v.upordown;
    // Side walls turn it round after a frame's stop; the ceiling sends it
    // down; at the floor it stops, then climbs ever faster while it stays.
    if (self.x <= kLeftWall) self.x = kLeftWall, v.leftorright += 5;
    if (self.x >= kRightWall) self.x = kRightWall, v.leftorright -= 5;
    if (self.y <= kCeiling) self.y = kCeiling, v.upordown += 4;
    if (self.y >= kFloor) self.y = kFloor, v.upordown -= 2;

    if (v.attackmodedelay == 0) {
        if (const Entity* elephant = w.find(kinds(w).elephant)) {
            const Entity* far = w.furthest(kinds(w).spider, elephant->x, elephant->y);
            v.instanceattacking = far ? far->ref : EntityRef{};
        }
        v.attackmodedelay = attackDelay(w);
    }
    // The dive: the spider it has picked drags its own pick down.
    if (v.attackmodedelay > 0) {
        if (Entity* target = w.get(v.instanceattacking)) {
            auto& tv = target->vars<SpiderVars>();
            if (target->y <= kFloor) {
                if (Entity* diver = w.get(tv.instanceattacking)) diver->y += 5;
            } else {
                tv.instanceattacking = {};
            }
        }
    }
    if (candyOn(w, look, self)) destroySpider(w, self, {self.x, self.y});
}

void leaveRoom(World& w, Entity& self) { w.remove(self); }

// The sky behind the level: soft blobs, the spiders' webs in the top corners,
// a few stars and the clouds the elephant flies over, on the room's own
// colour. One entity draws them all, so the busy level keeps them cheap.
struct SkyPiece {
    const char* sprite;
    double x, y, xscale, yscale;
};
constexpr SkyPiece kSky[] = {
    {"spr_secret_blob_s", -30, 300, 2.2, 2.2}, {"spr_secret_blob_m", 840, 620, 2.4, 2.4},
    {"spr_secret_blob_l", 400, 1290, 3, 3},   {"spr_secret_web", 0, 140, 1, 1},
    {"spr_secret_web", 800, 140, -1, 1},      {"spr_secret_star", 120, 480, 1, 1},
    {"spr_secret_star", 680, 300, 1, 1},      {"spr_secret_star", 560, 880, 1, 1},
    {"spr_secret_star", 210, 760, 1, 1},      {"spr_secret_star", 430, 520, 1, 1},
    {"spr_secret_star", 700, 1010, 1, 1},     {"spr_secret_star", 90, 980, 1, 1},
    {"spr_secret_cloud_s", 110, 1215, 1.1, 1.1}, {"spr_secret_cloud_l", 420, 1235, 1.4, 1.4},
    {"spr_secret_cloud_s", 700, 1212, 1.1, 1.1},
};

struct SkyVars : KindVars {
    std::array<SpriteId, std::size(kSky)> sprites{};
};

void skyCreate(World& w, Entity& self) {
    auto& v = self.vars<SkyVars>();
    for (std::size_t i = 0; i < std::size(kSky); ++i) v.sprites[i] = w.spriteId(kSky[i].sprite);
}

void skyDraw(World& w, Entity& self) {
    const auto& v = self.vars<SkyVars>();
    for (std::size_t i = 0; i < std::size(kSky); ++i)
        w.drawSprite(v.sprites[i], 0, kSky[i].x, kSky[i].y, kSky[i].xscale, kSky[i].yscale);
}

void whiteSecretDraw(World& w, Entity&) {
    if (outcome(w) != kSecret) return;
    const TextStyle magenta = TextStyle::solid(ink::kMagenta, 2);
    constexpr std::string_view kWon = "CONGRATULATIONS!", kBack = "BACK TO THE MAIN GAME...";
    if (state(w).secretbonus >= kWinningBonus) w.drawText(centred(kWon, 2), 560, kWon, magenta);
    w.drawText(centred(kBack, 2), 650, kBack, magenta);
}

}  // namespace

KindDef elephant() {
    KindDef k("elephant");
    k.sprite("spr_elephant")
        .depth(-450)
        .vars<ElephantVars>({field("canshootcandy", &ElephantVars::canshootcandy),
                             field("playerlost", &ElephantVars::playerlost),
                             field("letthegamebegin", &ElephantVars::letthegamebegin),
                             field("levelover", &ElephantVars::levelover)})
        .in({"ElebirdVsSpidarms"}, Slot::RoomStart, elephantRoomStart)
        .in({"ElebirdVsSpidarms"}, Slot::ScreenHeld, elephantScreenHeld)
        .in({"ElebirdVsSpidarms"}, Slot::Step, elephantStep);
    return k;
}

// The wings flap behind the elephant.
KindDef elephantWings() { return std::move(KindDef("elephant_wings").sprite("spr_elephant_wings").depth(-440)); }

KindDef candy() {
    return std::move(KindDef("candy")
                         .sprite("spr_candy")
                         .depth(-5)
                         .vars<CandyVars>({field("spidertouched", &CandyVars::spidertouched)})
                         .in({"ElebirdVsSpidarms"}, Slot::Step, candyStep)
                         .on(Slot::LeaveRoom, leaveRoom));
}

KindDef spider() {
    KindDef k("spider");
    k.sprite("spr_spider")
        .vars<SpiderVars>({field("attackmodedelay", &SpiderVars::attackmodedelay),
                           field("leftorright", &SpiderVars::leftorright), field("upordown", &SpiderVars::upordown),
                           field("instanceattacking", &SpiderVars::instanceattacking)})
        .on(Slot::Create, spiderCreate)
        .in({"ElebirdVsSpidarms"}, Slot::EndStep, spiderEndStep)
        .on(Slot::LeaveRoom, leaveRoom);
    return k;
}

KindDef secretSky() {
    KindDef k("secret_sky");
    k.depth(1000).vars<SkyVars>().on(Slot::Create, skyCreate).on(Slot::Draw, skyDraw);
    return k;
}

KindDef explosion() { return std::move(KindDef("explosion").sprite("spr_explosion").depth(-10)); }

// The debris falls out of the room and is gone.
KindDef spiderPiece() {
    return std::move(KindDef("spider_piece").sprite("spr_spider_piece").depth(-8).on(Slot::LeaveRoom, leaveRoom));
}
KindDef spiderPiece2() {
    return std::move(KindDef("spider_piece2").sprite("spr_spider_piece2").depth(-8).on(Slot::LeaveRoom, leaveRoom));
}

void extend(KindTable& t) {
    t.roomKeys("the secret level's way out (rgb.cpp)", kWayOut);
    t.globals<SecretGlobals>(
        {field("ordr", &SecretGlobals::ordr), field("secretlevelfound", &SecretGlobals::secretlevelfound)});
    t.extend("global_controller").on(Slot::Create, resetOrder);
    t.extend("button_pink").on(Slot::Create, resetSecret);
    t.extend("button_red").in({"RGB"}, Slot::Tap, redTap);
    t.extend("button_green").in({"RGB"}, Slot::Tap, greenTap);
    t.extend("button_blue").in({"RGB"}, Slot::Tap, blueTap);
    t.extend("button_pink")
        .in({"RGB"}, Slot::Tap, pinkTap)
        .in({"RGB"}, Slot::Held, pinkHeld)
        .in({"RGB"}, Slot::Step, pinkStep);
    t.extend("white")
        .in({"RGB"}, Slot::Step, whiteRgbStep)
        .in({"RGB"}, Slot::Draw, whiteRgbDraw)
        .in({"ElebirdVsSpidarms"}, Slot::Draw, whiteSecretDraw);
}

}  // namespace tr::rgb
