// Room data is checked on load, and every room the game ships passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/game.h"
#include "platform/room_data.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

class RoomDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_FALSE(game().load(TR_ASSETS).has_value()); }
    static GameSetup& game() {
        static GameSetup g;
        return g;
    }
    std::string errorOf(const std::string& text) {
        const fs::path file = fs::temp_directory_path() / "tr-room-test.room";
        std::ofstream(file) << text;
        auto r = loadRoom(file, game().assets, [](std::string_view k) { return game().kinds.find(k) >= 0; });
        fs::remove(file);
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
        {"size 800\n", "1: expected size WIDTH HEIGHT"},
        {"background #12345\n", "1: expected background #RRGGBB"},
        {"button_blue 1 2 \"open\n", "1: unterminated quote"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST_F(RoomDataTest, EveryShippedRoomLoadsAndHoldsWhatItsControllerDrives) {
    const auto& g = game();
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(g.assets.roomsDir()))
        if (entry.path().extension() == ".room") files.insert(entry.path().stem().string());
    for (const std::string& name : g.order) EXPECT_TRUE(files.count(name)) << "room in the order without a file: " << name;
    for (const std::string& name : files) {
        auto r = loadRoom(g.assets.roomsDir() / (name + ".room"), g.assets,
                          [&](std::string_view k) { return g.kinds.find(k) >= 0; });
        ASSERT_TRUE(std::holds_alternative<RoomData>(r)) << std::get<AssetError>(r).message;
        std::multiset<std::string> kinds;
        for (const Placement& p : std::get<RoomData>(r).placements) kinds.insert(p.kind);
        if (!kinds.count("global_controller")) continue;
        EXPECT_EQ(kinds.count("global_controller"), 1u) << name;
        for (const char* needed : {"success", "failure", "star", "reset", "home"})
            EXPECT_EQ(kinds.count(needed), 1u) << name << " needs exactly one " << needed;
    }
}

TEST_F(RoomDataTest, TheRoomOrderRefusesARoomListedTwice) {
    const fs::path file = fs::temp_directory_path() / "tr-order-test.txt";
    std::ofstream(file) << "rm_init\nTap\nTap\n";
    auto r = loadRoomOrder(file);
    fs::remove(file);
    ASSERT_TRUE(std::holds_alternative<AssetError>(r));
    EXPECT_NE(std::get<AssetError>(r).message.find(":3: room listed twice: Tap"), std::string::npos);
}

}  // namespace
}  // namespace tr
