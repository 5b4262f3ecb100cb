#include "run/achievements.h"

#include "run/comfort.h"
#include "run/save_file.h"
#include "platform/require.h"

namespace tr {

void unlockAchievement(World& w, int n, std::string_view screenView, bool createBadge) {
    require(n >= 1 && n <= kAchievementCount, "achievement numbers run from 1 to 15");
    // Achievements belong to runs: a room played for practice unlocks none.
    // It still gets its badge, unseen, since the rules that unlock take a
    // badge in the room as the sign that they have fired.
    if (inPractice(w)) {
        if (createBadge) w.create("achievements", kBadgeX, kBadgeY).visible = false;
        return;
    }
    w.sound().setPitch("snd_success", 2);
    w.sound().play("snd_success");
    // A flag already stored is not written again: every write replaces the
    // whole file and waits for the disk.
    if (!readAchievements(w.saveDir)[static_cast<std::size_t>(n - 1)]) unlockAchievement(w.saveDir, n);
    if (createBadge) w.create("achievements", kBadgeX, kBadgeY);
    if (!screenView.empty()) w.screenView(screenView);
}

bool achievementFired(World& w) { return w.exists("achievements"); }

bool unlockOnce(World& w, int n, std::string_view screenView) {
    if (achievementFired(w)) return false;
    unlockAchievement(w, n, screenView);
    return true;
}

}  // namespace tr
