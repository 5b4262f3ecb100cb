// RGB's order table and ProperAngle's zone borders, as tables of cases played
// in the shipped rooms: each case is a short script of taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim_runner.h"

namespace tr {
namespace {

using testing::runSim;
using testing::shippedGame;

struct OrderCase {
    std::vector<std::string> taps;
    int outcome;  // puzzlesuccess after the last tap
    int ordr;
};

// Red, green, blue solves; a green between green and blue is forgiven; every
// other first or next tap fails; after the outcome no tap changes anything.
TEST(RgbOrder, EveryTapSequenceEndsAsTheTableSays) {
    const OrderCase cases[] = {
        {{"red", "green", "blue"}, 1, 3},
        {{"red", "green", "green", "blue"}, 1, 3},
        {{"red", "red"}, 0, 1},
        {{"red", "green", "red"}, 0, 2},
        {{"green"}, 0, 0},
        {{"blue"}, 0, 1},
        {{"red", "blue"}, 0, 2},
        {{"pink"}, 0, 0},
        {{"red", "green", "pink"}, 0, 2},
        {{"red", "green", "blue", "red", "green"}, 1, 3},
        {{"red", "red", "green", "blue"}, 0, 1},
    };
    for (const OrderCase& c : cases) {
        std::string script = "start RGB\nframe\n";
        std::string name;
        for (const std::string& t : c.taps) script += "tap @button_" + t + "\n", name += t + " ";
        script += "expect puzzlesuccess " + std::to_string(c.outcome) + "\n";
        script += "expect ordr " + std::to_string(c.ordr) + "\n";
        const auto r = runSim(shippedGame(), script);
        EXPECT_EQ(r.status, sim::kPassed) << name << r.errors;
    }
}

struct ReleaseCase {
    double x, y;
    int outcome;
    const char* event;  // the analytics line, or "" for none
};

// Only a lift strictly inside x > 475, 640 < y < 940 is right; one exactly on
// the border decides nothing.
TEST(ProperAngleZone, ALiftIsJudgedByItsPlaceAndTheBorderDecidesNothing) {
    const ReleaseCase cases[] = {
        {476, 800, 1, "event properanglewin win"}, {799, 641, 1, "event properanglewin win"},
        {475, 800, 3, ""},                         {600, 640, 3, ""},
        {600, 940, 3, ""},                         {475, 640, 3, ""},
        {474, 800, 0, "event properanglefail fail"}, {600, 639, 0, "event properanglefail fail"},
        {600, 941, 0, "event properanglefail fail"}, {300, 300, 0, "event properanglefail fail"},
    };
    for (const ReleaseCase& c : cases) {
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        const auto r = runSim(shippedGame(), "start ProperAngle\nframe\ntap " + at + "\nexpect puzzlesuccess " +
                                                 std::to_string(c.outcome) + "\nprint events\n");
        EXPECT_EQ(r.status, sim::kPassed) << at << r.errors;
        const auto events = r.starting("event ");
        if (*c.event) EXPECT_EQ(events, std::vector<std::string>{c.event}) << at;
        else EXPECT_TRUE(events.empty()) << at;
    }
}

// The shipped game returns from the secret level to ManualRewind (its
// scripts show it); a game without that room goes on to the room after RGB.
TEST(SecretLevelExit, WithoutManualRewindGoesOnAfterRgb) {
    namespace fs = std::filesystem;
    testing::ScratchAssets scratch("rgb-exit");
    scratch.copyShippedRooms();
    const fs::path& root = scratch.root();
    fs::remove(root / "rooms" / "ManualRewind.room");
    std::string afterRgb;
    {
        std::ifstream in(root / "rooms" / "order.txt");
        std::string order, line, previous;
        while (std::getline(in, line)) {
            if (line == "ManualRewind") continue;
            if (previous == "RGB") afterRgb = line;
            if (!line.empty() && line[0] != '#') previous = line;
            order += line + "\n";
        }
        std::ofstream(root / "rooms" / "order.txt") << order;
    }
    GameSetup game;
    ASSERT_FALSE(game.load(root).has_value());
    ASSERT_FALSE(afterRgb.empty());
    const auto r = runSim(game, "start ElebirdVsSpidarms\nset secretbonus 200\nuntil room " + afterRgb + " 200\n");
    EXPECT_EQ(r.status, sim::kPassed) << r.errors;
}

}  // namespace
}  // namespace tr
