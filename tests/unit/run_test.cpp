// The whole run as the room files make it: the best total a player can reach
// is the 5000 the results screen promises, and no room of the order is a dead
// end. Every value is read from the rooms or measured by playing them, so a
// room joining the run, or a clock added or taken away, is checked at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/room_data.h"
#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using testing::runSim;
using testing::shippedGame;

const fs::path kSolutions = fs::path(TR_SOURCE_DIR) / "tests/rooms/solutions";

bool holds(const GameSetup& game, const std::string& room, const std::string& kind) {
    auto data = loadRoom(game.assets.roomsDir() / (room + ".room"), game.assets, game.kinds);
    const auto* r = std::get_if<RoomData>(&data);
    return r && std::any_of(r->placements.begin(), r->placements.end(),
                            [&](const Placement& p) { return p.kind == kind; });
}

// The rooms of the order that are puzzles: they hold a controller and are
// neither the final challenge's intro nor its match nor the results.
std::vector<std::string> puzzleRooms(const GameSetup& game) {
    std::vector<std::string> rooms;
    for (const std::string& room : game.order)
        if (holds(game, room, "global_controller") && room != "Excellent" && room != "FinalChallenge" &&
            room != "Results")
            rooms.push_back(room);
    return rooms;
}

// The last number a script printed ("NAME = VALUE").
int printed(const GameSetup& game, const std::string& script) {
    const testing::SimRun r = runSim(game, script);
    EXPECT_EQ(r.status, sim::kPassed) << script << r.errors;
    if (r.lines.empty()) return -1;
    const std::string& last = r.lines.back();
    return std::stoi(last.substr(last.find('=') + 1));
}

TEST(RunMaximum, TheBestRunTotalsExactlyFiveThousand) {
    const GameSetup& game = shippedGame();
    // What a solved room pays, measured in a room without a clock.
    const int solved = printed(game, "start Cool\nframe\nset puzzlesuccess 1\nframe\nprint totalscore\n");
    EXPECT_EQ(solved, 100);

    std::ostringstream sum;
    int total = 0;
    for (const std::string& room : puzzleRooms(game)) {
        int best = solved;
        if (holds(game, room, "timer_controller")) {
            // The clock's own start value, and what solving with it run out
            // pays (the courage bonus where there is one): the better counts.
            const int bonus = printed(game, "start " + room + "\nprint timer_controller.scoretimer\n");
            const int late = printed(game, "start " + room +
                                               "\nframe\nset timer_controller.scoretimer 0\nset puzzlesuccess 1\nframe\n"
                                               "print couragebonus\n");
            best += std::max(bonus, late);
        }
        sum << room << " " << best << "\n";
        total += best;
    }
    // The secret level pays its bonus when it ends, at 200 spiders' worth.
    const int secret = printed(game,
                               "start ElebirdVsSpidarms\nuntil elephant.letthegamebegin 1 200\nset secretbonus 200\n"
                               "frames 2\nprint totalscore\n");
    EXPECT_EQ(secret, 200);
    // The final match won 3 to 0: each round won pays its points, the match
    // itself what a solved room does.
    const int round = printed(game,
                              "seed 3\nstart FinalChallenge\nframes 61\nset ttt13 1\nset ttt14 1\ntap @ttt_15\n"
                              "print totalscore\n");
    EXPECT_EQ(round, 10);
    total += secret + 3 * round + solved;
    EXPECT_EQ(total, 5000) << sum.str() << "secret " << secret << "\nfinal " << 3 * round + solved;
}

TEST(RunDeadEnds, EveryPuzzleRoomOfTheOrderHasAScriptThatSolvesIt) {
    const GameSetup& game = shippedGame();
    std::vector<std::string> rooms = puzzleRooms(game);
    rooms.push_back("FinalChallenge");
    rooms.push_back("ElebirdVsSpidarms");  // reached from RGB by name
    for (const std::string& room : rooms)
        EXPECT_TRUE(fs::is_regular_file(kSolutions / (room + ".sim"))) << room << " has no solution script";
}

TEST(RunDeadEnds, TheSecretLevelRejoinsTheRunWhereItLeftIt) {
    const GameSetup& game = shippedGame();
    const auto rgb = std::find(game.order.begin(), game.order.end(), "RGB");
    ASSERT_NE(rgb, game.order.end());
    ASSERT_NE(rgb + 1, game.order.end());
    // The level returns to ManualRewind; until that room is built, to the
    // room after RGB. Either way the detour leaves no room of the run out.
    if (fs::is_regular_file(game.assets.roomsDir() / "ManualRewind.room")) {
        EXPECT_EQ(*(rgb + 1), "ManualRewind");
    }
    const int reached = printed(game,
                                "start ElebirdVsSpidarms\nuntil elephant.letthegamebegin 1 200\nset secretbonus 200\n"
                                "until room " + *(rgb + 1) + " 300\nprint totalscore\n");
    EXPECT_EQ(reached, 200);
}

TEST(RunDeadEnds, TheFinalChallengeAndTheResultsCloseTheOrder) {
    const GameSetup& game = shippedGame();
    ASSERT_GE(game.order.size(), 3u);
    const std::vector<std::string> tail(game.order.end() - 3, game.order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Excellent", "FinalChallenge", "Results"}));
    EXPECT_EQ(game.order[0], "rm_init");
    EXPECT_EQ(game.order[1], "rm_menu");
    EXPECT_EQ(game.order[2], "Tap");
}

// The menu's music over the first rooms of the order: the script checks the
// volume; the sound itself is checked here, from what the game asked for.
TEST(RunMusic, StepsDownOverTheFirstRoomsStopsAndStartsAgainOnTheMenu) {
    std::ifstream in(fs::path(TR_SOURCE_DIR) / "tests/rooms/run/whole/music.sim");
    std::stringstream script;
    script << in.rdbuf();
    const testing::SimRun r = runSim(shippedGame(), script.str());
    ASSERT_EQ(r.status, sim::kPassed) << r.errors;
    std::vector<std::string> gains;
    for (const std::string& line : r.starting("gain snd_music ")) gains.push_back(line.substr(15));
    EXPECT_EQ(gains, (std::vector<std::string>{"0.5", "0.3", "0.25", "0.2", "0.15", "0.1", "0.05", "0", "0.5"}));
    const auto stopped = std::find(r.lines.begin(), r.lines.end(), "stop snd_music");
    const auto zero = std::find(r.lines.begin(), r.lines.end(), "gain snd_music 0");
    EXPECT_TRUE(zero != r.lines.end() && stopped == zero + 1) << "the sixth room stops the music as it turns it to 0";
    const auto menu = std::find(r.lines.rbegin(), r.lines.rend(), "goto rm_menu");
    ASSERT_NE(menu, r.lines.rend());
    EXPECT_TRUE(std::find(r.lines.rbegin(), menu, "loop snd_music gain 0.5") != menu)
        << "back on the menu the music starts again";
}

}  // namespace
}  // namespace tr
