// Practice and the comfort settings: their sections of the save file, the
// rooms practice offers, and the volumes laid over the rules' gains.
#include "run/comfort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/headless_game.h"
#include "platform/headless.h"
#include "platform/ini.h"
#include "run/save_file.h"

namespace fs = std::filesystem;
using namespace tr;

namespace {

class ComfortSaveTest : public ::testing::Test {
protected:
    ComfortSaveTest() {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("tr_comfort_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ComfortSaveTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void store(std::string_view section, std::string_view key, std::string_view value) {
        IniFile ini = IniFile::update(saveFilePath(dir));
        ini.set(section, key, value);
        ASSERT_TRUE(ini.close());
    }
    std::string stored(std::string_view section, std::string_view key) const {
        return IniFile::open(saveFilePath(dir)).get(section, key, "<missing>");
    }
    fs::path dir;
};

TEST_F(ComfortSaveTest, SettingsReadBackAndDamageReadsAsTheNearestSoundValue) {
    EXPECT_EQ(readSettings(dir), Settings{});
    const Settings chosen{3, 0, true};
    ASSERT_TRUE(writeSettings(dir, chosen));
    EXPECT_EQ(readSettings(dir), chosen);

    struct Case {
        const char* stored;
        int level;
    };
    // Out of range goes to the nearest end; what is not a whole number is
    // no choice at all, and the default (full) stands.
    for (const Case& c : {Case{"7", 7}, Case{"11", 10}, Case{"-3", 0}, Case{"abc", 10}, Case{"5x", 10}, Case{"", 10},
                          Case{"99999999999999", 10}}) {
        store(kSettingsSection, "music", c.stored);
        EXPECT_EQ(readSettings(dir).music, c.level) << c.stored;
    }
    for (const char* other : {"no", "maybe", "YES", ""}) {
        store(kSettingsSection, "clearhints", other);
        EXPECT_FALSE(readSettings(dir).clearHints) << other;
    }
}

// Our sections sit beside the run's in the same file and never touch them.
TEST_F(ComfortSaveTest, OurSectionsLeaveTheRunsKeysAsTheyWere) {
    store(kAchievementsSection, "ach3", "yes");
    store(kFinalChallengeSection, kFinalChallengeKey, "yes");
    store(kBestScoreSection, kBestScoreKey, "abcdefghij");
    ASSERT_TRUE(writeSettings(dir, Settings{2, 4, true}));
    ASSERT_TRUE(markReached(dir, "Tap"));
    EXPECT_EQ(addFailure(dir, "Tap"), 1);
    EXPECT_EQ(stored(kAchievementsSection, "ach3"), "yes");
    EXPECT_EQ(stored(kFinalChallengeSection, kFinalChallengeKey), "yes");
    EXPECT_EQ(readBestScore(dir), 10);
}

TEST_F(ComfortSaveTest, AReachedRoomIsWrittenOnceAndOnlyPuzzleRoomsCount) {
    ASSERT_TRUE(markReached(dir, "Cool"));
    // Every write replaces the file by a rename, so an untouched file keeps
    // its inode: the second time writes nothing, a new room does.
    const auto inode = [&] {
        struct stat st {};
        ::stat(saveFilePath(dir).c_str(), &st);
        return st.st_ino;
    };
    const auto first = inode();
    EXPECT_TRUE(markReached(dir, "Cool"));
    EXPECT_EQ(inode(), first);
    EXPECT_TRUE(markReached(dir, "Slide"));
    EXPECT_NE(inode(), first);
    for (const char* notPuzzle : {"rm_menu", "rm_practice", "Results", "Excellent", "FinalChallenge", ""})
        EXPECT_FALSE(markReached(dir, notPuzzle)) << notPuzzle;
    const std::vector<std::string> order = {"rm_init", "rm_menu", "Cool", "Slide", "Results"};
    EXPECT_EQ(readReached(dir, practiceCandidates(order)), (std::set<std::string>{"Cool", "Slide"}));
}

TEST_F(ComfortSaveTest, FailuresCountUpAndADamagedCountStartsAgain) {
    EXPECT_EQ(readFailures(dir, "Tap"), 0);
    EXPECT_EQ(addFailure(dir, "Tap"), 1);
    EXPECT_EQ(addFailure(dir, "Tap"), 2);
    EXPECT_EQ(readFailures(dir, "Tap"), 2);
    EXPECT_EQ(readFailures(dir, "Cool"), 0);
    store(kFailuresSection, "Tap", "lots");
    EXPECT_EQ(addFailure(dir, "Tap"), 1);
    store(kFailuresSection, "Tap", "-4");
    EXPECT_EQ(readFailures(dir, "Tap"), 0);
}

TEST(PracticeRooms, TheRunsOrderWithTheSecretLevelAfterRgbOnceFound) {
    const std::vector<std::string> order = {"rm_init", "rm_menu", "Tap", "Cool", "RGB", "ProperAngle",
                                            "Excellent", "FinalChallenge", "Results"};
    struct Case {
        std::set<std::string> reached;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Cool", "Tap"}, {"Tap", "Cool"}},
        // Screens around the run are never offered, even if a file says so.
        {{"rm_menu", "Results", "FinalChallenge", "Excellent", "Tap"}, {"Tap"}},
        {{"RGB", "ProperAngle"}, {"RGB", "ProperAngle"}},
        {{"RGB", "ElebirdVsSpidarms", "ProperAngle"}, {"RGB", "ElebirdVsSpidarms", "ProperAngle"}},
        // The secret level is reached through RGB: without it there is no
        // place for its tile.
        {{"ElebirdVsSpidarms", "Tap"}, {"Tap"}},
    };
    for (const Case& c : cases) EXPECT_EQ(practiceRooms(order, c.reached), c.shown);
    // A room listed twice in an order gets one tile.
    EXPECT_EQ(practiceRooms({"Tap", "Tap"}, {"Tap"}), std::vector<std::string>{"Tap"});
}

TEST(BonusRooms, OpenOnceTheRunHasBeenSeenOrHasComeToTheFinalChallenge) {
    const std::vector<std::string> order = {"rm_init", "rm_menu", "Tap", "Cool", "Excellent", "FinalChallenge", "Results"};
    const std::vector<std::string> all = {"Plainburger", "LogicalSequence2", "HiddenObject2", "WorldFoods",
                                          "_5_Differences"};
    struct Case {
        std::set<std::string> reached;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Tap"}, {}},
        {{"Tap", "Cool"}, all},
        {{"FinalChallenge"}, all},
        // The screens around the run are not rooms to have seen.
        {{"Tap", "Cool", "rm_menu", "Results"}, all},
    };
    for (const Case& c : cases) EXPECT_EQ(bonusRooms(order, c.reached), c.shown);
    // A run that holds one of them offers it as a room of its own, not twice.
    const std::vector<std::string> withFoods = {"Tap", "WorldFoods"};
    EXPECT_EQ(bonusRooms(withFoods, {"Tap", "WorldFoods"}),
              (std::vector<std::string>{"Plainburger", "LogicalSequence2", "HiddenObject2", "_5_Differences"}));
    // An order without a puzzle room has no run to have seen.
    EXPECT_EQ(bonusRooms({"rm_init", "rm_menu"}, {}), std::vector<std::string>{});
}

// Remembers the last gain each sound was given, by play or by setGain.
class RecordingAudio final : public AudioOut {
public:
    void play(SoundId id, bool, double gain, double) override { gains[id] = gain; }
    void stop(SoundId) override {}
    void stopAll() override {}
    void setGain(SoundId id, double gain, double) override { gains[id] = gain; }
    void setMaster(double) override {}
    std::map<SoundId, double> gains;
};

TEST(ComfortVolumes, ThePlayersLevelsScaleWhatReachesTheSpeakersNotWhatTheRulesSet) {
    GameSetup game;
    ASSERT_FALSE(game.load(TR_ASSETS).has_value());
    RecordingAudio audio;
    HeadlessAds ads(false);
    MemoryAnalytics analytics;
    NoPages pages;
    EventLog log;
    log.enable(true);
    auto world = game.makeWorld({&audio, &ads, &analytics, &pages}, log);
    const SoundId music = game.assets.sound("snd_music"), click = game.assets.sound("snd_click");

    world->sound().setGain("snd_music", 0.5, 1);
    world->sound().play("snd_click");
    EXPECT_DOUBLE_EQ(audio.gains[music], 0.5);
    EXPECT_DOUBLE_EQ(audio.gains[click], 1);

    // New levels reach sounds already set, and every later gain.
    world->sound().setVolumes(0.4, 0.2);
    EXPECT_DOUBLE_EQ(audio.gains[music], 0.2);
    EXPECT_DOUBLE_EQ(audio.gains[click], 0.2);
    world->sound().setGain("snd_music", 0.3, 1);
    world->sound().play("snd_click");
    EXPECT_DOUBLE_EQ(audio.gains[music], 0.3 * 0.4);
    EXPECT_DOUBLE_EQ(audio.gains[click], 0.2);
    // The log keeps the rules' own gains, as every room script reads them.
    const auto lines = log.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "gain snd_music 0.3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sound snd_click"), lines.end());

    // Silence is a level like any other.
    world->sound().setVolumes(0, 1);
    EXPECT_DOUBLE_EQ(audio.gains[music], 0);
    EXPECT_DOUBLE_EQ(audio.gains[click], 1);
}

// Clear hints reach every hint, also those a room draws in a style of its own.
TEST(ComfortClearHints, EveryHintIsDrawnOpaqueAndOnlyWhenAsked) {
    GameSetup game;
    ASSERT_FALSE(game.load(TR_ASSETS).has_value());
    const std::pair<const char*, const char*> hints[] = {
        {"Tap", "A simple button... easy, right?"},
        {"CleanTheMess", "Don't look at me... I didn't do it!"},
        {"Omelette", "Ah! Fine cuisine!"},
        {"LogicalSequence", "This is getting serious all of a sudden."},
    };
    for (const auto& [room, text] : hints)
        for (const int clear : {0, 1}) {
            SCOPED_TRACE(std::string(room) + (clear ? ", clear hints" : ""));
            HeadlessGame headless(game, ::testing::TempDir());
            World& w = headless.world();
            w.enterRoom(room);
            comfort(w).clearhints = clear;
            for (int i = 0; i < 3; ++i) w.frame({});
            const DrawList& list = w.drawList();
            int seen = 0;
            for (const auto& item : list.items()) {
                if (item.kind != DrawList::Kind::Text || list.chars(list.textAt(item.index)) != text) continue;
                ++seen;
                const double opacity = list.textAt(item.index).style.opacity;
                if (clear) EXPECT_EQ(opacity, 1);
                else EXPECT_LT(opacity, 1);
            }
            EXPECT_GT(seen, 0);
        }
}

}  // namespace
