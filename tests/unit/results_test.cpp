// The results screen on the shipped room: what it reports, what it plays and
// when, what it draws, and when it stores the best score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/headless_game.h"
#include "platform/config.h"
#include "platform/headless.h"
#include "platform/ini.h"
#include "run/game_state.h"
#include "run/save_file.h"
#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using testing::runSim;
using testing::shippedGame;
using testing::SimRun;

std::string str(int n) { return std::to_string(n); }

// `setup` runs before the room is entered, because Results reads its state on entry; it must be
// empty or end in a newline, since the start command is appended directly. A failed `expect`
// inside the script shows up as a status other than kPassed and so fails the calling test, while
// the lines printed are still returned.
SimRun results(const std::string& setup, const std::string& script) {
    SimRun r = runSim(shippedGame(), setup + "start Results\n" + script);
    EXPECT_EQ(r.status, sim::kPassed) << r.errors;
    return r;
}

// The frames in which `line` was logged, from a script that prints
// the frame and the events after every frame.
std::vector<int> framesOf(const SimRun& r, const std::string& line) {
    // Each match gets the frame number printed most recently before it, or 0 if none was. A line
    // logged twice gives two entries, even within one frame, so comparing with a one-element
    // vector checks both when it happened and that it happened once.
    std::vector<int> at;
    int frame = 0;
    for (const std::string& l : r.lines) {
        if (l.starts_with("frame = ")) frame = std::stoi(l.substr(8));
        if (l == line) at.push_back(frame);
    }
    return at;
}

// The frame number has to be printed before the events: framesOf credits an event to the last
// number it has read, so the other order would put every event one frame early.
std::string everyFrame(int frames) {
    std::string s;
    for (int f = 1; f <= frames; ++f) s += "frame\nprint frame\nprint events\n";
    return s;
}

// The exact match at 5000 matters on both sides: 5001 still earns the genius grade, but neither
// the success sound nor the achievement. 4350 is the one total here that is also reported as a
// number of its own.
TEST(ResultsTest, TheGradeIsReportedOnceOnEntryAndOnlyExactlyTheMaximumUnlocks) {
    const struct {
        int total;
        std::vector<std::string> events;
        bool achievement;
    } cases[] = {
        {0, {"screen rank_rookie", "screen results"}, false},
        {4350, {"screen rank_master", "screen results", "screen 4350"}, false},
        {5000,
         {"sound snd_success pitch 2", "screen rank_genius", "screen Ach_TheUltimateGenius", "screen results"},
         true},
        {5001, {"screen rank_genius", "screen results"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        const SimRun r = results("set totalscore " + str(c.total) + "\n",
                                 "print events\nexpect exists achievements " + str(c.achievement) +
                                     "\nprint ini Achievements ach15\n");
        ASSERT_FALSE(r.lines.empty());
        // The script's last print is the ini line, so everything before it is an event. The check
        // above keeps `end() - 1` valid when nothing was printed.
        std::vector<std::string> events(r.lines.begin(), r.lines.end() - 1);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(r.lines.back(), c.achievement ? "ini Achievements ach15 = \"yes\"" : "ini Achievements ach15 = missing");
    }
}

// The expected frames fit a count that shows 0 in the first frame and then climbs 15 points a
// frame. For 1001 that takes 67 steps (66 * 15 = 990 is still short), so the stamp falls in frame
// 68; for 4999, 5000 and 5001 it takes 334 steps, hence frame 335.
TEST(ResultsTest, TheStampSoundsWhenTheCountUpLandsAndTheMusicCutsTheFirstFrame) {
    const struct {
        int total, stamp;
        bool applause;
    } cases[] = {
        {0, 1, false},   // no count-up: stamped at once, and cut by the music in the same frame
        {1001, 68, false},
        {4999, 335, false},
        {5000, 335, true},
        {5001, 335, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // 400 frames run well past the latest stamp, at 335, so a sound repeated soon after it
        // would be caught too.
        const SimRun r = results("set totalscore " + str(c.total) + "\n", everyFrame(400));
        EXPECT_EQ(framesOf(r, "sound snd_ranking"), std::vector<int>{c.stamp});
        EXPECT_EQ(framesOf(r, "sound snd_applaud"), c.applause ? std::vector<int>{c.stamp} : std::vector<int>{});
        EXPECT_EQ(framesOf(r, "loop snd_music_results"), std::vector<int>{1});
        EXPECT_EQ(framesOf(r, "stopall"), std::vector<int>{1});
    }
}

// The whole list is compared, so order, positions and the absence of extra texts all count. The
// version comes from the config constant, which keeps a version change from breaking the test.
TEST(ResultsTest, TheScreenListsTheBonusesAndCountsTheScoreUp) {
    const std::string version = std::string("text 40 30 \"v.") + config::kVersion + "\"";
    SimRun r = results("set totalscore 1001\nset timebonus 73\nset couragebonus 15\nset secretbonus 40\n",
                       "frame\nprint texts\n");
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "text 337 32 \"Results\"",
                           "text 260 505 \"YOUR GRADE\"",
                           "text 255 740 \"Secret bonus: 40 pts\"",
                           "text 278 780 \"Time bonus: 73 pts\"",
                           "text 230 820 \"Courage bonus: 15 pts\"",
                           "text 157 865 \"FINAL SCORE: 0 pts\"",
                           "text 205 1130 \"Maximum possible score: 5000 pts.\"",
                           version,
                       }));

    // Nothing secret found: no secret line; the others show their zeros.
    r = results("set totalscore 1001\n", "frames 67\nprint texts\nframe\nprint texts\nframes 300\nprint texts\n");
    EXPECT_TRUE(r.starting("text 255 740").empty());
    EXPECT_EQ(r.starting("text 278 780 \"Time bonus: 0 pts\"").size(), 3u);
    EXPECT_EQ(r.starting("text 230 820 \"Courage bonus: 0 pts\"").size(), 3u);
    // The three prints come after 67, 68 and 368 frames. The count stands at 990, then stops at
    // 1001 where a full step would have given 1005, and stays there.
    EXPECT_EQ(r.starting("text 157 865"), (std::vector<std::string>{"text 157 865 \"FINAL SCORE: 990 pts\"",
                                                                     "text 157 865 \"FINAL SCORE: 1001 pts\"",
                                                                     "text 157 865 \"FINAL SCORE: 1001 pts\""}));
}

// Every test works in a folder named after itself, emptied before and after, so a save left by an
// interrupted run cannot pass for one written now.
class BestScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tr-best-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The earlier best is set only in the running game, not in the file. A save found afterwards
    // was therefore written by the run itself.
    std::string setup(int best, int total) const {
        return "savedir " + dir_.string() + "\nset data1 " + str(best) + "\nset totalscore " + str(total) + "\n";
    }
    // The stored string, or "?" when there is none.
    std::string stored() const {
        return IniFile::open(saveFilePath(dir_)).get(kBestScoreSection, kBestScoreKey, "?");
    }
    // A script command that overwrites the stored score in the middle of a run. A later write by
    // the game then shows, because it replaces the marker.
    std::string iniLine(const std::string& value) const {
        return "ini " + std::string(kBestScoreSection) + " " + std::string(kBestScoreKey) + " " + value + "\n";
    }

    fs::path dir_;
};

// The score is stored as the length of a string: beating 1200 with 1201 leaves 1201 characters.
// The last case shows that the capped score is what gets compared, since 3,000,000 does not beat a
// best already at the cap.
TEST_F(BestScoreTest, OnlyAStrictlyBetterScoreIsStored) {
    const struct {
        int best, total;
        int length;  // -1: nothing written
    } cases[] = {{0, 0, -1},       {1200, 1200, -1}, {3000, 20, -1}, {1200, 1201, 1201}, {0, 1, 1},
                 // Beyond what the save file holds: the most it holds, once.
                 {0, 3'000'000, kMaxBestScore}, {kMaxBestScore, 3'000'000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(str(c.best) + " " + str(c.total));
        // Without this, a case that should write nothing would find the score stored by the case
        // before it.
        fs::remove(saveFilePath(dir_));
        results(setup(c.best, c.total), "frames 3\nexpect title.timetosave " + str(c.length < 0) + "\n");
        const std::string s = stored();
        if (c.length < 0) {
            EXPECT_EQ(s, "?");
            continue;
        }
        EXPECT_EQ(static_cast<int>(s.size()), c.length);
        // This also tells a one-point score from no score at all: the "?" that stands for a
        // missing value is one character long too, but is not alphanumeric.
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isalnum(ch); })) << s;
    }
    // A one-point run is stored as one character, which the menu shows as 0.
    EXPECT_EQ(readBestScore(dir_), 0);
}

// The first frame stores the score and the script then puts "kept" in its place. Ten more frames
// leave the marker alone, so the visit wrote once. In the second run key 8 restarts Results, and
// 700 characters in place of the marker's four prove a second write.
TEST_F(BestScoreTest, WrittenOncePerVisitAndAgainWhenResultsIsRestarted) {
    results(setup(0, 700), "frame\n" + iniLine("kept") + "frames 10\n");
    EXPECT_EQ(stored(), "kept");
    results(setup(0, 700), "frame\n" + iniLine("kept") + "key down 8\nframe\nkey up 8\nframe\nexpect room Results\nframe\n");
    EXPECT_EQ(stored().size(), 700u);
}

// The simulator cannot make an interstitial ready before the first room, so
// these enter Results with the game's own world.
TEST(ResultsInterstitialTest, ShownAndReportedOnlyInTheFreeEditionWithOneReady) {
    const struct {
        int edition;
        bool ready;
        bool shown;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(str(c.edition) + (c.ready ? " ready" : " none"));
        // The world is handed pointers to these services, so they are declared before it and
        // outlive it.
        HeadlessAudio audio(shippedGame().assets);
        HeadlessAds ads(c.ready);
        MemoryAnalytics analytics;
        NoPages pages;
        EventLog log;
        auto w = shippedGame().makeWorld({&audio, &ads, &analytics, &pages}, log);
        w->saveDir = fs::temp_directory_path() / "tr-results-ads";
        state(*w).freemode = c.edition;
        ads.load();
        // Logging starts only after the ad is loaded, so the lines taken below are those of
        // entering Results.
        log.enable(true);
        w->enterRoom("Results");
        const auto lines = log.take();
        const auto shown = std::find(lines.begin(), lines.end(), "adshow");
        EXPECT_EQ(shown != lines.end(), c.shown);
        if (c.shown) {
            // Guards the step back to the line before, which must be the report: it comes directly
            // ahead of the ad itself.
            ASSERT_NE(shown, lines.begin());
            EXPECT_EQ(*(shown - 1), "event ad shown");
        } else {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "event ad shown"), 0);
        }
        // Showing the ad uses it up, while the edition that shows none leaves it ready.
        EXPECT_EQ(ads.status() == "Ready", c.ready && !c.shown);
    }
}


// The window prepares a room's pictures while the room before it plays: the
// badge and the smoke the stamp raises, which Results makes for itself, must
// be among them, or their pictures would be made in the frame that enters it.
TEST(ResultsTest, ThePicturesItMakesAreMadeAheadOfIt) {
    HeadlessGame g(shippedGame(), fs::temp_directory_path() / "tr-results-ahead");
    World& w = g.world();
    state(w).totalscore = 4321;
    w.enterRoom("Tap");
    std::vector<SpriteId> ready;  // the room before's own, and what it made ahead
    for (std::uint32_t s : w.creationOrder()) ready.push_back(w.slot(s).sprite);
    w.spritesOf("Results", ready);
    w.enterRoom("Results");
    std::vector<std::string> missing;
    // Sprites are checked before each frame runs, so those made on entry are seen as well. At 15
    // points a frame, 4321 is reached around frame 290, which leaves some 300 frames for what the
    // stamp raises.
    for (int f = 0; f < 600 && w.roomName() == "Results"; ++f) {
        for (std::uint32_t s : w.creationOrder()) {
            const SpriteId id = w.slot(s).sprite;
            if (id != kNoSprite && std::find(ready.begin(), ready.end(), id) == ready.end())
                missing.push_back(shippedGame().assets.spriteInfo(id).name);
        }
        w.frame({});
    }
    // A missing sprite is noted again in each frame it lives, so the names are reduced to one each
    // for a readable failure.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// The title's rules on the menu and the about screen, in rooms that hold
// nothing else (the shipped menu is another family's).
class TitleTest : public ::testing::Test {
protected:
    // The room files and their order must be written before the load, which reads them from the
    // scratch folder.
    void SetUp() override {
        for (const char* room : {"rm_menu", "rm_about"}) scratch_.room(room, "title 400 300\n");
        scratch_.write("order.txt", "rm_menu\nrm_about\n");
        ASSERT_FALSE(game_.load(root_).has_value());
    }

    // Enters the room, runs one frame; the events of the entry.
    std::vector<std::string> enter(const char* room, int edition, int best = 0) {
        // A fresh game for each call keeps state from one entry out of the next. The events are
        // taken before the frame runs, so they are those of the entry alone; the frame is still
        // needed to fill the draw list the tests inspect.
        headless_ = std::make_unique<HeadlessGame>(game_, root_);
        world_ = &headless_->world();
        state(*world_).freemode = edition;
        state(*world_).data1 = best;
        headless_->log().enable(true);
        world_->enterRoom(room);
        auto events = headless_->log().take();
        world_->frame({});
        return events;
    }
    int titleSprites() const {
        int n = 0;
        const DrawList& d = world_->drawList();
        // An item's index is looked up among the sprites only once its kind is known to be Sprite.
        for (const auto& item : d.items())
            if (item.kind == DrawList::Kind::Sprite && d.spriteAt(item.index).sprite == game_.assets.sprite("spr_title")) ++n;
        return n;
    }

    // Declaration order matters here: `root_` is initialised from `scratch_`, and `headless_`,
    // built on `game_`, is destroyed before it.
    testing::ScratchAssets scratch_{std::string("title-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const fs::path& root_ = scratch_.root();
    GameSetup game_;
    std::unique_ptr<HeadlessGame> headless_;
    // Points into `headless_`, so a pointer or draw list kept from before is stale after the next
    // call to enter.
    World* world_ = nullptr;
};

TEST_F(TitleTest, OnTheMenuItReportsLoadsAnInterstitialAndShowsTheBestScore) {
    EXPECT_EQ(enter("rm_menu", 1, 1234), (std::vector<std::string>{"screen menu", "adload"}));
    EXPECT_EQ(titleSprites(), 1);
    const DrawList& d = world_->drawList();
    // Stops the test here if the count is off, since the loop below reads texts 0 to 2 by index.
    ASSERT_EQ(d.textCount(), 3u);
    const struct {
        double x, y, scale, opacity;
        const char* text;
    } texts[] = {{242, 128, 0.6, 0.3, "The Original"},
                 {255, 460, 1.1, 0.6, "How smart are you?"},
                 {215, 520, 1.3, 0.8, "BEST SCORE: 1234 pts"}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        const TextCmd& t = d.textAt(i);
        EXPECT_EQ(d.chars(t), texts[i].text);
        EXPECT_DOUBLE_EQ(t.x, texts[i].x);
        EXPECT_DOUBLE_EQ(t.y, texts[i].y);
        EXPECT_DOUBLE_EQ(t.style.xscale, texts[i].scale);
        EXPECT_DOUBLE_EQ(t.style.opacity, texts[i].opacity);
    }
    // Edition 0 still reports the screen but loads no interstitial.
    EXPECT_EQ(enter("rm_menu", 0), (std::vector<std::string>{"screen menu"}));
}

// Entered with edition 1, the one that loads an interstitial on the menu, so the missing "adload"
// is down to the room and not the edition.
TEST_F(TitleTest, OnTheAboutScreenItOnlyReportsAndDrawsItself) {
    EXPECT_EQ(enter("rm_about", 1), (std::vector<std::string>{"screen about"}));
    EXPECT_EQ(titleSprites(), 1);
    EXPECT_EQ(world_->drawList().textCount(), 0u);
}

}  // namespace
}  // namespace tr
