// The final challenge in its rooms. The rules of the board, the round judge
// and Mr. Smart live in final_challenge/ and know nothing of entities; the
// kinds here carry the board between them and the room: the status entities'
// opacities in and out of the board, the banners and the brain in and out of
// the judge, and every move through a cell's release action.
//
//   Shared ............ the status entities, a cell's release action
//   Excellent ......... Mr. Smart's message; a release starts the match
//   Match ............. final_persistent (score, music), final_controller (round, end, HUD)
//   Cells ............. ttt_1 .. ttt_16
//   Mr. Smart, judge .. ttt_ai, 3inarow_checker
//   Kinds ............. with the status entities, banners and brain, which have no rules
#include "puzzles/final_challenge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "final_challenge/judge.h"
#include "final_challenge/opponent.h"
#include "platform/world.h"
#include "run/achievements.h"
#include "run/game_state.h"
#include "run/palette.h"
#include "run/save_file.h"
#include "run/score.h"

namespace tr::finalchallenge {
namespace {

// ---- Shared ----------------------------------------------------------------

// The HUD's colours, on the room's dark background.
constexpr Colour kGreen{61, 190, 108};
constexpr Colour kYellow{255, 207, 58};
constexpr Colour kOrange{255, 138, 61};
constexpr Colour kRed{238, 75, 67};
constexpr Colour kGrey{150, 146, 164};

// Where the flash of a blow that a shield absorbed is shown.
constexpr double kFlashX = 716, kFlashY = 375;

MatchGlobals& match(World& w) { return w.globals<MatchGlobals>(); }
fc::Board& board(World& w) { return match(w).board; }

double opacityOf(World& w, const char* kind) {
    const Entity* e = w.find(kind);
    return e ? e->opacity : 0;
}

void setOpacity(World& w, const char* kind, double opacity) {
    if (Entity* e = w.find(kind)) e->opacity = opacity;
}

// What the last move on a cell did, for the short effect drawn over it.
enum class Fx : int { None, PlacedX, PlacedO, Broken, Blocked, Absorbed, ShieldSmashed };

struct CellVars : KindVars {
    int cell = 0;  // k of ttt_k
    int showshield = 0;
    double drawalpha = 1;
    SpriteId flash = kNoSprite;
    Fx fx = Fx::None;
    std::uint64_t fxframe = 0;  // the frame of the move
};

// The release action of a cell, whoever lifted the finger or chose the cell.
// The shields and super hammers keep their state in their entities' opacity;
// the board reads and lowers it.
fc::Release cellRelease(World& w, Entity& cell, fc::Side by) {
    fc::Board& b = board(w);
    b.x_shield = opacityOf(w, "x_shield");
    b.o_shield = opacityOf(w, "o_shield");
    b.x_bomb_super = opacityOf(w, "x_bomb_super");
    b.o_bomb_super = opacityOf(w, "o_bomb_super");
    auto& v = cell.vars<CellVars>();
    const int mover = b.pturn;
    const fc::Release r = fc::release(b, v.cell, by);
    setOpacity(w, "x_shield", b.x_shield);
    setOpacity(w, "o_shield", b.o_shield);
    setOpacity(w, "x_bomb_super", b.x_bomb_super);
    setOpacity(w, "o_bomb_super", b.o_bomb_super);
    if (r.glassBreaks()) w.sound().play("snd_glass_break");
    if (r.blow == fc::Blow::Absorbed) {
        v.showshield = 1;
        v.drawalpha = 1;
        w.sound().play("snd_shield_block");
    }
    // Every move is seen and heard: a placement taps down, Mr. Smart's a
    // little lower than the player's.
    if (r.placed) {
        w.sound().setPitch("snd_ttt_place", mover == fc::kPlayer ? 1 : 0.8);
        w.sound().play("snd_ttt_place");
    }
    if (r.moved()) {
        v.fxframe = w.frameCount();
        switch (r.blow) {
            case fc::Blow::None: v.fx = mover == fc::kPlayer ? Fx::PlacedX : Fx::PlacedO; break;
            case fc::Blow::Broken: v.fx = Fx::Broken; break;
            case fc::Blow::Blocked: v.fx = Fx::Blocked; break;
            case fc::Blow::Absorbed: v.fx = Fx::Absorbed; break;
            case fc::Blow::ShieldSmashed: v.fx = Fx::ShieldSmashed; break;
        }
    }
    return r;
}

Entity* cellEntity(World& w, int k) {
    char name[8];
    const int n = std::snprintf(name, sizeof name, "ttt_%d", k);
    return w.find(std::string_view(name, static_cast<std::size_t>(n)));
}

// ---- Excellent -------------------------------------------------------------

constexpr const char* kLetter =
    "If you reached that point, it's because #you are smarter than most people. #But don't pat "
    "yourself on the back yet: #you have to beat me, that's right!#Yours truly, 'Mr. Smart'!";
constexpr const char* kRules =
    "The final challenge is a tic-tac-toe #mini-game with a twist. #It's made of a 4 x 4 spaces "
    "grid and #it has randomly blocked off spaces. #You can also use hammers to break #my pieces.  "
    "        I can break yours too. ###Enough with the chitchat... #You are smart enough to "
    "figure#out the rest.##Good luck!#You'll need it!#                             -Mr. Smart ";

void keepBulbLit(World& w) {
    if (Entity* light = w.find("brain_light_on")) light->imagespeed = 0.3;
}

void excellentStep(World& w, Entity&) { keepBulbLit(w); }

void excellentDraw(World& w, Entity&) {
    const TextStyle fading = TextStyle::vertical(ink::kWhite, kGrey);
    w.drawText(140, 300, kLetter, fading);
    w.drawText(140, 560, kRules, fading);
}

void excellentRelease(World& w, Entity&) { w.gotoRoom("FinalChallenge"); }

// ---- Match -----------------------------------------------------------------

constexpr double kMatchVolume = 0.07;
constexpr double kVolumeStep = 0.005;

// Rounds are room restarts, so the entity that starts the match is created
// again with every round; only a final room that does not follow itself
// begins a match.
void persistentCreate(World& w, Entity&) {
    GameState& g = state(w);
    MatchGlobals& m = match(w);
    const bool restart = m.finalroomframe == w.frameCount();
    if (restart) return;
    m.playervictories = m.mrsmartvictories = 0;
    g.musicvolume = kMatchVolume;
    w.sound().stopAll();
    // Looped at the match's volume, so that every release turns it down a
    // step from there rather than from full volume.
    w.sound().setGain("snd_final_challenge", g.musicvolume, 0);
    w.sound().loop("snd_final_challenge");
}

void persistentEndStep(World& w, Entity&) { match(w).finalroomframe = w.frameCount(); }

void persistentRelease(World& w, Entity&) {
    GameState& g = state(w);
    if (!w.sound().playing("snd_final_challenge")) return;
    if (g.musicvolume > 0) {
        g.musicvolume -= kVolumeStep;
        if (g.musicvolume < kEpsilon) g.musicvolume = 0;
        w.sound().setGain("snd_final_challenge", g.musicvolume, 0);
    }
    if (g.musicvolume == 0) w.sound().stop("snd_final_challenge");
}

struct ControllerVars : KindVars {
    int justdoitonce = 0;
};

constexpr const char* kBanners[] = {"tttwinner_x", "tttwinner_o", "tttnowinner"};
// Behind the success and failure signs; in front of the fading black.
constexpr double kBannerDepth = -700, kBannerOverFade = -15500;
constexpr double kLineDepth = -800, kLineOverFade = -16000;

void controllerCreate(World& w, Entity&) {
    keepBulbLit(w);
    fc::Board& b = board(w);
    b.cpuisthinking = 0;
    b.tttwinner = fc::kInPlay;
    for (const char* banner : kBanners) setOpacity(w, banner, 0);
}

void controllerRoomStart(World& w, Entity&) {
    if (w.sound().playing("snd_music")) w.sound().stop("snd_music");
    fc::startRound(board(w), w.random());
}

constexpr int kMatchPoints = 3;

void controllerStep(World& w, Entity& self) {
    GameState& g = state(w);
    const MatchGlobals& m = match(w);
    auto& v = self.vars<ControllerVars>();
    if (m.playervictories >= kMatchPoints && g.playing() && v.justdoitonce == 0) {
        markFinalChallengeBeaten(w.saveDir);
        // A match started from the menu (a score far below a run's) is not reported.
        unlockAchievement(w, 14, g.totalscore > 500 ? "Ach_MrNotSoSmart" : "");
        g.puzzlesuccess = kSolved;
        v.justdoitonce = 1;
    }
    if (m.mrsmartvictories >= kMatchPoints && g.playing()) g.puzzlesuccess = kFailed;
}

// Placements left: red from three down, and a plain word at none.
void drawPlacements(World& w, double x, double y, double xOut, int left) {
    if (left <= 0) {
        w.drawText(xOut, y, "Out of moves", TextStyle::solid(kRed));
        return;
    }
    const TextStyle style = TextStyle::vertical(left >= 4 ? ink::kWhite : kRed, kGrey);
    w.drawTextf(x, y, style, "%d moves", left);
}

TextStyle hammerStyle(int left) { return TextStyle::vertical(left < 2 ? kRed : ink::kWhite, kGrey, 1.5); }

void controllerDraw(World& w, Entity&) {
    const MatchGlobals& m = match(w);
    const fc::Board& b = m.board;
    const TextStyle points = TextStyle::vertical(kYellow, kOrange);
    w.drawText(70, 220, "You :", TextStyle::vertical(kGreen, ink::kDarkGreen, 2));
    w.drawTextf(340, 320, points, "Points : %d", m.playervictories);
    w.drawTextf(340, 1005, points, "Points : %d", m.mrsmartvictories);
    drawPlacements(w, 240, 248, 240, b.pxpieces);
    drawPlacements(w, 480, 1125, 420, b.popieces);
    w.drawTextf(580, 239, hammerStyle(b.pxbombs), "%d x", b.pxbombs);
    w.drawTextf(160, 1110, hammerStyle(b.pobombs), "x %d", b.pobombs);
}

// ---- Cells -----------------------------------------------------------------

void cellCreate(World& w, Entity& self) {
    auto& v = self.vars<CellVars>();
    const std::string& name = w.kinds()[self.kind].name();
    std::from_chars(name.data() + 4, name.data() + name.size(), v.cell);
    v.flash = w.spriteId("spr_shield_x");
}

void cellTap(World& w, Entity& self) { cellRelease(w, self, fc::kPlayer); }

// 0 at the start of an effect, 1 at its end.
double phase(int age, int length) { return std::clamp(static_cast<double>(age) / length, 0.0, 1.0); }

constexpr int kLongestFx = 26;

int fxAge(World& w, const CellVars& v) {
    return static_cast<int>(std::min<std::uint64_t>(w.frameCount() - v.fxframe, kLongestFx + 1));
}

void drawFx(World& w, const Entity& self, const CellVars& v) {
    const int age = fxAge(w, v);
    if (v.fx == Fx::None || age > kLongestFx) return;
    auto sprite = [&](const char* name, double scale, double opacity, double angle = 0) {
        if (opacity > 0) w.drawSprite(w.spriteId(name), 0, self.x, self.y, scale, scale, angle, opacity);
    };
    switch (v.fx) {
        case Fx::PlacedX:
        case Fx::PlacedO: {
            const double p = phase(age, 16);
            sprite("spr_fx_place", 0.7 + 0.6 * p, 0.8 * (1 - p));
            break;
        }
        case Fx::Broken: {
            const double p = phase(age, 18);
            sprite("spr_fx_blow", 0.5 + 0.7 * std::sqrt(p), 1 - p * p, 20 * p);
            break;
        }
        case Fx::Blocked:
        case Fx::ShieldSmashed: {
            const double p = phase(age, 26);
            sprite("spr_fx_blow", 0.6 + 0.8 * std::sqrt(p), 1 - p, -15 * p);
            sprite("spr_fx_super", 1.4 - 0.4 * std::min(1.0, p * 3), p < 0.7 ? 1 : (1 - p) / 0.3);
            if (v.fx == Fx::ShieldSmashed) sprite("spr_fx_absorb", 1 + 0.8 * p, 1 - p);
            break;
        }
        case Fx::Absorbed: {
            const double p = phase(age, 22);
            sprite("spr_fx_absorb", 0.8 + 0.5 * std::sqrt(p), 1 - p);
            break;
        }
        case Fx::None: break;
    }
}

// The flash of a blow that a shield absorbed fades by 0.02 a frame until it
// is below 0.1.
void cellLate(World&, Entity& self) {
    auto& v = self.vars<CellVars>();
    if (v.showshield == 1 && v.drawalpha >= 0.1 - kEpsilon) v.drawalpha -= 0.02;
}

void cellDraw(World& w, Entity& self) {
    const auto& v = self.vars<CellVars>();
    const int value = board(w).ttt(v.cell);
    // An empty cell leaves the board's own art to show. A piece just placed
    // pops in from a little larger.
    const int age = fxAge(w, v);
    const bool placing = (v.fx == Fx::PlacedX || v.fx == Fx::PlacedO) && age < 8;
    const double pop = placing ? 1 + 0.25 * (1 - phase(age, 8)) : 1;
    if (value != fc::kEmpty) w.drawSprite(self.sprite, value, self.x, self.y, self.xscale * pop, self.yscale * pop);
    drawFx(w, self, v);
    if (v.showshield == 1 && v.drawalpha >= 0.1 - kEpsilon) w.drawSprite(v.flash, 0, kFlashX, kFlashY, 1, 1, 0, v.drawalpha);
}

// ---- Mr. Smart, judge ------------------------------------------------------

struct OpponentVars : KindVars {
    fc::MrSmart smart;
};

void opponentRoomStart(World& w, Entity&) { board(w).cpuisthinking = 0; }

void opponentStep(World& w, Entity& self) {
    const auto perform = [&w](int k) {
        Entity* c = cellEntity(w, k);
        return c ? cellRelease(w, *c, fc::kMrSmart) : fc::Release{};
    };
    const fc::MrSmart::Turn turn = self.vars<OpponentVars>().smart.frame(board(w), w.random(), perform);
    Entity* thinking = w.find("brain");
    if (!thinking || turn.phase == fc::MrSmart::Phase::Waiting) return;
    thinking->visible = turn.phase == fc::MrSmart::Phase::Thinking;
}

struct JudgeVars : KindVars {
    fc::RoundJudge judge;
    int lineage = 0;  // frames the winning line has been drawn
};

// The line of three that won the round, or none.
const std::array<int, 3>* winningLine(const fc::Board& b) {
    const int piece = b.tttwinner == fc::kPlayerWon ? fc::kX : b.tttwinner == fc::kMrSmartWon ? fc::kO : 0;
    if (piece == 0) return nullptr;
    for (const auto& line : fc::kLines)
        if (b.ttt(line[0]) == piece && b.ttt(line[1]) == piece && b.ttt(line[2]) == piece) return &line;
    return nullptr;
}

// The banner of a decided round is shown over the board, in the row the
// winning line leaves free, so it covers neither the line nor either side's
// counters above and below the board.
void placeBanners(World& w) {
    const fc::Board& b = board(w);
    double y = 660;  // the board's middle: no line to keep clear
    if (const auto* line = winningLine(b)) {
        bool firstRow = false;
        for (int k : *line) firstRow = firstRow || k <= 4;
        Entity* top = cellEntity(w, 1);
        Entity* bottom = cellEntity(w, 13);
        if (top && bottom) y = firstRow ? bottom->y : top->y;
    }
    for (const char* banner : kBanners)
        if (Entity* e = w.find(banner)) e->y = y;
}

void judgeStep(World& w, Entity& self) {
    GameState& g = state(w);
    fc::RoundJudge& j = self.vars<JudgeVars>().judge;
    Entity* black = w.find("black");
    Entity* thinking = w.find("brain");
    Entity* light = w.find("brain_light_on");
    Entity* socket = w.find("brain_light_base");
    j.tttwinner_x = opacityOf(w, "tttwinner_x");
    j.tttwinner_o = opacityOf(w, "tttwinner_o");
    j.tttnowinner = opacityOf(w, "tttnowinner");
    j.black = black ? black->opacity : 0;
    j.blackAtOrigin = black && black->x == 0 && black->y == 0;
    j.brain = thinking && thinking->visible;
    j.brain_light_on = light && light->visible;

    const bool decided = j.delayreached == 1;
    MatchGlobals& m = match(w);
    const fc::Verdict verdict = j.frame(m.board, g.puzzlesuccess);
    if (!decided && j.delayreached == 1) placeBanners(w);

    setOpacity(w, "tttwinner_x", j.tttwinner_x);
    setOpacity(w, "tttwinner_o", j.tttwinner_o);
    setOpacity(w, "tttnowinner", j.tttnowinner);
    if (black) {
        black->opacity = j.black;
        if (j.blackAtOrigin) black->x = black->y = 0;
    }
    if (thinking) thinking->visible = j.brain;
    if (light) light->visible = j.brain_light_on;
    // The bulb's socket sits on the brain and comes and goes with it.
    if (socket && thinking) socket->visible = thinking->visible;

    // While the room fades to the next round the banner stays bright over
    // the black; once the match is decided the success or failure sign has
    // the front, and the banner goes back behind it.
    for (const char* banner : kBanners)
        if (Entity* e = w.find(banner)) e->depth = g.playing() ? kBannerOverFade : kBannerDepth;
    self.depth = g.playing() ? kLineOverFade : kLineDepth;  // the winning line, likewise

    if (verdict.point == fc::kPlayer) {
        ++m.playervictories;
        award(w, Award::FinalRound, fc::kRoundPoints);
        w.sound().play("snd_success");
    } else if (verdict.point == fc::kMrSmart) {
        ++m.mrsmartvictories;
    }
    if (verdict.restart) w.restartRoom();
}

// The winning line is drawn across its three cells while the round fades,
// over the darkening room, growing out from its middle.
void judgeLate(World& w, Entity& self) {
    const auto* line = winningLine(board(w));
    auto& v = self.vars<JudgeVars>();
    if (!line) v.lineage = 0;
    else if (self.visible && cellEntity(w, (*line)[0]) && cellEntity(w, (*line)[2])) ++v.lineage;
}

void judgeDraw(World& w, Entity& self) {
    const auto* line = winningLine(board(w));
    if (!line) return;
    const Entity* a = cellEntity(w, (*line)[0]);
    const Entity* c = cellEntity(w, (*line)[2]);
    if (!a || !c) return;
    const double p = std::min(1.0, self.vars<JudgeVars>().lineage / 12.0), grow = 1 - (1 - p) * (1 - p);
    const double dx = c->x - a->x, dy = c->y - a->y;
    const double length = (std::hypot(dx, dy) + 70) * grow;
    // Our angles turn counter-clockwise with y growing downward.
    const double angle = -std::atan2(dy, dx) * 180 / 3.14159265358979323846;
    w.drawSprite(w.spriteId("spr_win_line"), 0, (a->x + c->x) / 2, (a->y + c->y) / 2, length / 100, 1.1, angle);
}

// A field of a record that a kind's variables hold, by the record's own name.
template <class V, class Inner, class M>
Field inner(std::string_view name, Inner V::*record, M Inner::*member) {
    Field f = field(name, member);
    f.get = [get = f.get, record](const void* obj) { return get(&(static_cast<const V*>(obj)->*record)); };
    f.set = [set = f.set, record](void* obj, const Value& v) { return set(&(static_cast<V*>(obj)->*record), v); };
    return f;
}

}  // namespace

// ---- Kinds -----------------------------------------------------------------

KindDef excellentController() {
    KindDef k("excellent_controller");
    k.depth(-100)
        .in({"Excellent"}, Slot::Step, excellentStep)
        .in({"Excellent"}, Slot::Draw, excellentDraw)
        .in({"Excellent"}, Slot::AnyRelease, excellentRelease);
    return k;
}

KindDef finalPersistent() {
    KindDef k("final_persistent");
    k.in({"FinalChallenge"}, Slot::Create, persistentCreate)
        .in({"FinalChallenge"}, Slot::EndStep, persistentEndStep)
        .in({"FinalChallenge"}, Slot::AnyRelease, persistentRelease);
    return k;
}

KindDef finalController() {
    KindDef k("final_controller");
    k.depth(-100)
        .vars<ControllerVars>({field("justdoitonce", &ControllerVars::justdoitonce)})
        .in({"FinalChallenge"}, Slot::Create, controllerCreate)
        .in({"FinalChallenge"}, Slot::RoomStart, controllerRoomStart)
        .in({"FinalChallenge"}, Slot::Step, controllerStep)
        .in({"FinalChallenge"}, Slot::Draw, controllerDraw);
    return k;
}

KindDef cell(int k) {
    KindDef def("ttt_" + std::to_string(k));
    def.sprite("spr_ttt_space")
        .vars<CellVars>({field("showshield", &CellVars::showshield), field("drawalpha", &CellVars::drawalpha)})
        .in({"FinalChallenge"}, Slot::Create, cellCreate)
        .in({"FinalChallenge"}, Slot::Tap, cellTap)
        .in({"FinalChallenge"}, Slot::Late, cellLate)
        .in({"FinalChallenge"}, Slot::Draw, cellDraw);
    return def;
}

KindDef opponent() {
    KindDef k("ttt_ai");
    k.vars<OpponentVars>({
                             inner("aiwaittimer", &OpponentVars::smart, &fc::MrSmart::aiwaittimer),
                             inner("cpucanplay", &OpponentVars::smart, &fc::MrSmart::cpucanplay),
                             inner("tttrandomsidetrap", &OpponentVars::smart, &fc::MrSmart::tttrandomsidetrap),
                         })
        .in({"FinalChallenge"}, Slot::RoomStart, opponentRoomStart)
        .in({"FinalChallenge"}, Slot::Step, opponentStep);
    return k;
}

KindDef judge() {
    KindDef k("3inarow_checker");
    // Drawn over the black overlay (and the banners with it), so the round's
    // end stays in sight while the room fades.
    k.depth(kLineOverFade)
        .vars<JudgeVars>({inner("delayreached", &JudgeVars::judge, &fc::RoundJudge::delayreached)})
        .in({"FinalChallenge"}, Slot::Step, judgeStep)
        .in({"FinalChallenge"}, Slot::Late, judgeLate)
        .in({"FinalChallenge"}, Slot::Draw, judgeDraw);
    return k;
}

namespace {

// A board variable, reached by its own name through the board the match holds.
Field boardField(std::string_view name) {
    Field f;
    f.name = name;
    f.get = [name](const void* obj) -> Value {
        return static_cast<double>(*static_cast<const MatchGlobals*>(obj)->board.var(name));
    };
    f.set = [name](void* obj, const Value& v) {
        const double* d = std::get_if<double>(&v);
        return d && assignNumber(*static_cast<MatchGlobals*>(obj)->board.var(name), *d);
    };
    return f;
}

// The menu ends a match left unfinished.
void menuCreate(World& w, Entity&) { match(w).playervictories = match(w).mrsmartvictories = 0; }

}  // namespace

void extend(KindTable& t) {
    FieldTable fields = {field("playervictories", &MatchGlobals::playervictories),
                         field("mrsmartvictories", &MatchGlobals::mrsmartvictories)};
    for (std::string_view name : fc::Board::varNames()) fields.push_back(boardField(name));
    t.globals<MatchGlobals>(std::move(fields));
    t.extend("menu_controller").on(Slot::Create, menuCreate);
}

KindDef status(const char* name, const char* sprite) { return std::move(KindDef(name).sprite(sprite).depth(-50)); }
// Once the match is decided its success or failure sign tells the round's
// end, and a banner left under it would only stack two ribbons.
void bannerDraw(World& w, Entity& self) {
    if (state(w).playing()) w.drawSelf(self);
}

KindDef banner(const char* name, const char* sprite) {
    return std::move(KindDef(name).sprite(sprite).depth(kBannerOverFade).in({"FinalChallenge"}, Slot::Draw, bannerDraw));
}


}  // namespace tr::finalchallenge
