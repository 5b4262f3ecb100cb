#include "run/achievements.h"

#include "run/save_file.h"

namespace tr {

void unlockAchievement(World& w, int n, std::string_view screenView, bool createBadge) {
    w.sound().setPitch("snd_success", 2);
    w.sound().play("snd_success");
    unlockAchievement(w.saveDir, n);
    if (createBadge) w.create("achievements", kBadgeX, kBadgeY);
    w.screenView(screenView);
}

}  // namespace tr
