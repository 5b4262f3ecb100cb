// Room data is checked on load, and every room the game ships passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/game.h"
#include "game/room_check.h"
#include "platform/room_data.h"
#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

// Feeds small room texts, rule tables and order files to the loaders and checkers, and compares
// the messages that come back with the expected wording. The fixture turns one room text into one
// error string, with an empty string meaning that the text loaded. The shipped game supplies the
// sprites and entity kinds the texts refer to, so a case such as button_blue depends on that
// game's data. The later tests use the checkers on whole sets of rooms: the shipped ones, which
// must give no problems, and a scratch folder of spoilt ones.
class RoomDataTest : public ::testing::Test {
protected:
    static const GameSetup& game() { return testing::shippedGame(); }
    std::string errorOf(const std::string& text) {
        const fs::path file = fs::temp_directory_path() / "tr-room-test.room";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadRoom opens it.
        std::ofstream(file) << text;
        auto r = loadRoom(file, game().assets, game().kinds);
        fs::remove(file);
        // Cuts everything up to the first colon, which drops the file path and keeps the line
        // number: "PATH:3: unknown entity kind" becomes "3: unknown entity kind". With no colon,
        // find gives npos, npos + 1 wraps to 0, and the whole message is kept.
        if (auto* e = std::get_if<AssetError>(&r)) return e->message.substr(e->message.find(':') + 1);
        return "";
    }
};

TEST_F(RoomDataTest, BadLinesAreReportedWithTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"button_blue 1 2\n", ""},
        {"# a comment\n\nbutton_blu 1 2\n", "3: unknown entity kind: button_blu"},
        {"button_blue 1\n", "1: expected button_blue X Y"},
        {"button_blue one 2\n", "1: bad position: one 2"},
        {"button_blue 1 2 wobble=3\n", "1: unknown key: wobble"},
        {"button_blue 1 2 scale=2 scale=3\n", "1: key given twice: scale"},
        {"button_blue 1 2 opacity=1.5\n", "1: opacity must lie from 0 to 1"},
        {"button_blue 1 2 sprite=spr_nothing\n", "1: unknown sprite: spr_nothing"},
        {"button_blue 1 2 depth=deep\n", "1: bad number for depth: deep"},
        {"button_blue nan 2\n", "1: bad position: nan 2"},
        {"button_blue 1 2 frame=inf\n", "1: bad number for frame: inf"},
        {"button_blue 1 2 scale=1e999\n", "1: bad number for scale: 1e999"},
        {"speed nan\n", "1: expected speed FRAMES"},
        {"size 800\n", "1: expected size WIDTH HEIGHT"},
        {"background #12345\n", "1: expected background #RRGGBB"},
        {"button_blue 1 2 \"open\n", "1: unterminated quote"},
        // A placement may set the kind's own variables, by their names and types.
        {"button_pink 1 2 mouseclicked=1 opacitycounter=5\n", ""},
        {"button_pink 1 2 mouseclicked=yes\n", "1: wrong kind of value for mouseclicked: yes"},
        {"button_pink 1 2 mouseclicked=1e10\n", "1: wrong kind of value for mouseclicked: 1e10"},
        {"button_pink 1 2 mouseclicked=0.5\n", "1: wrong kind of value for mouseclicked: 0.5"},
        {"button_pink 1 2 clicked=1\n", "1: unknown key: clicked"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST_F(RoomDataTest, EveryShippedRoomLoadsAndHoldsWhatItsControllerDrives) {
    // Comparing with an empty vector, instead of asking whether it is empty, makes a failure print
    // the problems found.
    EXPECT_EQ(checkRooms(game().assets, game().kinds, game().order), std::vector<std::string>{});
    // Every table keyed by room, and every rule's room, names a shipped room.
    EXPECT_EQ(checkRoomKeys(game().assets, game().kinds), std::vector<std::string>{});
}

// Gives extend a function of a rule's signature. It has no work to do, since the test using it
// checks names and runs no frame.
void noRule(World&, Entity&) {}

// A misspelt key in a table keyed by room, or a misspelt room of a rule,
// stops the game before its first frame with the table and the key named.
TEST(RoomKeys, AMisspeltRoomStopsTheStartNamingTableAndKey) {
    // Being static, the table can be used by the lambda below without a capture; a lambda with a
    // capture could not convert to the plain function pointer in spoil.
    static constexpr RoomName kTable[] = {"Tap", "Tpa"};
    const struct {
        void (*spoil)(KindTable&);
        const char* message;
    } cases[] = {
        {[](KindTable&) {}, ""},
        {[](KindTable& t) { t.roomKeys("the test's table", kTable); },
         "the test's table names room \"Tpa\", which has no room file"},
        {[](KindTable& t) { t.extend("button_blue").in({"Cooll"}, Slot::Step, noRule); },
         "the rules of entity kind button_blue names room \"Cooll\", which has no room file"},
    };
    for (const auto& c : cases) {
        // A fresh setup for each case keeps one case's misspelling out of the next. The kinds are
        // registered before spoil runs, because one case extends button_blue.
        GameSetup game;
        registerKinds(game.kinds);
        c.spoil(game.kinds);
        // Loading succeeds even with a misspelt room; the name is reported by the separate
        // checkRoomNames call that follows.
        ASSERT_FALSE(game.load(TR_ASSETS).has_value());
        const auto problem = game.checkRoomNames();
        EXPECT_EQ(problem ? problem->message : "", c.message);
    }
}

TEST_F(RoomDataTest, TheCheckerNamesEveryBadRoom) {
    testing::ScratchAssets scratch("room-check");
    const fs::path& root = scratch.root();
    // Holds exactly one of each entity a controlled room needs, so appending a single line, as
    // TwoHomes does, puts one count at 2 and leaves the others right.
    const std::string controlled = "global_controller 0 0\nsuccess 0 0\nfailure 0 0\nstar 0 0\nreset 0 0\nhome 0 0\n";
    const std::vector<std::pair<std::string, std::string>> rooms = {
        {"Good", controlled},
        {"Plain", "button_blue 1 2\n"},
        {"Unknown", "button_blue 1 2\nwidget 3 4\n"},
        {"NoStar", "global_controller 0 0\nsuccess 0 0\nfailure 0 0\nreset 0 0\nhome 0 0\n"},
        {"TwoHomes", controlled + "home 1 1\n"},
        {"TwoControllers", controlled + "global_controller 0 0\n"},
        {"good", controlled},
    };
    // Good and good must end up as two files for the case message below, so this needs a file
    // system that tells upper from lower case.
    for (const auto& [name, text] : rooms) std::ofstream(root / "rooms" / (name + ".room")) << text;
    AssetTables assets;
    ASSERT_FALSE(assets.load(root).has_value());
    // The order lists just three names, yet problems are expected from rooms outside it, such as
    // NoStar: the check covers the files in the folder as well as the order.
    std::vector<std::string> problems = checkRooms(assets, game().kinds, {"Good", "Plain", "Missing"});
    const std::string prefix = (root / "rooms").generic_string() + "/";
    // rfind with position 0 matches at the start only, so a message without the folder prefix
    // stays as it is.
    for (std::string& p : problems)
        if (p.rfind(prefix, 0) == 0) p.erase(0, prefix.size());
    // Sorting frees the comparison from the order of reporting. Capitals sort before small
    // letters, which puts good.room after Unknown.room.
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "NoStar.room: has 0 star; a room with a global_controller needs exactly one",
                            "TwoControllers.room: has 2 global_controller; a room with a global_controller needs "
                            "exactly one",
                            "TwoHomes.room: has 2 home; a room with a global_controller needs exactly one",
                            "Unknown.room:2: unknown entity kind: widget",
                            "good.room: differs from Good.room only in case",
                            "order.txt: names Missing, which has no room file",
                        }));
}

TEST_F(RoomDataTest, TheRoomOrderRefusesARoomListedTwice) {
    const fs::path file = fs::temp_directory_path() / "tr-order-test.txt";
    std::ofstream(file) << "rm_init\nTap\nTap\n";
    auto r = loadRoomOrder(file);
    fs::remove(file);
    ASSERT_TRUE(std::holds_alternative<AssetError>(r));
    // Searches for a part of the message, since the path of the temporary file comes before it.
    // The line reported is 3, the second Tap, not the first.
    EXPECT_NE(std::get<AssetError>(r).message.find(":3: room listed twice: Tap"), std::string::npos);
}

}  // namespace
}  // namespace tr
