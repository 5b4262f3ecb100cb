// Beside the scored run: the practice screen (every room a run has reached,
// each played alone, and the bonus rooms once the run has been seen), the nudge the failure sequence shows once a room has
// beaten the player three times, and the settings screen (the volumes and
// clear hints). The run's own screens learn of all this only through the
// rules this unit adds to their kinds.
//
//   Menu ............ the two buttons that lead here
//   Practice ........ rm_practice: its tiles, the retry, the way back
//   Run rooms ....... what every room with a global_controller gains
//   Settings ........ rm_settings: volumes and clear hints
//   Kinds
#include <algorithm>
#include <cctype>
#include <string_view>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "platform/text_metrics.h"
#include "platform/world.h"
#include "run/comfort.h"
#include "run/game_state.h"
#include "run/palette.h"
#include "run/score.h"

namespace tr::frontend {
namespace {

double centredX(std::string_view text, double scale) {
    return World::kViewWidth / 2 - text::blockWidth(text, -1, scale) / 2;
}

void label(World& w, double cx, double y, std::string_view text, double scale = 0.8) {
    w.drawText(cx - text::blockWidth(text, -1, scale) / 2, y, text, TextStyle::solid(ink::kDarkGrey, scale));
}

// ---- Menu ---------------------------------------------------------------------

// Practice opens once a run has reached a room: before that it would be an
// empty screen.
void practiceButtonCreate(World& w, Entity& self) {
    loadSettings(w);
    self.visible = !readReached(w.saveDir, practiceCandidates(w.roomOrder())).empty();
}
void practiceButtonDraw(World& w, Entity& self) {
    w.drawSelf(self);
    label(w, self.x, self.y + 62, "Practice");
}
void practiceButtonTap(World& w, Entity&) { w.gotoRoom("rm_practice"); }

void settingsButtonCreate(World& w, Entity&) { loadSettings(w); }
void settingsButtonDraw(World& w, Entity& self) {
    w.drawSelf(self);
    label(w, self.x, self.y + 62, "Settings");
}
void settingsButtonTap(World& w, Entity&) { w.gotoRoom("rm_settings"); }

void backToMenu(World& w, Entity&) { w.gotoRoom("rm_menu"); }

// ---- Practice -------------------------------------------------------------------

struct TileVars : KindVars {
    std::string room;
};

// The tiles fill the screen between the heading and the retry; a long run
// packs its rows closer. The bonus rooms, once open, take a shelf of their
// own at the bottom, under their label, five to a row.
constexpr double kGridTop = 225, kGridLast = 1100, kRowStep = 80;
constexpr double kBonusStep = 154, kBonusGap = 120;
constexpr std::size_t kBonusColumns = 5;

std::vector<std::string> bonusOffered(World& w) {
    return bonusRooms(w.roomOrder(), readReached(w.saveDir, practiceCandidates(w.roomOrder())));
}

double bonusTop(std::size_t bonus) {
    const std::size_t rows = (bonus + kBonusColumns - 1) / kBonusColumns;
    return kGridLast - kRowStep * static_cast<double>(rows - 1);
}

void startPractice(World& w, const std::string& room) {
    ComfortGlobals& c = comfort(w);
    c.practice = 1;
    c.practiceroom = room;
    c.practiceoutcome = -1;
    const RunTotals kept = totals(w);
    c.keptscore = kept.totalscore;
    c.kepttime = kept.timebonus;
    c.keptcourage = kept.couragebonus;
    c.keptsecret = kept.secretbonus;
    // The quieter level of a room in play, as Play sets it for a run.
    w.sound().setGain("snd_music", 0.3, 1);
    w.gotoRoom(room);
}

struct ShelfVars : KindVars {
    double bonuslabel = -1;  // where the bonus rooms' label goes; -1 while they are closed
};

void practiceCreate(World& w, Entity& self) {
    ComfortGlobals& c = comfort(w);
    loadSettings(w);
    writePendingFailure(w);
    // Back from a practised room: whatever it added to the run goes again.
    if (c.practice == 1) {
        restoreTotals(w, {c.keptscore, c.kepttime, c.keptcourage, c.keptsecret});
    }
    c.practice = 0;
    w.sound().setGain("snd_music", 0.5, 1);
    if (!w.sound().playing("snd_music")) w.sound().loop("snd_music");

    const auto rooms = practiceRooms(w.roomOrder(), readReached(w.saveDir, practiceCandidates(w.roomOrder())));
    const auto bonus = bonusOffered(w);
    const double last = bonus.empty() ? kGridLast : bonusTop(bonus.size()) - kBonusGap;
    // Three wide tiles a row while they fit above the retry; four narrower
    // ones for a long run.
    const int columns = rooms.size() <= 30 ? 3 : 4;
    const double step = columns == 3 ? 250 : 186;
    const double left = World::kViewWidth / 2 - step * (columns - 1) / 2;
    const auto cols = static_cast<std::size_t>(columns);
    const std::size_t rows = (rooms.size() + cols - 1) / cols;
    const double rowStep = rows > 1 ? std::min(kRowStep, (last - kGridTop) / static_cast<double>(rows - 1)) : kRowStep;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const double x = left + step * static_cast<double>(i % cols);
        const double y = kGridTop + rowStep * static_cast<double>(i / cols);
        Entity& tile = w.create("practice_tile", x, y);
        if (columns == 4) tile.sprite = w.spriteId("spr_practice_tile_small");
        tile.vars<TileVars>().room = rooms[i];
    }
    if (!bonus.empty()) self.vars<ShelfVars>().bonuslabel = bonusTop(bonus.size()) - 68;
    const double bonusLeft = World::kViewWidth / 2 - kBonusStep * (kBonusColumns - 1) / 2;
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        const double x = bonusLeft + kBonusStep * static_cast<double>(i % kBonusColumns);
        const double y = bonusTop(bonus.size()) + kRowStep * static_cast<double>(i / kBonusColumns);
        Entity& tile = w.create("practice_tile", x, y);
        tile.sprite = w.spriteId("spr_practice_tile_bonus");
        tile.vars<TileVars>().room = bonus[i];
    }
}

void practiceDraw(World& w, Entity& self) {
    const ComfortGlobals& c = comfort(w);
    w.drawText(centredX("PRACTICE", 1.2), 80, "PRACTICE", TextStyle::solid(ink::kBlack, 1.2, 0.7));
    label(w, World::kViewWidth / 2, 140, "Any room a run has reached. No points, just the trick.");
    if (const double y = self.vars<ShelfVars>().bonuslabel; y > 0)
        label(w, World::kViewWidth / 2, y, "BONUS ROOMS: not in the run, just for fun.");
    if (c.practiceroom.empty() || c.practiceoutcome < 0) return;
    const bool solved = c.practiceoutcome == kSolved;
    const TextStyle s = TextStyle::solid(solved ? ink::kDarkGreen : ink::kBlack, 0.9);
    w.drawTextf(120, 1172, s, solved ? "%s: solved!" : "%s: not this time.", c.practiceroom.c_str());
}

// The room's name as its title shows it, as large as the tile holds it; a
// name too long to read on the smallest window at one line breaks in two
// where a word of it starts.
void tileDraw(World& w, Entity& self) {
    w.drawSelf(self);
    const std::string& room = self.vars<TileVars>().room;
    const Box b = w.box(self);
    // Beside a bonus tile's star, the label keeps to the rest of the tile.
    const double star = isBonusRoom(room) ? 10 : 0;
    const double cx = self.x + star / 2;
    const double inner = b.right - b.left - 24 - star, high = b.bottom - b.top - 10;
    constexpr double kLargest = 0.85, kReads = 0.8;
    const double oneLine = std::min(kLargest, inner / std::max(1.0, text::width(room)));
    std::size_t split = 0;
    double widest = text::width(room);
    if (oneLine < kReads)
        for (std::size_t i = 2; i < room.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(room[i]), p = static_cast<unsigned char>(room[i - 1]);
            const bool wordStarts = (std::isupper(c) && !std::isupper(p)) || (std::isdigit(c) && !std::isdigit(p)) || p == '_';
            if (!wordStarts) continue;
            const std::string_view name = room;
            const double wide = std::max(text::width(name.substr(0, i)), text::width(name.substr(i)));
            if (wide < widest) widest = wide, split = i;
        }
    if (split == 0) {
        const double h = text::lineSkip() * oneLine;
        w.drawText(cx - text::blockWidth(room, -1, oneLine) / 2, self.y - h / 2, room,
                   TextStyle::solid(ink::kBlack, oneLine));
        return;
    }
    // Two lines, each centred, set close as a title on two lines is.
    constexpr double kLeading = 0.78;
    const double scale = std::min({kLargest, inner / widest, high / (text::lineSkip() * (1 + kLeading))});
    const TextStyle s = TextStyle::solid(ink::kBlack, scale);
    const double step = text::lineSkip() * scale * kLeading;
    const double top = self.y - (step + text::lineSkip() * scale) / 2;
    const std::string_view name = room;
    for (const std::string_view line : {name.substr(0, split), name.substr(split)})
        w.drawText(cx - text::width(line, scale) / 2, line.data() == name.data() ? top : top + step, line, s);
}

void tileTap(World& w, Entity& self) { startPractice(w, self.vars<TileVars>().room); }

// The retry shows only after a failure, and plays the same room again.
void retryCreate(World& w, Entity& self) {
    const ComfortGlobals& c = comfort(w);
    self.visible = c.practiceoutcome == kFailed && !c.practiceroom.empty();
}
void retryDraw(World& w, Entity& self) {
    w.drawSelf(self);
    label(w, self.x, self.y + 50, "Retry", 0.7);
}
// Without a room played there is nothing to retry (a retry shown by hand).
void retryTap(World& w, Entity&) {
    if (!comfort(w).practiceroom.empty()) startPractice(w, comfort(w).practiceroom);
}

// ---- Run rooms --------------------------------------------------------------------

void roomCreate(World& w, Entity&) {
    ComfortGlobals& c = comfort(w);
    loadSettings(w);
    writePendingFailure(w);
    c.failurecounted = 0;
    c.roomfailures = isPracticeRoom(w.roomName()) ? readFailures(w.saveDir, w.roomName()) : 0;
    c.nudge = {};
    // Room for this name now, so the failure's frame only copies it.
    c.failedroom.reserve(w.roomName().size());
    if (!inPractice(w)) markReached(w.saveDir, w.roomName());
    // The intro counts: a run that has come to Mr. Smart has seen the run.
    if (!inPractice(w) && (isRoom(w, "Excellent") || isRoom(w, "FinalChallenge"))) markFinalChallengeReached(w.saveDir);
}

constexpr double kWhiteFull = 1 - 0.01;  // the secret level's fade, one step before it leaves

void roomStep(World& w, Entity&) {
    ComfortGlobals& c = comfort(w);
    const int outcome = state(w).puzzlesuccess;
    // Only the puzzles nudge: the final challenge is a match, not a trick.
    if (outcome == kFailed && c.failurecounted == 0 && isPracticeRoom(w.roomName())) {
        ++c.roomfailures;
        c.failurecounted = 1;
        c.failedroom = w.roomName();
        if (c.roomfailures >= kNudgeAfter) c.nudge = nudgeFor(w.roomName());
    }
    // The secret level leaves by itself for the run's next room once its
    // white has closed; in practice it comes back here the frame before.
    if (inPractice(w) && isRoom(w, "ElebirdVsSpidarms") && outcome == kSecret) {
        const Entity* white = w.find("white");
        if (!white || white->opacity >= kWhiteFull - kEpsilon) {
            c.practiceoutcome = kSolved;
            w.gotoRoom("rm_practice");
        }
    }
}

void roomDraw(World& w, Entity&) {
    const ComfortGlobals& c = comfort(w);
    const int outcome = state(w).puzzlesuccess;
    // Both are placed on the screen, not in the room: the driving rooms are
    // wider than the view and follow the car.
    const double left = w.view.x, top = w.view.y;
    if (inPractice(w) && outcome == kPlaying)
        label(w, left + World::kViewWidth / 2, top + 66, isBonusRoom(w.roomName()) ? "BONUS ROOM" : "PRACTICE", 0.7);
    if (outcome != kFailed || c.nudge.empty()) return;
    // In the hint style, above the failure sign.
    const std::string_view line = c.nudge;
    const TextStyle s = hintStyle(w);
    // Each line centred on its own; split in place, so the frames of the
    // failure pause allocate nothing.
    // On a card of its own, so it reads over the darker rooms too; the
    // lines sit right of the card's bulb.
    w.drawSprite(w.spriteId("spr_nudge_card"), 0, left + World::kViewWidth / 2, top + 455);
    double y = top + 419;
    for (std::size_t from = 0; from <= line.size();) {
        const std::size_t end = std::min(line.find('#', from), line.size());
        const std::string_view l = line.substr(from, end - from);
        w.drawText(left + 440 - text::blockWidth(l) / 2, y, l, s);
        y += 38;
        from = end + 1;
    }
}

// ---- Settings -------------------------------------------------------------------------

struct VolumeVars : KindVars {
    int channel = 0;  // 0 the music, 1 the effects
};

constexpr double kPipLeft = 232, kPipStep = 37;
constexpr double kRowLabelY[] = {250, 470};
constexpr double kRowY[] = {360, 580};

int& levelOf(ComfortGlobals& c, int channel) { return channel == 0 ? c.musiclevel : c.effectslevel; }

void saveSettings(World& w) {
    const ComfortGlobals& c = comfort(w);
    writeSettings(w.saveDir, Settings{c.musiclevel, c.effectslevel, c.clearhints == 1});
}

void changeVolume(World& w, Entity& self, int step) {
    const int channel = self.vars<VolumeVars>().channel;
    ComfortGlobals& c = comfort(w);
    int& level = levelOf(c, channel);
    level = std::clamp(level + step, 0, kLevels);
    applyVolumes(w);
    saveSettings(w);
    // The effects are heard at their new level; the music plays on at its own.
    if (channel == 1) w.sound().play("snd_click");
}
void volumeDownTap(World& w, Entity& self) { changeVolume(w, self, -1); }
void volumeUpTap(World& w, Entity& self) { changeVolume(w, self, +1); }

// Pressed, the button sinks a little, as the menu's reset buttons do.
void volumeHeld(World&, Entity& self) { self.xscale = self.yscale = 1.1; }
void volumeStep(World& w, Entity& self) {
    if (!w.input().held) self.xscale = self.yscale = 1.25;
}

// Its two pictures are its two states, never an animation.
void switchStep(World& w, Entity& self) {
    self.imagespeed = 0;
    self.frame = comfort(w).clearhints;
}
void switchTap(World& w, Entity& self) {
    ComfortGlobals& c = comfort(w);
    c.clearhints = c.clearhints == 1 ? 0 : 1;
    self.frame = c.clearhints;
    saveSettings(w);
}

void settingsCreate(World& w, Entity&) { loadSettings(w); }

void settingsDraw(World& w, Entity&) {
    ComfortGlobals& c = comfort(w);
    const TextStyle heading = TextStyle::solid(ink::kBlack, 1.1);
    const TextStyle value = TextStyle::solid(ink::kDarkGrey, 1);
    w.drawText(centredX("SETTINGS", 1.2), 80, "SETTINGS", TextStyle::solid(ink::kBlack, 1.2, 0.7));
    const char* names[] = {"Music", "Effects"};
    const SpriteId pip = w.spriteId("spr_volume_pip");
    for (int ch = 0; ch < 2; ++ch) {
        const int level = levelOf(c, ch);
        w.drawText(90, kRowLabelY[ch], names[ch], heading);
        w.drawTextf(level == 0 ? 630 : 612, kRowLabelY[ch] + 4, value, level == 0 ? "Off" : "%d%%", level * 10);
        // Filled pips up to the level, hollow ones after: the shape tells it.
        for (int k = 0; k < kLevels; ++k)
            w.drawSprite(pip, k < level ? 1 : 0, kPipLeft + kPipStep * k, kRowY[ch]);
    }
    w.drawText(90, 690, "Clear hints", heading);
    w.drawText(c.clearhints ? 520 : 506, 694, c.clearhints ? "ON" : "OFF", value);
    label(w, World::kViewWidth / 2, 780, "Every hint drawn at full strength.");
    const TextStyle sample = hintStyle(w, -1);
    const char* example = "This is how a hint looks.";
    w.drawText(centredX(example, 1), 880, example, sample);
}

}  // namespace

// ---- Kinds ----------------------------------------------------------------------------------

KindDef practiceButton() {
    KindDef k("practice");
    k.sprite("spr_practice")
        .depth(-100)
        .in({"rm_menu"}, Slot::Create, practiceButtonCreate)
        .on(Slot::Draw, practiceButtonDraw)
        .on(Slot::Tap, practiceButtonTap);
    return k;
}

KindDef settingsButton() {
    KindDef k("settings");
    k.sprite("spr_settings")
        .depth(-100)
        .in({"rm_menu"}, Slot::Create, settingsButtonCreate)
        .on(Slot::Draw, settingsButtonDraw)
        .on(Slot::Tap, settingsButtonTap);
    return k;
}

KindDef practiceController() {
    KindDef k("practice_controller");
    k.vars<ShelfVars>({field("bonuslabel", &ShelfVars::bonuslabel)})
        .in({"rm_practice"}, Slot::Create, practiceCreate)
        .in({"rm_practice"}, Slot::Draw, practiceDraw);
    return k;
}

KindDef practiceTile() {
    KindDef k("practice_tile");
    k.sprite("spr_practice_tile")
        .depth(-100)
        .vars<TileVars>({field("room", &TileVars::room)})
        .on(Slot::Draw, tileDraw)
        .on(Slot::Tap, tileTap);
    return k;
}

KindDef practiceRetry() {
    KindDef k("practice_retry");
    k.sprite("spr_practice_retry")
        .depth(-100)
        .on(Slot::Create, retryCreate)
        .on(Slot::Draw, retryDraw)
        .on(Slot::Tap, retryTap);
    return k;
}

KindDef settingsController() {
    KindDef k("settings_controller");
    k.in({"rm_settings"}, Slot::Create, settingsCreate).in({"rm_settings"}, Slot::Draw, settingsDraw);
    return k;
}

KindDef volumeButton(const char* name, const char* sprite, Handler tap) {
    KindDef k(name);
    k.sprite(sprite)
        .depth(-100)
        .vars<VolumeVars>({field("channel", &VolumeVars::channel)})
        .on(Slot::Held, volumeHeld)
        .on(Slot::Step, volumeStep)
        .on(Slot::Tap, tap);
    return k;
}
KindDef volumeDown() { return volumeButton("volume_down", "spr_volume_down", volumeDownTap); }
KindDef volumeUp() { return volumeButton("volume_up", "spr_volume_up", volumeUpTap); }

KindDef hintsSwitch() {
    KindDef k("hints_switch");
    k.sprite("spr_hints_switch").depth(-100).on(Slot::Step, switchStep).on(Slot::Tap, switchTap);
    return k;
}

void extendForComfort(KindTable& t) {
    registerComfort(t);
    t.extend("init").on(Slot::Create, [](World& w, Entity&) { loadSettings(w); });
    t.extend("global_controller")
        .on(Slot::Create, roomCreate)
        .on(Slot::Step, roomStep)
        .on(Slot::Draw, roomDraw);
    t.extend("home_menu").in({"rm_practice", "rm_settings"}, Slot::Tap, backToMenu);
}

}  // namespace tr::frontend
