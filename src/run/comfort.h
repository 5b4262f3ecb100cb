// What stands beside the scored run: practice (a room the player has reached,
// or a bonus room built outside the run, played alone), the nudge after repeated failures, and the comfort settings
// (music and effects volumes, clear hints). None of it touches a score, a
// best score, an achievement or a key the run itself stores.
//
//   State ........ ComfortGlobals, the game-wide variables of all three
//   Save file .... our own sections of user.ini: reached rooms, failures, settings
//   Run hooks .... what the run's controller, timer and hint texts ask of it
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kinds.h"
#include "platform/world.h"

namespace tr {

// ---- State ------------------------------------------------------------------

struct ComfortGlobals : GlobalVars {
    // 1 while a room started from the practice screen is being played; the
    // practice screen itself clears it.
    int practice = 0;
    std::string practiceroom;  // the room the practice screen started last
    int practiceoutcome = -1;  // how it ended: 1 solved, 0 failed, -1 not yet
    // The run's totals as the practice screen found them, put back whenever
    // it is entered again, so nothing a practised room adds survives it.
    int keptscore = 0, kepttime = 0, keptcourage = 0, keptsecret = 0;

    // Failures of the current room so far, this visit's included once it
    // has failed. The count reaches the save file as the next room starts,
    // so the frames of the failure pause write nothing.
    int roomfailures = 0;
    int failurecounted = 0;    // this visit's failure has been counted
    std::string failedroom;    // the room whose failure is still to be written
    std::string_view nudge;    // the line the failure sequence shows now, or empty

    int musiclevel = 10;       // 0 to 10: tenths of the music's gain
    int effectslevel = 10;     // 0 to 10: tenths of every other sound's gain
    int clearhints = 0;        // 1: hint texts at full opacity
    int settingsread = 0;      // the settings have been read from the save file
};

inline ComfortGlobals& comfort(World& w) { return w.globals<ComfortGlobals>(); }

// Registers the game-wide variables above.
void registerComfort(KindTable& t);

// ---- Save file --------------------------------------------------------------

inline constexpr std::string_view kReachedSection = "Reached";
inline constexpr std::string_view kFailuresSection = "Failures";
inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr int kLevels = 10;

// Rooms of a run that practice may offer: not the screens around the run,
// the results, or the final challenge and its intro, which have their own
// way in from the menu.
bool isPracticeRoom(std::string_view room);

// Records that a run has reached the room; writes only the first time.
bool markReached(const std::filesystem::path& folder, std::string_view room);
// Which of the candidates (room names that may be keys) a run has reached.
std::set<std::string> readReached(const std::filesystem::path& folder, const std::vector<std::string>& candidates);
// The rooms of the order, and the secret level and the final challenge's
// key, which are not.
std::vector<std::string> practiceCandidates(const std::vector<std::string>& order);

// The rooms the practice screen shows, in the run's order: those of `order`
// reached, with the secret level after RGB once it has been found.
std::vector<std::string> practiceRooms(const std::vector<std::string>& order, const std::set<std::string>& reached);

// Rooms built and drawn but left out of the run, so that its best total
// comes out true. Practice offers them as bonus rooms once a run has reached
// the final challenge, or once the player has seen every room of the run.
bool isBonusRoom(std::string_view room);
// A run has come to the final challenge (its intro counts): the key it
// leaves among the reached rooms, which is never a tile of its own.
inline constexpr std::string_view kFinalChallengeReached = "FinalChallenge";
bool markFinalChallengeReached(const std::filesystem::path& folder);
// The bonus rooms the practice screen shows: none until they are open, and
// none that the order itself holds.
std::vector<std::string> bonusRooms(const std::vector<std::string>& order, const std::set<std::string>& reached);

// Adds one failure of the room and returns how many it has now.
int addFailure(const std::filesystem::path& folder, std::string_view room);
int readFailures(const std::filesystem::path& folder, std::string_view room);

// Writes the failure the last room left to be written, if any: every room
// that can follow a failure calls it as it starts.
void writePendingFailure(World& w);

struct Settings {
    int music = kLevels;
    int effects = kLevels;
    bool clearHints = false;
    friend bool operator==(const Settings&, const Settings&) = default;
};
// A missing or damaged value reads as its default; a level out of range as
// the nearest end.
Settings readSettings(const std::filesystem::path& folder);
bool writeSettings(const std::filesystem::path& folder, const Settings& s);

// ---- Run hooks ----------------------------------------------------------------

// A table of kinds built without this unit (a test's own) has no practice.
inline bool inPractice(World& w) {
    const ComfortGlobals* c = w.findGlobals<ComfortGlobals>();
    return c && c->practice == 1;
}

// Reads the settings once per start of the game and hands the volumes to the
// sound layer.
void loadSettings(World& w);
void applyVolumes(World& w);

// Hint texts are drawn at half opacity, or fully for players who asked.
double hintOpacity(World& w);
// The one look of a hint text: black at the hint's opacity, its lines (split
// at '#') at a fixed spacing, kept to `wrapWidth` (-1: never broken).
TextStyle hintStyle(World& w, double wrapWidth = 800);

// The one line the failure sequence shows from the third failure of a room
// on: what kind of trick the room plays, never how to beat it.
inline constexpr int kNudgeAfter = 3;
std::string_view nudgeFor(std::string_view room);

}  // namespace tr
