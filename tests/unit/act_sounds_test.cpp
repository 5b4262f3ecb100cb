// Every decisive act is heard: a room solved by its solution script plays
// the sound of what the player did, beside the success jingle; a room lost
// plays none of them.
#include <gtest/gtest.h>

#include <string>

#include "platform/data_lines.h"
#include "sim_runner.h"

namespace tr {
namespace {

std::string solution(const std::string& room) {
    const auto text = readWholeFile(TR_SOURCE_DIR "/tests/rooms/solutions/" + room + ".sim");
    EXPECT_TRUE(text.has_value()) << room;
    return text.value_or("");
}

bool played(const testing::SimRun& run, const std::string& sound) {
    for (const std::string& line : run.starting("sound " + sound))
        if (line == "sound " + sound || line.starts_with("sound " + sound + " ")) return true;
    return false;
}

TEST(ActSounds, EachSolvedRoomSoundsItsAct) {
    const struct {
        const char* room;
        const char* sound;
    } cases[] = {
        {"Tap", "snd_pop"},           {"Cool", "snd_cool"},         {"ManualRewind", "snd_rewind"},
        {"TapeRepair", "snd_tape"},   {"NoRecording", "snd_tab_break"}, {"MatchThree", "snd_match"},
        {"WrapAndGive", "snd_wrap"},  {"Square", "snd_settle"},     {"HiddenObject", "snd_found"},
        {"Hamburger", "snd_snap"},    {"BuildARobot", "snd_snap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const testing::SimRun run = testing::runSim(testing::shippedGame(), solution(c.room) + "\nprint events\n");
        EXPECT_EQ(run.status, sim::kPassed) << run.errors;
        EXPECT_TRUE(played(run, c.sound));
    }
}

TEST(ActSounds, ALostRoomSoundsNoAct) {
    const testing::SimRun run =
        testing::runSim(testing::shippedGame(), "start Tap\nframe\ntap @button_blue+138,0\nframes 30\nprint events\n");
    EXPECT_FALSE(run.starting("sound snd_failure").empty());
    EXPECT_FALSE(played(run, "snd_pop"));
}

}  // namespace
}  // namespace tr
