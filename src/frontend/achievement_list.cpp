// rm_achievements: the fifteen achievements, each with a done or not-done
// mark, as the save file holds them when the list is opened.
#include <array>

#include "frontend/frontend.h"
#include "platform/world.h"
#include "run/palette.h"
#include "run/save_file.h"

namespace tr::frontend {
namespace {

// The dots carry each title out towards its mark.
constexpr std::array<const char*, kAchievementCount> kListTexts = {
    "Score = Zero.........................................",
    "Narrow view explorer........................",
    "Paper waster........................................",
    "Very bad joke.......................................",
    "Overcooked mushrooms....................",
    "Everything but pickles........................",
    "Back home late....................................",
    "The great pink escape.........................",
    "Spidarm buster.....................................",
    "Born after the 90's..............................",
    "Dancing zombies..................................",
    "A Mix of Ice and Fire............................",
    "Didn't see these four coming.............",
    "Mr. NotSoSmart...................................",
    "The Ultimate Genius!...........................",
};

double rowY(int n) { return 150 + 50.0 * n; }

// The list reflects the file as it is now; marks already shown never change.
void listCreate(World& w, Entity&) {
    for (int n = 1; n <= kAchievementCount; ++n) w.create("achievement_notdone", 670, rowY(n) + 20);
    const auto unlocked = readAchievements(w.saveDir);
    for (int n = 1; n <= kAchievementCount; ++n)
        if (unlocked[static_cast<std::size_t>(n - 1)]) w.create("achievement_done", 670, rowY(n) + 20);
}

void listDraw(World& w, Entity&) {
    w.drawText(265, 100, "ACHIEVEMENTS", TextStyle::solid(ink::kBlack, 1.2, 0.7));
    const TextStyle row = TextStyle::solid(ink::kBlack, 1, 0.5);
    for (int n = 1; n <= kAchievementCount; ++n) w.drawText(130, rowY(n), kListTexts[static_cast<std::size_t>(n - 1)], row);
}

}  // namespace

KindDef achievementsController() {
    KindDef k("achievements_controller");
    k.in({"rm_achievements"}, Slot::Create, listCreate).in({"rm_achievements"}, Slot::Draw, listDraw);
    return k;
}

// Done marks are created after the not-done ones, so at equal depth they are
// drawn over them.
KindDef achievementNotDone() { return std::move(KindDef("achievement_notdone").sprite("spr_achievement_notdone")); }

}  // namespace tr::frontend
