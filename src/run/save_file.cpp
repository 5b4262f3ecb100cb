/*
 * Turns the game's lasting facts into strings in one ini file and back. Readers go through
 * readSave and look keys up with a default; writers go through updateSave, change keys with set
 * and finish with close. Other writers wait while that update is open, so each function here opens
 * and closes within a single call. The score is kept as a string's length, which encodeBestScore
 * produces and lengthOf measures.
 */
#include "run/save_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/ini.h"
#include "platform/require.h"

namespace tr {

namespace {

std::string achievementKey(int n) { return "ach" + std::to_string(n); }

bool isAsciiLetterOrDigit(long code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

// Clamped before narrowing, so an oversized string cannot give a negative length.
int lengthOf(const std::string& s) { return static_cast<int>(std::min<std::size_t>(s.size(), INT32_MAX)); }

static_assert(kMaxBestScore + (32 << 10) <= static_cast<int>(IniFile::kMaxFileBytes),
              "the largest best score must leave room in the file for everything else");

// A missing file and a missing key give the same fallback. The result is a copy, so callers may
// pass a temporary file object.
std::string get(const std::optional<IniFile>& ini, std::string_view section, std::string_view key,
                std::string_view fallback) {
    return ini ? ini->get(section, key, fallback) : std::string(fallback);
}

}  // namespace

std::filesystem::path saveFilePath(const std::filesystem::path& folder) {
    return folder / kSaveFileName;
}

// Without a folder the file is nowhere: not the working directory.
std::optional<IniFile> readSave(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    return IniFile::open(saveFilePath(folder));
}

std::optional<IniFile> updateSave(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    return IniFile::update(saveFilePath(folder));
}

bool unlockAchievement(const std::filesystem::path& folder, int n) {
    require(n >= 1 && n <= kAchievementCount, "achievement numbers run from 1 to 15");
    auto ini = updateSave(folder);
    if (!ini) return false;
    ini->set(kAchievementsSection, achievementKey(n), "yes");
    return ini->close();
}

std::array<bool, kAchievementCount> readAchievements(const std::filesystem::path& folder) {
    const auto ini = readSave(folder);
    std::array<bool, kAchievementCount> unlocked{};
    for (int n = 1; n <= kAchievementCount; ++n) {
        // Numbers start at 1 and elements at 0: achievement 15 lands in element 14.
        unlocked[static_cast<std::size_t>(n - 1)] = get(ini, kAchievementsSection, achievementKey(n), "no") == "yes";
    }
    return unlocked;
}

bool resetAchievements(const std::filesystem::path& folder) {
    auto ini = updateSave(folder);
    if (!ini) return false;
    for (int n = 1; n <= kAchievementCount; ++n) ini->set(kAchievementsSection, achievementKey(n), "no");
    return ini->close();
}

std::string readFinalChallengeFlag(const std::filesystem::path& folder) {
    return get(readSave(folder), kFinalChallengeSection, kFinalChallengeKey, "no");
}

bool markFinalChallengeBeaten(const std::filesystem::path& folder) {
    auto ini = updateSave(folder);
    if (!ini) return false;
    ini->set(kFinalChallengeSection, kFinalChallengeKey, "yes");
    return ini->close();
}

int readBestScore(const std::filesystem::path& folder) {
    const int length = lengthOf(get(readSave(folder), kBestScoreSection, kBestScoreKey, ""));
    // A one-character string, such as a literal "0", counts as no score; a length of 250 gives
    // 250.
    return length == 1 ? 0 : length;
}

std::string encodeBestScore(int score, Random& random) {
    std::string s;
    if (score <= 0) return s;
    const auto wanted = static_cast<std::size_t>(score);
    s.reserve(wanted);
    while (s.size() < wanted) {
        // A draw of 64.7 rounds to 65, 'A', and is kept; 200.2 gives 200 and is dropped. With 62
        // codes accepted, a character takes about four draws.
        const long code = std::lround(random.real(0, 255));
        if (isAsciiLetterOrDigit(code)) s += static_cast<char>(code);
    }
    return s;
}

bool writeBestScore(const std::filesystem::path& folder, int score, Random& random) {
    // Leaving before the file is opened keeps a zero score from replacing the stored string with
    // an empty one.
    if (score <= 0) return false;
    auto ini = updateSave(folder);
    if (!ini) return false;
    ini->set(kBestScoreSection, kBestScoreKey, encodeBestScore(std::min(score, kMaxBestScore), random));
    return ini->close();
}

int readAndClearBestScore(const std::filesystem::path& folder) {
    auto ini = updateSave(folder);
    const int length = lengthOf(get(ini, kBestScoreSection, kBestScoreKey, "0"));
    // Without a folder the fallback "0" still gives length 1, so the file must be tested as well
    // as the length.
    if (ini && length > 0) {
        ini->set(kBestScoreSection, kBestScoreKey, "");
        ini->close();
    }
    return length;
}

}  // namespace tr
