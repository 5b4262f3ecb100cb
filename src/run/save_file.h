// Everything the game remembers between launches: the achievement flags,
// whether the final challenge has been beaten, and the best score, all in
// `user.ini` inside a save folder chosen by the caller (the per-user folder in
// the game, a scratch folder in the simulator and the tests).
//
// Each call opens the file, reads or writes and closes it again, so the file
// on disk is always current. Missing files or keys read as their defaults.
// Writers return false when the folder cannot be written; the game carries on
// without reporting it. An empty folder is no folder at all: the game could
// not have one, reads give the defaults and writes store nothing.
//
// The best score is disguised: a random string of letters and digits whose
// length is the score, under a section and key with random-looking names.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ini.h"
#include "platform/random.h"

namespace tr {

inline constexpr std::string_view kSaveFileName = "user.ini";
inline constexpr int kAchievementCount = 15;

inline constexpr std::string_view kAchievementsSection = "Achievements";
inline constexpr std::string_view kFinalChallengeSection = "FinalChallenge";
inline constexpr std::string_view kFinalChallengeKey = "finalchallenge";

// The names the best score hides under. They must never change: a player's
// stored best score is found only under these exact strings.
inline constexpr std::string_view kBestScoreSection =
    "obU=gWPR0WPBTVCMZ7efrB3yrECtrexQBmWIAFuxf9rFpaUnWEAiyiIUW0ItMnIQdCjGaWc8VDKgAuTPG2zhf0sQTOV"
    "BFqKJBZj0UGGnUBXxNNVsn5Y";
inline constexpr std::string_view kBestScoreKey =
    "9LlfZqUHqSaWkyvHffs638M9ccUIYgbIi2g0Vg6OipEtaujr2ixiWQX4QterlEXYksL2EmL4msq0kFURCjcO5LrLfp0"
    "YasUMrNnAsvi9x27CgdCFyHAKd4BrcnWLq2";

std::filesystem::path saveFilePath(const std::filesystem::path& folder);

// The save file of a folder, read whole or opened for one update (every
// other writer waits until it is closed); nothing without a folder, so reads
// give their defaults and writes store nothing. Every section of the file,
// the run's and the comfort settings', goes through these two.
std::optional<IniFile> readSave(const std::filesystem::path& folder);
std::optional<IniFile> updateSave(const std::filesystem::path& folder);

// The largest best score stored. The disguise costs a byte a point, and the
// file must stay within what the reader takes, with room to spare for the
// achievements and the final-challenge flag beside it.
inline constexpr int kMaxBestScore = 1'000'000;

// Achievement n (1 to 15) becomes "yes". Unlocking it again rewrites it.
bool unlockAchievement(const std::filesystem::path& folder, int n);

// Element n-1 is achievement n; only a stored "yes" counts as unlocked.
std::array<bool, kAchievementCount> readAchievements(const std::filesystem::path& folder);

// All fifteen back to "no", in one write; nothing else in the file changes.
bool resetAchievements(const std::filesystem::path& folder);

// The stored value as it stands, "no" when missing: the menu shows its brain
// button for "yes", hides it for "no" and leaves it alone for anything else.
std::string readFinalChallengeFlag(const std::filesystem::path& folder);

// Once beaten, always beaten: nothing in the game writes "no" here.
bool markFinalChallengeBeaten(const std::filesystem::path& folder);

// The best score the menu shows: the stored string's length, with a length
// of exactly 1 shown as 0.
int readBestScore(const std::filesystem::path& folder);

// A string of `score` letters and digits, each equally likely, drawn from
// `random` by rounding reals in [0, 255) to character codes and keeping only
// the letters and digits. Empty for a score of 0 or less.
std::string encodeBestScore(int score, Random& random);

// Stores encodeBestScore(score), a score above kMaxBestScore as
// kMaxBestScore. A score of 0 or less writes nothing and returns false:
// deciding whether a score beats the old one is the caller's.
bool writeBestScore(const std::filesystem::path& folder, int score, Random& random);

// The reset-score button: returns the stored string's length, reading a
// missing key as "0" (length 1), and clears the string unless it already was
// empty. The length is returned as read, without the menu's 1-to-0 rule.
int readAndClearBestScore(const std::filesystem::path& folder);

}  // namespace tr
