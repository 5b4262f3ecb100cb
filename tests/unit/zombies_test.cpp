// The zombie rooms' reports, which a script's own expect cannot see: the
// analytics events of each room, the achievement's screen view and the texts
// of the failed rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_runner.h"

namespace tr {
namespace {

using testing::runSim;
using testing::shippedGame;
using testing::SimRun;

std::vector<std::string> analytics(const SimRun& r) {
    std::vector<std::string> out = r.starting("event ");
    for (const std::string& s : r.starting("screen ")) out.push_back(s);
    return out;
}

TEST(ZombiesTest, EachRoomReportsItsOwnEscapeAndCapture) {
    // Escapes run the room's solution path; captures leave the button standing.
    const std::string escape = "drag @button_red 450 600 8\ndrag @button_red 700 1000 8\ndrag @button_red 580 1215 6\n";
    const struct {
        std::string room, play;
        int outcome;
        std::vector<std::string> reported;
        std::string text;  // drawn in the decided frame, or empty
    } cases[] = {
        {"Zombie", "drag @button_red 400 1215 14\n", 1, {}, ""},
        {"Zombie", "until puzzlesuccess 0 2000\n", 0, {}, "Bummer..."},
        {"Zombies", escape, 1, {"event zombies win"}, ""},
        {"Zombies", "until puzzlesuccess 0 2000\n", 0, {"event zombies fail"}, ""},
        {"Zooombieeesss",
         "drag @button_red 450 500 6\ndrag @button_red 300 1000 12\ndrag @button_red 260 1100 3\n"
         "drag @button_red 260 1215 3\n",
         1, {"event Zooombieeesss win"}, ""},
        // Its zombies wait out of reach: the button is taken to them.
        {"Zooombieeesss", "drag @button_red 400 400 8\nuntil puzzlesuccess 0 2000\n", 0,
         {"event Zooombieeesss fail", "screen Ach_DidntSeeThese4"}, "Told you to be careful!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room + " " + std::to_string(c.outcome));
        const SimRun r = runSim(shippedGame(), "start " + c.room + "\nframe\n" + c.play + "print puzzlesuccess\n" +
                                                   "print texts\nprint events\n");
        ASSERT_EQ(r.status, sim::kPassed) << r.errors;
        EXPECT_TRUE(r.has("puzzlesuccess = " + std::to_string(c.outcome)));
        EXPECT_EQ(analytics(r), c.reported);
        if (!c.text.empty()) {
            bool drawn = false;
            for (const std::string& t : r.starting("text ")) drawn |= t.ends_with("\"" + c.text + "\"");
            EXPECT_TRUE(drawn) << c.text;
        }
    }
}

}  // namespace
}  // namespace tr
