/*
 * Checks the save file through the functions that read and write it, and again through the ini
 * reader underneath, so that what is on disk is compared and not only what the functions report.
 * The best score is kept as a string whose length is the score. Achievements and the final
 * challenge flag share the same file, so many tests write one part and then check that the others
 * survived. Readers must fall back to defaults when there is nothing to read, and writers must
 * return false when nothing was saved. Each test on files works in a new, empty folder.
 */
#include "run/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ini.h"

namespace fs = std::filesystem;
using namespace tr;

namespace {

// Plain ASCII ranges, so the answer does not change with the locale and a negative `char` is
// simply false.
bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Read in binary so that files can be compared byte for byte. A file that does not exist gives an
// empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() {
        static int counter = 0;
        // The process id keeps test programs running at once apart, and the counter does the same
        // for tests within one program.
        dir = fs::temp_directory_path() /
              ("tr_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SaveFileTest() override {
        // The error code form does not throw on a file system error, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Writes past the save functions, to put values in the file that they would not write
    // themselves. A failed assertion in here ends only this helper, and the test goes on.
    void store(std::string_view section, std::string_view key, std::string_view value) {
        IniFile ini = IniFile::open(saveFilePath(dir));
        ini.set(section, key, value);
        ASSERT_TRUE(ini.close());
    }
    std::string stored(std::string_view section, std::string_view key) const {
        // The fallback tells a missing key from one stored with an empty value.
        return IniFile::open(saveFilePath(dir)).get(section, key, "<missing>");
    }

    fs::path dir;
};

// The section is 115 characters long with 114 letters and digits; the one left over is the `=` at
// index 3. The key has no `=` at all, so in a `key=value` line the first one ends the key.
TEST(SaveFileNames, BestScoreNamesHaveTheirFixedShape) {
    EXPECT_EQ(kBestScoreSection.size(), 115u);
    EXPECT_EQ(kBestScoreSection.find('='), 3u);
    EXPECT_EQ(std::count(kBestScoreSection.begin(), kBestScoreSection.end(), '='), 1);
    EXPECT_EQ(std::count_if(kBestScoreSection.begin(), kBestScoreSection.end(), isLetterOrDigit), 114);
    EXPECT_EQ(kBestScoreKey.size(), 126u);
    EXPECT_TRUE(std::all_of(kBestScoreKey.begin(), kBestScoreKey.end(), isLetterOrDigit));
}

TEST_F(SaveFileTest, FirstLaunchReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(readAchievements(dir), (std::array<bool, kAchievementCount>{}));
    EXPECT_EQ(readFinalChallengeFlag(dir), "no");
    EXPECT_EQ(readBestScore(dir), 0);
    // Checked after all three reads, so none of them may create the file.
    EXPECT_FALSE(fs::exists(saveFilePath(dir)));
}

// Only the exact text `yes` counts: capitals, a trailing space and `1` all read as locked.
// Unlocking number 10 a second time still reports success.
TEST_F(SaveFileTest, AchievementsUnlockAndRead) {
    store(kAchievementsSection, "ach2", "YES");
    store(kAchievementsSection, "ach3", "yes ");
    store(kAchievementsSection, "ach4", "1");
    for (const int n : {1, 10, 15}) ASSERT_TRUE(unlockAchievement(dir, n));
    ASSERT_TRUE(unlockAchievement(dir, 10));

    std::array<bool, kAchievementCount> expected{};
    // Achievements are numbered from 1 and the array from 0, so 1, 10 and 15 are found at 0, 9 and
    // 14.
    expected[0] = expected[9] = expected[14] = true;
    EXPECT_EQ(readAchievements(dir), expected);
    EXPECT_EQ(stored(kAchievementsSection, "ach10"), "yes");
}

TEST_F(SaveFileTest, ResetAchievementsWritesNoAndTouchesNothingElse) {
    Random random(3);
    ASSERT_TRUE(unlockAchievement(dir, 4));
    ASSERT_TRUE(markFinalChallengeBeaten(dir));
    ASSERT_TRUE(writeBestScore(dir, 120, random));
    store("Other", "x", "1");
    // The stored string is random, so it is kept here to show that the reset leaves the very same
    // characters and not just the same length.
    const std::string best = stored(kBestScoreSection, kBestScoreKey);

    ASSERT_TRUE(resetAchievements(dir));
    EXPECT_EQ(readAchievements(dir), (std::array<bool, kAchievementCount>{}));
    // Each number gets a written `no`, including those that were never unlocked, so no key is left
    // missing.
    for (int n = 1; n <= kAchievementCount; ++n) {
        EXPECT_EQ(stored(kAchievementsSection, "ach" + std::to_string(n)), "no") << n;
    }
    EXPECT_EQ(readFinalChallengeFlag(dir), "yes");
    EXPECT_EQ(stored(kBestScoreSection, kBestScoreKey), best);
    EXPECT_EQ(stored("Other", "x"), "1");
}

// The reader hands back whatever text is stored and does not turn it into yes or no. Marking the
// challenge as beaten replaces any earlier text.
TEST_F(SaveFileTest, FinalChallengeFlagIsReadAsStored) {
    store(kFinalChallengeSection, kFinalChallengeKey, "maybe");
    EXPECT_EQ(readFinalChallengeFlag(dir), "maybe");
    ASSERT_TRUE(markFinalChallengeBeaten(dir));
    EXPECT_EQ(readFinalChallengeFlag(dir), "yes");
}

TEST_F(SaveFileTest, MenuReadsTheLengthWithOneShownAsZero) {
    // `nullopt` leaves the file absent, which must read the same as an empty value. The string
    // with spaces and a line break has to come back with all 5 characters, so the ini file must
    // keep them through writing and reading.
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {std::nullopt, 0},
        {"", 0},
        {"a", 0},
        {"ab", 2},
        {" !? \n", 5},  // any string counts, only its length matters
        {std::string(5000, 'z'), 5000},
    };
    for (const auto& [value, expected] : cases) {
        fs::remove(saveFilePath(dir));
        if (value) store(kBestScoreSection, kBestScoreKey, *value);
        EXPECT_EQ(readBestScore(dir), expected) << value.value_or("<missing>");
    }
}

// There are 26 + 26 + 10 = 62 letters and digits. Only the score of 5000 is long enough to expect
// each of them to turn up; with random picks, 62 characters would almost surely repeat some and
// miss others. The fixed seed keeps the result the same on each run.
TEST(BestScoreEncoding, LengthIsTheScoreAndEveryLetterAndDigitAppears) {
    Random random(11);
    for (const int score : {1, 2, 62, 5000}) {
        const std::string s = encodeBestScore(score, random);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(score));
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), isLetterOrDigit)) << s;
        if (score == 5000) {
            EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 62u);
        }
    }
}

TEST(BestScoreEncoding, IsDeterministicForASeed) {
    Random a(2024), b(2024), c(2025);
    const std::string s = encodeBestScore(300, a);
    EXPECT_EQ(encodeBestScore(300, b), s);
    EXPECT_NE(encodeBestScore(300, c), s);
    // Pinned: recorded replays depend on how many draws an encoding takes.
    Random pinned(2024);
    EXPECT_EQ(encodeBestScore(24, pinned), "DUVmuCwUP1dUmTn64EGV4qHV");

    // A score of 0 must take no draw from the generator: its next number equals the first one of a
    // fresh generator with the same seed.
    Random untouched(5), fresh(5);
    EXPECT_EQ(encodeBestScore(0, untouched), "");
    EXPECT_EQ(untouched.real(0, 1), fresh.real(0, 1));
}

TEST_F(SaveFileTest, WrittenScoreReadsBackOnTheMenu) {
    Random random(8);
    // 1 comes last, so a long string has to be replaced by a single character with nothing of it
    // left over. It also meets the rule that a length of 1 is shown as 0.
    for (const int score : {2, 150, 5000, 1}) {
        ASSERT_TRUE(writeBestScore(dir, score, random));
        EXPECT_EQ(stored(kBestScoreSection, kBestScoreKey).size(), static_cast<std::size_t>(score));
        EXPECT_EQ(readBestScore(dir), score == 1 ? 0 : score) << score;
    }
    fs::remove(saveFilePath(dir));
    // A score of 0 is refused, and the file removed just above must not come back.
    EXPECT_FALSE(writeBestScore(dir, 0, random));
    EXPECT_FALSE(fs::exists(saveFilePath(dir)));
}

// The largest score stored fits the file with everything beside it; a larger
// one is stored as the largest, never as a file the reader would refuse.
TEST_F(SaveFileTest, ABestScoreAtTheBoundIsKeptWithTheAchievements) {
    Random random(4);
    ASSERT_TRUE(unlockAchievement(dir, 7));
    ASSERT_TRUE(markFinalChallengeBeaten(dir));
    // The bound itself, one above it and a huge score must all end up as `kMaxBestScore`.
    for (const int score : {kMaxBestScore, kMaxBestScore + 1, 2'000'000'000}) {
        SCOPED_TRACE(score);
        ASSERT_TRUE(writeBestScore(dir, score, random));
        // Another write after the large score shows that the file can still be read in full and
        // written again, not just produced once.
        ASSERT_TRUE(unlockAchievement(dir, 9));
        EXPECT_LE(fs::file_size(saveFilePath(dir)), IniFile::kMaxFileBytes);
        EXPECT_FALSE(IniFile::open(saveFilePath(dir)).unusable());
        EXPECT_EQ(readBestScore(dir), kMaxBestScore);
        const auto unlocked = readAchievements(dir);
        EXPECT_TRUE(unlocked[6] && unlocked[8]);
        EXPECT_EQ(readFinalChallengeFlag(dir), "yes");
    }
}

// Made by hand (or by an older build): over the reader's bound. It reads as
// far as the reader goes, and the first write keeps it aside, untouched.
TEST_F(SaveFileTest, AFileOverTheBoundIsSetAsideAndNeverOverwritten) {
    // The value alone is as long as the whole limit, so the lines before it push the file over.
    // The achievement stands at the start, within the part that is still read, while the score's
    // value runs past the end of it.
    const std::string big = "[Achievements]\nach3=yes\n\n[" + std::string(kBestScoreSection) + "]\n" +
                            std::string(kBestScoreKey) + "=" + std::string(IniFile::kMaxFileBytes, 'x') + "\n";
    std::ofstream(saveFilePath(dir), std::ios::binary) << big;
    EXPECT_EQ(readBestScore(dir), 0);
    EXPECT_TRUE(readAchievements(dir)[2]);

    Random random(5);
    ASSERT_TRUE(unlockAchievement(dir, 1));
    ASSERT_TRUE(writeBestScore(dir, 700, random));
    ASSERT_TRUE(unlockAchievement(dir, 2));
    // The name with the number 1 holds the old file byte for byte. Three writes follow in all, but
    // only the first finds a file over the limit, so no second copy appears.
    EXPECT_EQ(slurp(dir / "user.ini.unreadable-1"), big);
    EXPECT_FALSE(fs::exists(dir / "user.ini.unreadable-2"));
    const auto unlocked = readAchievements(dir);
    // The third achievement was only ever in the old file, so the part that could be read must
    // have been carried over into the new one.
    EXPECT_TRUE(unlocked[0] && unlocked[1] && unlocked[2]);
    EXPECT_EQ(readBestScore(dir), 700);
}

// A missing score gives 1 here, unlike `readBestScore`, which gives 0. An empty value gives 0 and
// is the one case where nothing needs clearing, so the file stays as it was.
TEST_F(SaveFileTest, ReadAndClearReturnsTheLengthAndClearsOnlyWhenNeeded) {
    // The comment line goes on any rewrite, so it shows whether one happened.
    struct Case {
        const char* what;
        std::string file;
        int length;
        bool rewritten;
    };
    const std::string head = "; untouched\n[" + std::string(kBestScoreSection) + "]\n";
    const std::string key(kBestScoreKey);
    const std::vector<Case> cases = {
        {"no file", "", 1, true},
        {"missing key", "; untouched\n[Other]\nx=1\n", 1, true},
        {"empty value", head + key + "=\n", 0, false},
        {"stored score", head + key + "=abcde\n", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(saveFilePath(dir));
        if (!c.file.empty()) std::ofstream(saveFilePath(dir), std::ios::binary) << c.file;

        EXPECT_EQ(readAndClearBestScore(dir), c.length);
        // Clearing leaves the key with an empty value and does not remove it, otherwise this would
        // read `<missing>`.
        EXPECT_EQ(stored(kBestScoreSection, kBestScoreKey), "");
        // With no file at the start, `c.file` is empty, so finding any content afterwards counts
        // as rewritten.
        EXPECT_EQ(slurp(saveFilePath(dir)) == c.file, !c.rewritten);
    }
}

TEST_F(SaveFileTest, UnwritableFolderLeavesTheDefaults) {
    std::ofstream(dir / "plain") << "a file, not a folder";
    // The path leads through an ordinary file, so the folder cannot be created whatever rights the
    // user running the test has.
    const fs::path folder = dir / "plain" / "save";
    Random random(1);
    const std::vector<std::pair<const char*, std::function<bool()>>> writers = {
        {"unlock", [&] { return unlockAchievement(folder, 1); }},
        {"reset achievements", [&] { return resetAchievements(folder); }},
        {"final challenge", [&] { return markFinalChallengeBeaten(folder); }},
        {"best score", [&] { return writeBestScore(folder, 300, random); }},
    };
    for (const auto& [what, write] : writers) EXPECT_FALSE(write()) << what;
    // The same answer as for a missing score, although the cleared value could not be written.
    EXPECT_EQ(readAndClearBestScore(folder), 1);
    EXPECT_EQ(readAchievements(folder), (std::array<bool, kAchievementCount>{}));
    EXPECT_EQ(readFinalChallengeFlag(folder), "no");
    EXPECT_EQ(readBestScore(folder), 0);
}

// No save folder at all (the game could not have one) is not the working
// directory: nothing is written anywhere and everything reads as new.
TEST_F(SaveFileTest, NoFolderSavesNothingAnywhere) {
    const fs::path before = fs::current_path();
    // The empty test folder becomes the working directory, so a file written to a relative path by
    // mistake would show up in it.
    fs::current_path(dir);
    Random random(1);
    EXPECT_FALSE(unlockAchievement({}, 1));
    EXPECT_FALSE(markFinalChallengeBeaten({}));
    EXPECT_FALSE(writeBestScore({}, 300, random));
    EXPECT_FALSE(resetAchievements({}));
    EXPECT_EQ(readAndClearBestScore({}), 1);
    EXPECT_EQ(readFinalChallengeFlag({}), "no");
    // Put back before the check and before the fixture deletes the folder, so later tests do not
    // run in a directory that is gone.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
