// What the room scripts' own `expect` cannot see in the finding, too hot,
// omelette and cassette rooms: the hint texts, how often a sound plays, and
// the screen views and save-file flags of their achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim_runner.h"

namespace tr {
namespace {

using testing::runSim;
using testing::shippedGame;
using testing::SimRun;

// The status check does not stop the test, as a fatal assertion cannot be used in a function that
// returns a value. A failed script is reported with its text and its lines still go back to the
// caller.
SimRun play(const std::string& script) {
    SimRun r = runSim(shippedGame(), script);
    EXPECT_EQ(r.status, sim::kPassed) << script << r.errors;
    return r;
}

// Compares whole lines, so a sound logged with a pitch or gain added does not count as the plain
// one.
long count(const SimRun& r, const std::string& line) { return std::count(r.lines.begin(), r.lines.end(), line); }

TEST(FindingRoomsTest, HintsShowWhileTheirConditionHolds) {
    const std::string omelette = "text 300 550 \"Ah! Fine cuisine!\"";
    // The texts are printed twice, after the first frame and 30 frames after the release. The
    // count covers both lists together, so a hint that stayed up would give 2.
    SimRun r = play("start Omelette\nframe\nprint texts\ndown 400 300\nframe\nup\nframe\nframes 30\nprint texts\n");
    EXPECT_EQ(count(r, omelette), 1) << "shown before the first hold, and never again after it";

    const std::string advice = "text 78 975 \"Friendly advice: careful on the next challenge!\"";
    r = play("start HiddenObject3\nframe\nprint texts\ntap @basketball\nprint texts\n");
    EXPECT_EQ(count(r, advice), 1) << "shown while playing, gone with the solve";
}

TEST(FindingRoomsTest, EachSoundPlaysOncePerEvent) {
    // Each script repeats or prolongs its trigger: the egg goes from 205 to 400 and back, the
    // flame rests for 20 more frames, the same spot is tapped twice. A sound tied to the state and
    // not to the change would be counted more than once.
    const struct {
        const char* what;
        const char* script;
        const char* sound;
        long times;
    } cases[] = {
        {"the egg crosses the crack spot twice", "start Omelette\nframe\ndrag 205 475 400 475 4\ndrag 400 475 205 475 4\n",
         "sound snd_egg_crack", 1},
        {"the snowman stays delighted", "start TooHot\nframe\ndrag @flame 640 1150\nframes 20\n", "sound snd_happy", 1},
        {"a found difference tapped again", "start _5_Differences\nframe\ntap @achievement_done#2\ntap @achievement_done#2\n",
         "sound snd_candy_fire", 1},
        {"a scored ball cannot be scored again",
         "start Associations\nframe\ndrag @basketballa 380 540\ndrag @basketballa 380 1010\ndrag @basketballa 600 1010\n"
         "drag @basketballa 300 300\n",
         "sound snd_sports_crowd", 1},
    };
    // The event print is added here, after the whole script, so the count takes in every repeat.
    for (const auto& c : cases) {
        SimRun r = play(std::string(c.script) + "print events\n");
        EXPECT_EQ(count(r, c.sound), c.times) << c.what;
    }
}

TEST(FindingRoomsTest, AchievementsAndScreenViews) {
    // Tape and fork both in reach: the unlock runs twice in the one tap.
    SimRun r = play("start ManualRewind\nframe\nset tape.x 400\nset tape.y 500\nset fork.x 460\nset fork.y 500\n"
                    "tap 150 350\nprint events\nprint ini Achievements ach10\n");
    // Both unlocks log the view, hence 2, while the save file just holds the same "yes".
    EXPECT_EQ(count(r, "screen Ach_BornAfter90"), 2);
    EXPECT_TRUE(r.has("ini Achievements ach10 = \"yes\""));

    r = play("start HiddenObject\nframe\ndrag @reveal 790 550 10\ndrag 790 550 400 550 10\ndrag 400 550 780 550 10\n"
             "print events\nprint ini Achievements ach2\n");
    // The drag goes out to 400 and back to 780, yet the view may be logged only once.
    EXPECT_EQ(count(r, "screen Ach_NarrowView"), 1);
    EXPECT_TRUE(r.has("ini Achievements ach2 = \"yes\""));

    r = play("start HiddenObject3\nframe\ntap @basketball\nprint events\n");
    EXPECT_TRUE(r.has("screen HiddenObject3"));
    // The same tap in the neighbouring room must not log this view, which shows that it belongs to
    // HiddenObject3 alone.
    r = play("start HiddenObject2\nframe\ntap @basketball\nprint events\n");
    EXPECT_FALSE(r.has("screen HiddenObject3"));
}

}  // namespace
}  // namespace tr
