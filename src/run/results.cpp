// The title, the smoke puff and the grade badges; see results.h.
#include "run/results.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text_metrics.h"
#include "platform/world.h"
#include "run/game_state.h"
#include "run/palette.h"
#include "run/save_file.h"

namespace tr::run {
namespace {

struct TitleVars : KindVars {
    int timetosave = 1;  // 1 until this visit of Results has stored its score
};

void menuCreate(World& w, Entity&) {
    w.screenView("menu");
    if (state(w).freemode == 1) w.adLoad();
}

void aboutCreate(World& w, Entity&) { w.screenView("about"); }

void resultsCreate(World& w, Entity&) {
    const GameState& g = state(w);
    w.screenView("results");
    if (g.totalscore == 4350) w.screenView("4350");
    if (g.freemode == 1) w.adRunEnded();
    if (g.freemode == 1 && w.adReady()) {
        w.analyticsEvent("ad", "shown");
        w.adShow();
    }
}

// Compared with the best score read at the last menu visit, so a restart of
// Results writes again; only a strictly better score is stored, and none
// above what the save file can hold.
void resultsStep(World& w, Entity& self) {
    auto& v = self.vars<TitleVars>();
    const GameState& g = state(w);
    const int best = std::min(g.totalscore, kMaxBestScore);
    if (g.data1 < best && v.timetosave == 1) {
        writeBestScore(w.saveDir, best, w.random());
        v.timetosave = 0;
    }
}

void titleDraw(World& w, Entity& self) { w.drawSelf(self); }

void menuTexts(World& w, Entity&) {
    w.drawText(242, 128, "The Original", TextStyle::solid(ink::kBlack, 0.6, 0.3));
    w.drawText(255, 460, "How smart are you?", TextStyle::solid(ink::kBlack, 1.1, 0.6));
    w.drawTextf(215, 520, TextStyle::solid(ink::kBlack, 1.3, 0.8), "BEST SCORE: %d pts", state(w).data1);
}

// ---- The stamp --------------------------------------------------------------

struct StampVars : KindVars {
    int landed = 0;  // frames drawn since the badge reached its size
};

// The smoke is the dust the stamp raises: small puffs thrown out in a ring
// from under the badge, not one cloud over the screen. Its scale and opacity
// are the puff's own (its scale grows to 10 as it fades); only the drawing
// breaks it up.
void smokeDraw(World& w, Entity& self) {
    const SpriteId puff = w.spriteId("spr_dust_puff");
    const double spread = std::max(0.0, self.xscale - 0.4);
    const double radius = 70 + 26 * spread, size = 0.8 + 0.07 * spread;
    for (int i = 0; i < 10; ++i) {
        const double a = (i * 36.0 + 12 * (i % 2)) * 3.14159265358979323846 / 180;
        // Flattened a little, as dust along the ground.
        w.drawSprite(puff, 0, self.x + radius * std::cos(a), self.y + 0.75 * radius * std::sin(a) + 40,
                     size * (i % 3 == 0 ? 1.15 : 1), size, 0, self.opacity);
    }
}

// The grade's name as the ribbon shows it: the kind's name after "rank_".
void gradeName(const std::string& kind, char (&out)[16]) {
    std::size_t n = 0;
    for (std::size_t i = 5; i < kind.size() && n + 1 < sizeof out; ++i)
        out[n++] = static_cast<char>(kind[i] >= 'a' && kind[i] <= 'z' ? kind[i] - 'a' + 'A' : kind[i]);
    out[n] = 0;
}

// The badge lands with a thump: it squashes for a moment, sends out a ring,
// and the ribbon with the grade's name comes down with it.
constexpr double kShown = 1.1;

bool landed(const Entity& badge) { return badge.xscale <= 2 + 1e-6; }

void badgeLate(World&, Entity& self) {
    if (self.visible && landed(self)) ++self.vars<StampVars>().landed;
}

void badgeDraw(World& w, Entity& self) {
    const bool down = landed(self);
    const int t = down ? self.vars<StampVars>().landed - 1 : 0;
    const double squash = down && t < 8 ? 0.12 * std::sin(t / 8.0 * 3.14159265358979323846) : 0;
    if (down && t < 24) {
        const double p = t / 24.0;
        w.drawSprite(w.spriteId("spr_stamp_ring"), 0, self.x, self.y, 0.9 + 1.3 * p, 0.9 + 1.3 * p, 0, 0.8 * (1 - p));
    }
    // The grade is what the screen is for: once it has landed a gold burst
    // glows up behind it, and it is drawn a size up from where it settles.
    // The burst is drawn at its own size and stands still, so a settled
    // screen costs no drawing.
    if (down) w.drawSprite(w.spriteId("spr_grade_burst"), 0, self.x, self.y, 1, 1, 0, std::min(1.0, t / 12.0));
    w.drawSprite(self.sprite, self.frame, self.x, self.y, kShown * self.xscale * (1 + squash),
                 kShown * self.yscale * (1 - squash), self.angle, self.opacity);
    // The ribbon at the badge's foot, at the badge's size, once it shows.
    if (self.opacity <= 0) return;
    const double k = kShown * self.xscale / 2;
    const double rx = self.x - 10 * k, ry = self.y + 70 * k;
    w.drawSprite(w.spriteId("spr_grade_ribbon"), 0, rx, ry, 0.78 * k, 0.78 * k, 0, self.opacity);
    char name[16];
    gradeName(w.kinds()[self.kind].name(), name);
    const double scale = 0.95 * k;
    w.drawText(rx - text::width(name, scale) / 2, ry - 0.62 * text::lineSkip() * scale, name,
               TextStyle::solid(ink::kWhite, scale, self.opacity));
}

KindDef badge(const char* kind, const char* sprite) {
    return std::move(
        KindDef(kind).sprite(sprite).depth(-700).vars<StampVars>({}).in({"Results"}, Slot::Late, badgeLate).in({"Results"}, Slot::Draw, badgeDraw));
}

}  // namespace

KindDef title() {
    KindDef k("title");
    k.sprite("spr_title")
        .vars<TitleVars>({field("timetosave", &TitleVars::timetosave)})
        .on(Slot::Draw, titleDraw)
        .in({"rm_menu"}, Slot::Create, menuCreate)
        .in({"rm_menu"}, Slot::Draw, menuTexts)
        .in({"rm_about"}, Slot::Create, aboutCreate)
        .in({"Results"}, Slot::Create, resultsCreate)
        .in({"Results"}, Slot::Step, resultsStep);
    return k;
}

// Behind the badge, so the badge lands on the cloud it raises.
KindDef smoke() {
    return std::move(KindDef("smoke").sprite("spr_smoke").depth(-650).in({"Results"}, Slot::Draw, smokeDraw));
}

KindDef rankRookie() { return badge("rank_rookie", "spr_rank_rookie"); }
KindDef rankCurious() { return badge("rank_curious", "spr_rank_curious"); }
KindDef rankAmateur() { return badge("rank_amateur", "spr_rank_amateur"); }
KindDef rankSerious() { return badge("rank_serious", "spr_rank_serious"); }
KindDef rankPro() { return badge("rank_pro", "spr_rank_pro"); }
KindDef rankMaster() { return badge("rank_master", "spr_rank_master"); }
KindDef rankGenius() { return badge("rank_genius", "spr_rank_genius"); }

}  // namespace tr::run
