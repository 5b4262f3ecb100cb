// A save that fails, or a damaged save kept aside, is told to the player once
// a launch: on a card over the room, which closes with a tap and keeps that
// tap from the room, and on standard error.
#include "platform/notice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::runSim;
using testing::shippedGame;

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class SaveNotice : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tr-notice-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The run's output and what the game said (the simulator's standard error).
    std::pair<testing::SimRun, std::string> run(const std::string& script, const fs::path& saveDir) {
        testing::SimRun r = runSim(shippedGame(), "savedir " + saveDir.string() + "\n" + script);
        return {r, r.errors};
    }
    fs::path dir_;
};

// A save folder below a file: no write can go there (whoever runs the test,
// root included). Every room entered and every failure tries to write; the
// card and the line on standard error come once.
TEST_F(SaveNotice, ASaveThatCannotBeWrittenIsToldOnce) {
    std::ofstream(dir_ / "file") << "";
    const fs::path saveDir = dir_ / "file" / "save";
    const auto [r, err] = run("start Tap\nframe\nprint texts\nprint puzzlesuccess\n"
                              "tap 400 230\nprint texts\nprint puzzlesuccess\n"
                              "tap @button_blue+138,0\nframes 30\nprint texts\n", saveDir);
    ASSERT_EQ(r.status, sim::kPassed) << r.errors;
    EXPECT_EQ(r.starting("text 168 182 ").size(), 1u);
    EXPECT_TRUE(r.has("text 168 182 \"Progress can't be saved\"")) << ::testing::PrintToString(r.lines);
    EXPECT_TRUE(r.has("text 168 226 \"The save folder can't be written\""));
    EXPECT_EQ(occurrences(err, "trickrooms: progress can't be saved: cannot write " + (saveDir / "user.ini").string()), 1)
        << err;
    // The tap on the card closed it and did not fail the room under it.
    const auto success = r.starting("puzzlesuccess = ");
    ASSERT_EQ(success.size(), 2u);
    EXPECT_EQ(success[0], success[1]);
}

// A save the reader cannot take (UTF-16 without its byte order mark) is kept
// aside at the first write: the card says so, standard error says where.
TEST_F(SaveNotice, ADamagedSaveSetAsideIsToldWithWhereItIs) {
    std::ofstream(dir_ / "user.ini", std::ios::binary) << "[\0A\0]\0\n\0a\0c\0h\0""1\0=\0y\0e\0s\0\n\0"s;
    const auto [r, err] = run("start Tap\nframe\nprint texts\n", dir_);
    ASSERT_EQ(r.status, sim::kPassed) << r.errors;
    EXPECT_TRUE(r.has("text 168 182 \"A damaged save was set aside\"")) << ::testing::PrintToString(r.lines);
    EXPECT_TRUE(r.has("text 168 226 \"Kept as user.ini.unreadable-1\""));
    EXPECT_EQ(occurrences(err, "trickrooms: a damaged save was set aside: " + (dir_ / "user.ini").string() +
                                   " is kept as " + (dir_ / "user.ini.unreadable-1").string()),
              1)
        << err;
    EXPECT_TRUE(fs::exists(dir_ / "user.ini.unreadable-1"));
}

TEST(SaveTroubleWords, SayWhyInPlainWords) {
    const struct {
        SaveTrouble t;
        const char* title;
        const char* detail;
    } cases[] = {
        {{SaveTrouble::Kind::NotSaved, "/s/user.ini", {}, ENOSPC}, "Progress can't be saved", "The disk is full"},
        {{SaveTrouble::Kind::NotSaved, "/s/user.ini", {}, EROFS}, "Progress can't be saved", "The save folder is read-only"},
        {{SaveTrouble::Kind::NotSaved, "/s/user.ini", {}, EACCES}, "Progress can't be saved", "The save folder is read-only"},
        {{SaveTrouble::Kind::NotSaved, "/s/user.ini", {}, 0, true}, "Progress can't be saved in this browser",
         "Its storage is full or blocked"},
        {{SaveTrouble::Kind::SetAside, "/s/user.ini", "/s/user.ini.unreadable-2"}, "A damaged save was set aside",
         "Kept as user.ini.unreadable-2"},
    };
    for (const auto& c : cases) {
        const SaveTroubleWords w = describe(c.t);
        EXPECT_EQ(w.title, c.title);
        EXPECT_EQ(w.detail, c.detail);
    }
    EXPECT_EQ(describe(cases[0].t).log, "progress can't be saved: cannot write /s/user.ini (No space left on device)");
}

}  // namespace
}  // namespace tr
