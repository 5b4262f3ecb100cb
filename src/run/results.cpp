// The title, the smoke puff and the grade badges; see results.h.
#include "run/results.h"

#include <algorithm>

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

KindDef badge(const char* kind, const char* sprite) { return std::move(KindDef(kind).sprite(sprite).depth(-700)); }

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
KindDef smoke() { return std::move(KindDef("smoke").sprite("spr_smoke").depth(-650)); }

KindDef rankRookie() { return badge("rank_rookie", "spr_rank_rookie"); }
KindDef rankCurious() { return badge("rank_curious", "spr_rank_curious"); }
KindDef rankAmateur() { return badge("rank_amateur", "spr_rank_amateur"); }
KindDef rankSerious() { return badge("rank_serious", "spr_rank_serious"); }
KindDef rankPro() { return badge("rank_pro", "spr_rank_pro"); }
KindDef rankMaster() { return badge("rank_master", "spr_rank_master"); }
KindDef rankGenius() { return badge("rank_genius", "spr_rank_genius"); }

}  // namespace tr::run
