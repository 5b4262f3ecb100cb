// The time and courage bonus, in rooms of our own that carry the names the
// rules look for: the run's controller kinds, a bare car and bare mushrooms,
// and nothing of the puzzles, whose outcome the scripts set directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run/controller.h"
#include "run/timer.h"
#include "game/headless_game.h"
#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using testing::runSim;
using testing::SimRun;

// Each test registers its rooms with room() and then plays scripts with run(). The first run()
// loads the rooms, so every room() call has to come before it: a later one writes its file but is
// missing from the loaded game.
class TimerRoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kinds go in here because the rooms that name them are loaded later, in the test's
        // first run(). The loop takes each kind by value so that it can be moved into the list.
        for (KindDef k : {run::globalController(), run::timerController(), run::success(), run::failure(), run::star(),
                          run::reset(), run::home(), run::achievementsBadge(), run::titleCorner(), run::titleCorner2(),
                          run::sunBeams(), KindDef("car"), KindDef("mushrooms")})
            game_.kinds.add(std::move(k));
    }

    // A timed room: the controller, its five entities and the timer, then `extra`.
    void room(const std::string& name, const std::string& extra = "") {
        // One entity a line, so `extra` follows on directly and ends its own lines with a newline.
        scratch_.room(name,
                      "global_controller 0 0\ntimer_controller 0 0\nsuccess -1000 -1000\nfailure -1000 -1000\n"
                      "star 400 1180\nreset 50 50\nhome 770 50\n" +
                          extra);
        order_ += name + "\n";
    }

    // Plays a script and fails the test unless it passes, so an `expect` inside the script counts
    // like one written here. The result is returned for checks on the printed lines.
    SimRun run(const std::string& script) {
        // Loading waits for the first script because order.txt needs the names of all the test's
        // rooms. Later scripts in the same test reuse the loaded game.
        if (!loaded_) {
            scratch_.write("order.txt", order_);
            EXPECT_FALSE(game_.load(scratch_.root()).has_value());
            loaded_ = true;
        }
        SimRun r = runSim(game_, script);
        EXPECT_EQ(r.status, sim::kPassed) << script << r.errors;
        return r;
    }

    // Named after the running test, so that tests of this fixture do not share a folder; its
    // destructor removes the folder.
    testing::ScratchAssets scratch_{"timer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    GameSetup game_;
    // The room names in the order they were registered, one a line; the first run() writes them to
    // order.txt.
    std::string order_;
    bool loaded_ = false;
};

std::string str(int n) { return std::to_string(n); }

TEST_F(TimerRoomsTest, TheBonusWaitsForItsRoomsGraceThenDropsEverySixtyFrames) {
    // `grace` is the frame in which the first point goes, `start` the points the room begins with.
    const struct {
        const char* room;
        int grace, start;
    } cases[] = {
        {"Zombie", 180, 10},         {"Associations", 540, 10}, {"DriveHerHome", 660, 20},
        {"DriveThemHome", 1360, 20}, {"_7_Differences", 1360, 10}, {"WorldFoods2", 300, 10},
    };
    // A loop of its own, since the first run() below loads whatever has been registered by then.
    for (const auto& c : cases) room(c.room, "car 1000 600\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // For Zombie: 179 frames leave 10 and the 180th makes it 9. Another 60 * 9 - 1 = 539
        // frames reach 719 with 1 left, and frame 720 takes it to 0, where it stays.
        run("start " + std::string(c.room) + "\nexpect timer_controller.scoretimer " + str(c.start) + "\nframes " +
            str(c.grace - 1) + "\nexpect timer_controller.scoretimer " + str(c.start) +
            "\nframe\nexpect timer_controller.scoretimer " + str(c.start - 1) + "\nframes " + str(60 * (c.start - 1) - 1) +
            "\nexpect timer_controller.scoretimer 1\nframe\nexpect timer_controller.scoretimer 0\n"
            "frames 300\nexpect timer_controller.scoretimer 0\n");
    }
}

TEST_F(TimerRoomsTest, EachDropBeepsOnceAndNothingBeepsAfterTheBonusIsSpent) {
    room("Zombie");
    std::string script = "start Zombie\n";
    // The frame number is printed ahead of the events, so each sound line can be matched to the
    // last number read.
    for (int f = 1; f <= 900; ++f) script += "frame\nprint frame\nprint events\n";
    const SimRun r = run(script);
    std::vector<int> beeps;
    int frame = 0;
    for (const std::string& line : r.lines) {
        if (line.starts_with("frame = ")) frame = std::stoi(line.substr(8));
        if (line == "sound snd_timer_beep") beeps.push_back(frame);
    }
    // Ten points, ten beeps: 180 + 9 * 60 = 720. The remaining 180 frames of the script must be
    // silent.
    EXPECT_EQ(beeps, (std::vector<int>{180, 240, 300, 360, 420, 480, 540, 600, 660, 720}));
}

TEST_F(TimerRoomsTest, OnlyASolvePaysTheBonusOnceAndEveryOutcomeFreezesIt) {
    room("Zombie");
    // A solve pays 100 and the 9 points left, 109 in all; the other two outcomes pay nothing. The
    // 100 frames that follow pass 240 and 300, where the bonus would have dropped again, yet it
    // must still read 9.
    const struct {
        int outcome, total, timebonus;
    } cases[] = {{1, 109, 9}, {0, 0, 0}, {4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Frame 200 lies between the first drop (180) and the second (240).
        const SimRun r = run("start Zombie\nframes 200\nset puzzlesuccess " + str(c.outcome) +
                             "\nframe\nexpect totalscore " + str(c.total) + "\nexpect timebonus " + str(c.timebonus) +
                             "\nframes 100\nexpect totalscore " + str(c.total) + "\nexpect timebonus " +
                             str(c.timebonus) + "\nexpect timer_controller.scoretimer 9\nprint texts\n");
        EXPECT_TRUE(r.has("text 270 100 \"TIME BONUS: 9 pts\""));
    }
}

TEST_F(TimerRoomsTest, WaitingOutTheZombiesEarnsCourageInsteadOfTime) {
    room("Zombies");
    room("Zooombieeesss");
    // The outcome set after 719 frames is seen in frame 720, ahead of that frame's drop, so the
    // last point is still paid: 101. One frame later the bonus is 0 and courage pays instead, 100
    // + 15 or 100 + 25. A null `text` means nothing may be drawn at that spot.
    const struct {
        const char* room;
        int solveAfter, total, courage;
        bool achievement;
        const char* text;
    } cases[] = {
        // One point left: the time bonus, and no courage.
        {"Zombies", 719, 101, 0, false, nullptr},
        {"Zombies", 720, 115, 15, true, "text 230 135 \"COURAGE BONUS: 15 pts!\""},
        {"Zooombieeesss", 720, 125, 25, false, "text 230 135 \"COURAGE BONUS: 25 pts!\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + str(c.solveAfter));
        // The 60 frames after the solve show that the total is paid only once.
        const SimRun r = run("start " + std::string(c.room) + "\nframes " + str(c.solveAfter) +
                             "\nset puzzlesuccess 1\nframe\nexpect totalscore " + str(c.total) +
                             "\nexpect couragebonus " + str(c.courage) + "\nexpect exists achievements " +
                             str(c.achievement) + "\nframes 60\nexpect totalscore " + str(c.total) +
                             "\nprint texts\nprint events\nprint ini Achievements ach11\n");
        EXPECT_EQ(r.has("ini Achievements ach11 = \"yes\""), c.achievement);
        EXPECT_EQ(r.has("screen Ach_DancingZombies"), c.achievement);
        EXPECT_EQ(r.has("sound snd_success pitch 2"), c.achievement);
        // Counted by position, not wording, so a courage text with any other number would fail
        // too.
        EXPECT_EQ(r.starting("text 230 135").size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_TRUE(r.has(c.text));
        }
    }
}

TEST_F(TimerRoomsTest, TheCourageTextComesWithTheLastDropAndGoesWithAFailure) {
    room("Zombies");
    const SimRun r = run(
        "start Zombies\nframes 719\nprint texts\nframe\nprint frame\nprint texts\n"
        "set puzzlesuccess 0\nframe\nprint frame\nprint texts\n");
    const std::string courage = "text 230 135 \"COURAGE BONUS: 15 pts!\"";
    std::vector<int> shownIn;
    // The first texts are printed before any frame number, so the count starts at the 719 frames
    // already run.
    int frame = 719;
    for (const std::string& line : r.lines) {
        if (line.starts_with("frame = ")) frame = std::stoi(line.substr(8));
        if (line == courage) shownIn.push_back(frame);
    }
    EXPECT_EQ(shownIn, (std::vector<int>{720}));
}

TEST_F(TimerRoomsTest, MushroomsOvercookDownToADullThirdWhateverTheState) {
    room("Omelette", "mushrooms 400 600 opacity=0.9\n");
    room("OmeletteWithCheese", "mushrooms 400 600 opacity=0.3005\n");
    room("Zombie", "mushrooms 400 600 opacity=0.9\n");
    // Each frame takes 0.001 off, and the limit is tested before the step: 0.3005 goes once to
    // 0.2995 and then stays there, slightly below 0.3. Zombie shows that other rooms leave their
    // mushrooms alone.
    const struct {
        const char* room;
        int state, frames;
        double opacity;
    } cases[] = {
        {"Omelette", 3, 1, 0.899},           {"Omelette", 3, 600, 0.3},
        {"Omelette", 3, 700, 0.3},           {"Omelette", 4, 100, 0.8},
        {"OmeletteWithCheese", 3, 5, 0.2995}, {"Zombie", 3, 100, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + str(c.frames));
        run("start " + std::string(c.room) + "\nset puzzlesuccess " + str(c.state) + "\nframes " + str(c.frames) +
            "\nexpect mushrooms.opacity " + std::to_string(c.opacity) + "\n");
    }
}

TEST_F(TimerRoomsTest, OvercookedMushroomsUnlockOnceWhenTheBonusRunsOutWhilePlaying) {
    room("Omelette", "mushrooms 400 600 opacity=0.9\n");
    // The badge must be absent after 719 frames and present after the 720th. Events are printed on
    // both sides of that frame, so the single screen line is counted over the whole run.
    const SimRun r = run(
        "start Omelette\nframes 719\nexpect exists achievements 0\nprint events\nframe\n"
        "expect exists achievements 1\nexpect puzzlesuccess 3\nframes 100\nexpect count achievements 1\n"
        "print events\nprint ini Achievements ach5\n");
    EXPECT_EQ(r.starting("screen Ach_OvercookedMush").size(), 1u);
    EXPECT_TRUE(r.has("ini Achievements ach5 = \"yes\""));
}

TEST_F(TimerRoomsTest, ABadgeAlreadyInTheOmeletteRoomHoldsTheUnlockBack) {
    room("Omelette", "mushrooms 400 600 opacity=0.9\nachievements 706 97\n");
    // 800 frames go past 720, where the same room without a badge unlocks; the count of 1 is the
    // badge the room began with.
    const SimRun r = run("start Omelette\nframes 800\nexpect count achievements 1\nprint events\n");
    EXPECT_FALSE(r.has("screen Ach_OvercookedMush"));
}

TEST_F(TimerRoomsTest, DrivingHomeLateRevealsTheBadgeThatRidesWithTheCar) {
    room("DriveHerHome", "car 1000 600\nachievements 1297 -87 opacity=0\n");
    // Twenty points: the first drops at 660, the last 19 drops later.
    const SimRun r = run(
        "start DriveHerHome\nframe\nexpect timer_controller.timerfollowsplayer 1\nprint texts\n"
        "frames 1798\nexpect achievements.opacity 0\nframe\nexpect achievements.opacity 1\n"
        "expect count achievements 1\nexpect puzzlesuccess 3\nframes 60\nexpect achievements.opacity 1\n"
        "print events\nprint ini Achievements ach7\n");
    EXPECT_TRUE(r.has("text 860 100 \"TIME BONUS: 20 pts\""));
    EXPECT_EQ(r.starting("screen Ach_BackHomeLate").size(), 1u);
    EXPECT_TRUE(r.has("ini Achievements ach7 = \"yes\""));
}

// The reset button is never seen in a timed room, not even in its first
// frame, and stays where it is in a room without a timer.
TEST(TimedRooms, NeverShowTheResetButton) {
    const GameSetup& game = testing::shippedGame();
    const SpriteId reset = game.assets.sprite("spr_reset");
    for (const auto& [room, shown] : {std::pair{"Slide", false}, {"Purple", false}, {"Cool", true}}) {
        HeadlessGame g(game, fs::temp_directory_path());
        g.world().enterRoom(room);
        // Checked before any frame has run, so the button must already be moved away on entering
        // the room, not by the first frame's step.
        EXPECT_EQ(g.world().find("reset")->y == -1000, !shown) << room << ": before the first frame";
        g.world().frame({});
        const DrawList& list = g.world().drawList();
        bool drawn = false;
        // The kind is tested first because an item's index is looked up among the sprites only
        // when the item is one.
        for (const auto& item : list.items())
            if (item.kind == DrawList::Kind::Sprite && list.spriteAt(item.index).sprite == reset) drawn = true;
        EXPECT_EQ(drawn, shown) << room;
    }
}

}  // namespace
}  // namespace tr
