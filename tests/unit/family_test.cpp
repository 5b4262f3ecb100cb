// A family of the test's own shows what every puzzle family relies on: its
// kinds' rules per room, an extension of a kind that another unit owns, its
// own game-wide variables reached by name, and start values set by room
// data. Nothing of it is known to the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <set>
#include <utility>

#include "game/game.h"
#include "game/headless_game.h"
#include "final_challenge/board.h"
#include "game/room_check.h"
#include "platform/ini.h"
#include "platform/random.h"
#include "run/achievements.h"
#include "run/save_file.h"
#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using testing::runSim;

struct ScratchGlobals : GlobalVars {
    int scratchsteps = 0;
    int bluetaps = 0;
    int pedalheld = 0;
};
struct PieceVars : KindVars {
    int stride = 1;
};

void pieceStepA(World& w, Entity& self) { w.globals<ScratchGlobals>().scratchsteps += self.vars<PieceVars>().stride; }
void pieceStepB(World& w, Entity& self) { w.globals<ScratchGlobals>().scratchsteps -= self.vars<PieceVars>().stride; }
void blueTap(World& w, Entity&) { ++w.globals<ScratchGlobals>().bluetaps; }

// A room wider than the view: the view rides right, and the pedal with it.
void viewStep(World& w, Entity&) { w.view.x = std::min(w.view.x + 10, w.room().width - w.viewWidth()); }
void pedalEndStep(World& w, Entity& self) { self.x = w.view.x + 100; }
void pedalHeld(World& w, Entity&) { ++w.globals<ScratchGlobals>().pedalheld; }
void doorPress(World& w, Entity&) { w.gotoRoom("ScratchB"); }

void registerScratch(KindTable& t) {
    t.add(std::move(KindDef("scratch_view").on(Slot::Step, viewStep)));
    t.add(std::move(KindDef("scratch_door").sprite("spr_button_green").on(Slot::Press, doorPress)));
    t.add(std::move(KindDef("scratch_pedal").sprite("spr_button_blue").on(Slot::EndStep, pedalEndStep).on(Slot::Held, pedalHeld)));
    KindDef piece("scratch_piece");
    piece.vars<PieceVars>({field("stride", &PieceVars::stride)})
        .in({"ScratchA"}, Slot::Step, pieceStepA)
        .in({"ScratchB"}, Slot::Step, pieceStepB);
    t.add(std::move(piece));
    t.extend("button_blue").in({"ScratchA"}, Slot::Tap, blueTap);
    t.globals<ScratchGlobals>(
        {field("scratchsteps", &ScratchGlobals::scratchsteps), field("bluetaps", &ScratchGlobals::bluetaps),
         field("pedalheld", &ScratchGlobals::pedalheld)});
}

class ScratchFamily : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_.write("order.txt", "ScratchA\nScratchB\nScratchWide\n");
        scratch_.room("ScratchWide", "size 2000 1280\nscratch_view 0 0\nscratch_pedal 100 1100\n");
        scratch_.room("ScratchA", "scratch_piece 100 100 stride=3\nbutton_blue 400 600\nscratch_door 400 1000\n");
        scratch_.room("ScratchB", "scratch_piece 100 100\nbutton_blue 400 600\nscratch_pedal 400 1000\n");
        registerKinds(game_.kinds);
        registerScratch(game_.kinds);
        ASSERT_FALSE(game_.load(scratch_.root()).has_value());
    }
    testing::ScratchAssets scratch_{"family"};
    const fs::path& root_ = scratch_.root();
    GameSetup game_;
};

TEST_F(ScratchFamily, OwnsItsRulesVariablesAndExtensions) {
    auto a = runSim(game_, "start ScratchA\nframes 2\nexpect scratch_piece.stride 3\nexpect scratchsteps 6\n"
                           "tap @button_blue\nexpect bluetaps 1\nexpect scratchsteps 12\n");
    EXPECT_EQ(a.status, sim::kPassed) << a.errors;
    // The other room: the piece's other rule, its default stride, and the
    // extension of the button not in force.
    auto b = runSim(game_, "start ScratchB\nset scratchsteps 10\nframes 4\nexpect scratchsteps 6\n"
                           "tap @button_blue\nexpect bluetaps 0\nprint bluetaps\n");
    EXPECT_EQ(b.status, sim::kPassed) << b.errors;
    EXPECT_TRUE(b.has("bluetaps = 0"));
}

// A finger held still is a place on the screen: while the view moves 500
// units it stays on the pedal that rides with the view.
TEST_F(ScratchFamily, AHeldFingerStaysOnAPedalThatRidesWithTheView) {
    auto r = runSim(game_, "start ScratchWide\ndown @scratch_pedal\nframes 50\nexpect scratch_pedal.x 600\n"
                           "expect pedalheld 50\nframes 10\nexpect pedalheld 60\nup\nframe\nexpect pedalheld 60\n");
    EXPECT_EQ(r.status, sim::kPassed) << r.errors;
}

// A finger still down when its room ends belongs to that room: the next room
// sees it only once it has been lifted and put down again.
TEST_F(ScratchFamily, AFingerHeldThroughARoomChangeIsNotHeldInTheNextRoom) {
    auto r = runSim(game_, "start ScratchA\ndown @scratch_door\nframe\nexpect room ScratchB\nframes 5\n"
                           "expect pedalheld 0\nup\nframe\nexpect pedalheld 0\ndown @scratch_pedal\nframes 3\n"
                           "expect pedalheld 3\n");
    EXPECT_EQ(r.status, sim::kPassed) << r.errors;
}

TEST_F(ScratchFamily, ItsVariablesStartAfreshWithTheGame) {
    HeadlessGame g(game_, root_);
    World& w = g.world();
    w.enterRoom("ScratchA");
    w.frame({});
    w.frame({});
    EXPECT_EQ(w.globals<ScratchGlobals>().scratchsteps, 6);
    w.restartGame();
    w.frame({});  // the restart takes effect at the frame's end
    EXPECT_EQ(w.globals<ScratchGlobals>().scratchsteps, 0);
    EXPECT_EQ(w.roomName(), "ScratchA");
}

TEST(GameWideVariables, ANameDeclaredTwiceStopsTheGame) {
    struct Twice : GlobalVars {
        int totalscore = 0;
    };
    EXPECT_DEATH(
        {
            GameSetup game;
            registerKinds(game.kinds);
            game.kinds.globals<Twice>({field("totalscore", &Twice::totalscore)});
            (void)game.load(TR_ASSETS);
            HeadlessGame g(game, fs::temp_directory_path());
        },
        "game-wide variable totalscore is declared twice");
    EXPECT_DEATH(
        {
            KindTable t;
            registerKinds(t);
            t.add(KindDef("button_blue"));
        },
        "entity kind button_blue is registered twice");
}

// A name from code that the tables lack stops the game with the fix named, in
// the player's build as in the tests', never as a read out of range.
TEST(RuleNames, AnUnknownKindSoundOrSpriteStopsWithItsName) {
    HeadlessGame g(testing::shippedGame(), fs::temp_directory_path());
    World& w = g.world();
    w.enterRoom("Tap");
    EXPECT_DEATH(w.find("button_bleu"), "entity kind button_bleu, which is not in the table of kinds");
    EXPECT_DEATH(w.sound().play("snd_clik"), "sound snd_clik, which sounds/sounds.txt does not list");
    EXPECT_DEATH(w.spriteId("spr_nothing"), "sprite spr_nothing, which sprites/sprites.txt does not list");
    EXPECT_DEATH(w.globals<ScratchGlobals>(), "game-wide variables that no family registered");
}

// A call out of range is a mistake in the code: it stops this build too (the
// player's, without assertions), where it would read or write past an array.
TEST(RuleNames, ACallOutOfRangeStopsThePlayersBuildToo) {
    const fs::path dir = fs::temp_directory_path();
    fc::Board board;
    EXPECT_DEATH((void)board.ttt(17), "cells are numbered 1 to 16");
    EXPECT_DEATH((void)std::as_const(board).ttt(0), "cells are numbered 1 to 16");
    Random random;
    EXPECT_DEATH((void)random.index(0), "index\\(\\) needs at least one choice");
    IniFile ini = IniFile::open(dir / "never-written.ini");
    EXPECT_DEATH((void)ini.set("Settings", "=music", "1"), "INI names must be free of control characters");
    EXPECT_DEATH((void)unlockAchievement(dir, 16), "achievement numbers run from 1 to 15");
    HeadlessGame g(testing::shippedGame(), dir);
    g.world().enterRoom("Tap");
    EXPECT_DEATH(unlockAchievement(g.world(), 0, "Ach_Nothing", false), "achievement numbers run from 1 to 15");
}

// Every room a rule names, through KindDef::in or a room test in the code,
// has a room file: a misspelt room name is caught here, not in a run.
TEST(RuleRooms, EveryRoomARuleNamesHasItsFile) {
    const GameSetup& game = testing::shippedGame();
    std::set<std::string> named = ruleRoomNames(game.kinds);
    // Room names as rules write them: isRoom(w, "NAME") and gotoRoom("NAME").
    auto scan = [&](const std::string& text, std::string_view call, bool afterComma) {
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            std::size_t open = at + call.size();
            if (afterComma) {
                const std::size_t comma = text.find(',', open), close = text.find(')', open);
                if (comma == std::string::npos || comma > close) continue;
                open = comma + 1;
            }
            while (open < text.size() && text[open] == ' ') ++open;
            if (open >= text.size() || text[open] != '"') continue;
            const std::size_t end = text.find('"', open + 1);
            if (end != std::string::npos) named.insert(text.substr(open + 1, end - open - 1));
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(TR_SOURCE_DIR "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        scan(text, "isRoom(", true);
        scan(text, "gotoRoom(", false);
    }
    std::vector<std::string> missing;
    for (const std::string& room : named)
        if (!fs::is_regular_file(game.assets.roomsDir() / (room + ".room")))
            missing.push_back(room);
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_GT(named.size(), 5u);  // the scan found the rules' room tests at all
}

// What the compiler cannot see, held by a search of the sources: no kind is
// registered only if nobody has yet, no family reaches another's variables by
// their names, and the run's totals have one writer.
TEST(Structure, TheSourcesKeepTheirArrowsVisible) {
    // Whether the line writes one of the run's totals through a record:
    // "g.totalscore += 1", "state(w).secretbonus = 0", "++g.timebonus".
    const auto writesTotals = [](const std::string& line) {
        for (const std::string_view name : {"totalscore", "timebonus", "couragebonus", "secretbonus"})
            for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
                if (at == 0 || (line[at - 1] != '.' && line[at - 1] != '>')) continue;
                std::size_t i = at + name.size();
                while (i < line.size() && line[i] == ' ') ++i;
                const std::string_view rest = std::string_view(line).substr(i);
                const bool assigns = (rest.starts_with("=") && !rest.starts_with("==")) || rest.starts_with("+=") ||
                                     rest.starts_with("-=") || rest.starts_with("++") || rest.starts_with("--");
                std::size_t j = at - 1;
                while (j > 0 && (std::isalnum(static_cast<unsigned char>(line[j - 1])) || line[j - 1] == '_' ||
                                 line[j - 1] == '.' || line[j - 1] == '>' || line[j - 1] == '-' ||
                                 line[j - 1] == '(' || line[j - 1] == ')'))
                    --j;
                const bool stepped = std::string_view(line).substr(0, j).ends_with("++") ||
                                     std::string_view(line).substr(0, j).ends_with("--") ||
                                     std::string_view(line).substr(j, 2) == "++" || std::string_view(line).substr(j, 2) == "--";
                if (assigns || stepped) return true;
            }
        return false;
    };
    const auto inOrder = [](const std::string& line, std::initializer_list<std::string_view> parts) {
        std::size_t at = 0;
        for (const std::string_view p : parts) {
            at = line.find(p, at);
            if (at == std::string::npos) return false;
            at += p.size();
        }
        return true;
    };
    const struct {
        std::function<bool(const std::string&)> matches;
        const char* allowedIn;  // the files that may, or none
        const char* what;
    } rules[] = {
        {[&](const std::string& l) { return inOrder(l, {"find(", "< 0", ".add("}); }, "",
         "registers a kind only if nobody has yet"},
        {[](const std::string& l) {
             return l.find("rawVars(") != std::string::npos || l.find(".variable(") != std::string::npos ||
                    l.find("findField(") != std::string::npos;
         },
         "src/platform/", "reaches variables by their names"},
        {writesTotals, "src/run/score.cpp", "writes the run's totals"},
    };
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(TR_SOURCE_DIR "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string rel = entry.path().lexically_relative(TR_SOURCE_DIR).generic_string();
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            for (const auto& r : rules)
                if (r.matches(line) && !(*r.allowedIn && rel.starts_with(r.allowedIn)))
                    found.push_back(rel + ":" + std::to_string(n) + " " + r.what);
        }
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
}  // namespace tr
