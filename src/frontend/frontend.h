// The screens around the run: the splash, the menu, the about screen and the
// achievements list, with their buttons.
#pragma once

#include "platform/kinds.h"

namespace tr::frontend {

// Start-up (startup.cpp).
KindDef init();
// What the overlays (shared props) do in the front end's screens.
void extendOverlays(KindTable& t);

// The menu (menu.cpp).
KindDef menuController();
KindDef titleE();
KindDef brain();
KindDef brainLightOn();
KindDef brainLightBase();

// The buttons of every front-end screen (buttons.cpp).
KindDef play();
KindDef rate();
KindDef ad();
KindDef about();
KindDef eula();
KindDef twitter();
KindDef facebook();
KindDef homeMenu();
KindDef resetScore();
KindDef resetAchievements();

// The maker's logo on the splash and the about screen, and the about
// screen's runner (about.cpp).
KindDef brelvo();
KindDef runCycle();
KindDef laser();

// The achievements list (achievement_list.cpp).
KindDef achievementsController();
KindDef achievementNotDone();

// Practice, the nudge and the settings (practice.cpp). extendForComfort
// registers their game-wide variables and the rules they add to the run's
// kinds.
KindDef practiceButton();
KindDef settingsButton();
KindDef practiceController();
KindDef practiceTile();
KindDef practiceRetry();
KindDef settingsController();
KindDef volumeDown();
KindDef volumeUp();
KindDef hintsSwitch();
void extendForComfort(KindTable& t);

}  // namespace tr::frontend
