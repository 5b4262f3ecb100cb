#include "run/save_file.h"

#include <cassert>
#include <cmath>

#include "platform/ini.h"

namespace tr {

namespace {

std::string achievementKey(int n) { return "ach" + std::to_string(n); }

bool isAsciiLetterOrDigit(long code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

int lengthOf(const std::string& s) { return static_cast<int>(s.size()); }

}  // namespace

std::filesystem::path saveFilePath(const std::filesystem::path& folder) {
    return folder / kSaveFileName;
}

bool unlockAchievement(const std::filesystem::path& folder, int n) {
    if (n < 1 || n > kAchievementCount) {
        assert(false && "achievement numbers run from 1 to 15");
        return false;
    }
    IniFile ini = IniFile::open(saveFilePath(folder));
    ini.set(kAchievementsSection, achievementKey(n), "yes");
    return ini.close();
}

std::array<bool, kAchievementCount> readAchievements(const std::filesystem::path& folder) {
    const IniFile ini = IniFile::open(saveFilePath(folder));
    std::array<bool, kAchievementCount> unlocked{};
    for (int n = 1; n <= kAchievementCount; ++n) {
        unlocked[static_cast<std::size_t>(n - 1)] =
            ini.get(kAchievementsSection, achievementKey(n), "no") == "yes";
    }
    return unlocked;
}

bool resetAchievements(const std::filesystem::path& folder) {
    IniFile ini = IniFile::open(saveFilePath(folder));
    for (int n = 1; n <= kAchievementCount; ++n) ini.set(kAchievementsSection, achievementKey(n), "no");
    return ini.close();
}

std::string readFinalChallengeFlag(const std::filesystem::path& folder) {
    return IniFile::open(saveFilePath(folder)).get(kFinalChallengeSection, kFinalChallengeKey, "no");
}

bool markFinalChallengeBeaten(const std::filesystem::path& folder) {
    IniFile ini = IniFile::open(saveFilePath(folder));
    ini.set(kFinalChallengeSection, kFinalChallengeKey, "yes");
    return ini.close();
}

int readBestScore(const std::filesystem::path& folder) {
    const int length =
        lengthOf(IniFile::open(saveFilePath(folder)).get(kBestScoreSection, kBestScoreKey, ""));
    return length == 1 ? 0 : length;
}

std::string encodeBestScore(int score, Random& random) {
    std::string s;
    if (score <= 0) return s;
    const auto wanted = static_cast<std::size_t>(score);
    s.reserve(wanted);
    while (s.size() < wanted) {
        const long code = std::lround(random.real(0, 255));
        if (isAsciiLetterOrDigit(code)) s += static_cast<char>(code);
    }
    return s;
}

bool writeBestScore(const std::filesystem::path& folder, int score, Random& random) {
    if (score <= 0) return false;
    IniFile ini = IniFile::open(saveFilePath(folder));
    ini.set(kBestScoreSection, kBestScoreKey, encodeBestScore(score, random));
    return ini.close();
}

int readAndClearBestScore(const std::filesystem::path& folder) {
    IniFile ini = IniFile::open(saveFilePath(folder));
    const int length = lengthOf(ini.get(kBestScoreSection, kBestScoreKey, "0"));
    if (length > 0) {
        ini.set(kBestScoreSection, kBestScoreKey, "");
        ini.close();
    }
    return length;
}

}  // namespace tr
