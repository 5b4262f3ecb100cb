// Practice, the nudge and the comfort settings: their state, their sections
// of the save file, and the few answers the run asks of them.
//
//   Save file .... reached rooms, failures per room, the settings
//   Sound ........ the volumes, laid over the gains the rules set
//   Nudges ....... one line per room, pointing at the kind of trick
#include "run/comfort.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/ini.h"
#include "run/palette.h"
#include "run/save_file.h"

namespace tr {

namespace {
void declareRoomKeys(KindTable& t);
}

void registerComfort(KindTable& t) {
    declareRoomKeys(t);
    t.globals<ComfortGlobals>({
        field("practice", &ComfortGlobals::practice),
        field("practiceroom", &ComfortGlobals::practiceroom),
        field("practiceoutcome", &ComfortGlobals::practiceoutcome),
        field("roomfailures", &ComfortGlobals::roomfailures),
        // A view into the table of lines; the simulator reads it as a string.
        Field{"nudge", [](const void* g) -> Value { return std::string(static_cast<const ComfortGlobals*>(g)->nudge); },
              [](void*, const Value&) { return false; }},
        field("musiclevel", &ComfortGlobals::musiclevel),
        field("effectslevel", &ComfortGlobals::effectslevel),
        field("clearhints", &ComfortGlobals::clearhints),
    });
}

// ---- Save file --------------------------------------------------------------

namespace {

// A whole number, or nothing for anything else (blanks, signs of damage).
std::optional<int> number(const std::string& s) {
    int v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

int level(const IniFile& ini, std::string_view key) {
    const auto v = number(ini.get(kSettingsSection, key, ""));
    return v ? std::clamp(*v, 0, kLevels) : kLevels;
}

// The secret level has no place in the order: it follows the room that hides it.
constexpr RoomName kSecretLevel = "ElebirdVsSpidarms", kSecretsRoom = "RGB";
// The results, and the final challenge and its intro, which have their own
// way in from the menu.
constexpr RoomName kNotPractised[] = {"Results", "Excellent", "FinalChallenge"};
constexpr int kMostFailures = 1'000'000;

}  // namespace

bool isPracticeRoom(std::string_view room) {
    if (room.empty() || room.starts_with("rm_")) return false;
    return !contains(kNotPractised, room);
}

bool markReached(const std::filesystem::path& folder, std::string_view room) {
    if (!isPracticeRoom(room) || !IniFile::storable(kReachedSection, room)) return false;
    {
        // Most rooms are reached again and again: only the first time writes.
        const auto ini = readSave(folder);
        if (ini && ini->get(kReachedSection, room, "") == "yes") return true;
    }
    auto ini = updateSave(folder);
    if (!ini) return false;
    ini->set(kReachedSection, room, "yes");
    return ini->close();
}

std::set<std::string> readReached(const std::filesystem::path& folder, const std::vector<std::string>& candidates) {
    std::set<std::string> reached;
    const auto ini = readSave(folder);
    if (!ini) return reached;
    for (const std::string& room : candidates)
        if (IniFile::storable(kReachedSection, room) && ini->get(kReachedSection, room, "") == "yes") reached.insert(room);
    return reached;
}

std::vector<std::string> practiceRooms(const std::vector<std::string>& order, const std::set<std::string>& reached) {
    std::vector<std::string> rooms;
    for (const std::string& room : order) {
        if (!isPracticeRoom(room) || !reached.count(room)) continue;
        if (std::find(rooms.begin(), rooms.end(), room) != rooms.end()) continue;
        rooms.push_back(room);
        // Only once a run has found it.
        if (kSecretsRoom == room && reached.count(std::string(kSecretLevel.name))) rooms.emplace_back(kSecretLevel.name);
    }
    return rooms;
}

std::vector<std::string> practiceCandidates(const std::vector<std::string>& order) {
    std::vector<std::string> all = order;
    all.emplace_back(kSecretLevel.name);
    all.emplace_back(kFinalChallengeReached);
    return all;
}

namespace {

// Each repeats a trick that a room of the run already plays.
constexpr RoomName kBonusRooms[] = {"Plainburger", "LogicalSequence2", "HiddenObject2", "WorldFoods", "_5_Differences"};

}  // namespace

bool isBonusRoom(std::string_view room) { return contains(kBonusRooms, room); }

bool markFinalChallengeReached(const std::filesystem::path& folder) {
    {
        const auto ini = readSave(folder);
        if (ini && ini->get(kReachedSection, kFinalChallengeReached, "") == "yes") return true;
    }
    auto ini = updateSave(folder);
    if (!ini) return false;
    ini->set(kReachedSection, kFinalChallengeReached, "yes");
    return ini->close();
}

std::vector<std::string> bonusRooms(const std::vector<std::string>& order, const std::set<std::string>& reached) {
    const bool sawTheRun = std::any_of(order.begin(), order.end(), isPracticeRoom) &&
                           std::all_of(order.begin(), order.end(), [&](const std::string& room) {
                               return !isPracticeRoom(room) || reached.count(room);
                           });
    std::vector<std::string> rooms;
    if (!reached.count(std::string(kFinalChallengeReached)) && !sawTheRun) return rooms;
    for (RoomName room : kBonusRooms)
        if (std::find(order.begin(), order.end(), room.name) == order.end()) rooms.emplace_back(room.name);
    return rooms;
}

namespace {

// A damaged count starts again; a huge one stays where it is.
int storedFailures(const IniFile& ini, std::string_view room) {
    const auto stored = number(ini.get(kFailuresSection, room, "0"));
    return stored && *stored > 0 ? std::min(*stored, kMostFailures) : 0;
}

}  // namespace

int readFailures(const std::filesystem::path& folder, std::string_view room) {
    const auto ini = readSave(folder);
    if (!ini || !IniFile::storable(kFailuresSection, room)) return 0;
    return storedFailures(*ini, room);
}

int addFailure(const std::filesystem::path& folder, std::string_view room) {
    auto ini = updateSave(folder);
    if (!ini || !IniFile::storable(kFailuresSection, room)) return 1;
    const int count = std::min(storedFailures(*ini, room) + 1, kMostFailures);
    ini->set(kFailuresSection, room, std::to_string(count));
    ini->close();
    return count;
}

Settings readSettings(const std::filesystem::path& folder) {
    Settings s;
    const auto ini = readSave(folder);
    if (!ini) return s;
    s.music = level(*ini, "music");
    s.effects = level(*ini, "effects");
    s.clearHints = ini->get(kSettingsSection, "clearhints", "no") == "yes";
    return s;
}

bool writeSettings(const std::filesystem::path& folder, const Settings& s) {
    auto ini = updateSave(folder);
    if (!ini) return false;
    ini->set(kSettingsSection, "music", std::to_string(std::clamp(s.music, 0, kLevels)));
    ini->set(kSettingsSection, "effects", std::to_string(std::clamp(s.effects, 0, kLevels)));
    ini->set(kSettingsSection, "clearhints", s.clearHints ? "yes" : "no");
    return ini->close();
}

// ---- Sound --------------------------------------------------------------------

void applyVolumes(World& w) {
    const ComfortGlobals& c = comfort(w);
    w.sound().setVolumes(c.musiclevel / double(kLevels), c.effectslevel / double(kLevels));
}

void loadSettings(World& w) {
    ComfortGlobals& c = comfort(w);
    if (c.settingsread) return;
    const Settings s = readSettings(w.saveDir);
    c.musiclevel = s.music;
    c.effectslevel = s.effects;
    c.clearhints = s.clearHints ? 1 : 0;
    c.settingsread = 1;
    applyVolumes(w);
}

void writePendingFailure(World& w) {
    ComfortGlobals& c = comfort(w);
    if (c.failedroom.empty()) return;
    addFailure(w.saveDir, c.failedroom);
    c.failedroom.clear();
}

double hintOpacity(World& w) {
    const ComfortGlobals* c = w.findGlobals<ComfortGlobals>();
    return c && c->clearhints == 1 ? 1.0 : 0.5;
}

TextStyle hintStyle(World& w, double wrapWidth) {
    TextStyle s = TextStyle::solid(ink::kBlack, 1, hintOpacity(w));
    s.lineSpacing = 38;
    s.wrapWidth = wrapWidth;
    return s;
}

// ---- Nudges -----------------------------------------------------------------

namespace {

struct Nudge {
    RoomName room;
    std::string_view line;
};

// Each line names the kind of trick, never the move. Rooms of one family
// share the family's idea, so their lines stay close.
constexpr Nudge kNudges[] = {
    // Buttons.
    {"Tap", "Mind where your#finger wanders."},
    {"Cool", "Think about what#makes things cool."},
    {"Slide", "Not every place that#looks right is right."},
    {"Slide2", "Shapes know where#they belong."},
    {"Purple", "Colours can be mixed."},
    {"HideMe", "The title is part#of the puzzle."},
    // RGB, the secret level and the judgment rooms.
    {"RGB", "The title is part#of the puzzle."},
    {"ProperAngle", "Where you let go#is what counts."},
    {"SameSize", "Drawn the same size is#not the same size."},
    {"Opposites", "Every piece has#an opposite."},
    // Driving, the coin machine, zombies, proper shadow.
    {"DriveHerHome", "Who is missing#from the car?"},
    {"DriveThemHome", "Who is missing#from the car?"},
    {"InsertCoin", "Read the machine.#Take it literally."},
    {"PushToReject", "Read the machine.#Take it literally."},
    {"TroubleMaker", "Sometimes the wrong#thing is the right one."},
    {"Credit0", "Read the machine.#Take it literally."},
    {"FreePlay", "Read the machine.#Take it literally."},
    {"MatchThree", "Not every game is#the game it looks like."},
    {"Zombie", "Hurry, and you#leave it behind."},
    {"Zombies", "Find the way out#before you run."},
    {"Zooombieeesss", "Count them again."},
    {"ProperShadow", "Where is the light#coming from?"},
    {"ProperShadow2", "Where is the light#coming from?"},
    // Finding and matching, too hot, omelette, cassette tape.
    {"HiddenObject", "Look a little further#before you choose."},
    {"HiddenObject2", "Look a little further#before you choose."},
    {"HiddenObject3", "Look a little further#before you choose."},
    {"_5_Differences", "Count again: the title#says how many."},
    {"_7_Differences", "Count again: the title#says how many."},
    {"WorldFoods", "Every dish comes#from somewhere."},
    {"WorldFoods2", "Every dish comes#from somewhere."},
    {"Associations", "Every ball has#its own game."},
    {"TooHot", "Ask what is making#it so hot."},
    {"WayTooHot", "Ask what is making#it so hot."},
    {"Omelette", "Think like a cook:#what comes first?"},
    {"OmeletteWithCheese", "Think like a cook:#what comes first?"},
    {"ManualRewind", "Think back to#the nineties."},
    {"TapeRepair", "What does the tape need?"},
    {"NoRecording", "Cassettes have a secret#of their own."},
    // Logic and shapes, the baby, burgers, the robot, the gift.
    {"LogicalSequence", "Follow how the#corners turn."},
    {"LogicalSequence2", "Follow how the#corners turn."},
    {"LogicalSequence3", "Follow how the#corners turn."},
    {"Square", "The title is part#of the puzzle."},
    {"FeedTheBaby", "Babies need more#than food."},
    {"Cheeseburger", "The title is#the recipe."},
    {"Hamburger", "The title is#the recipe."},
    {"Plainburger", "The title is#the recipe."},
    {"CleanTheMess", "Don't make#a new mess."},
    {"BuildARobot", "Everything has#its place."},
    {"WrapAndGive", "A present needs#something inside."},
};

constexpr std::string_view kGeneral = "The obvious move is#often the trap.";

void declareRoomKeys(KindTable& t) {
    t.roomKeys("the nudges (comfort.cpp)", kNudges, &Nudge::room);
    t.roomKeys("the rooms practice leaves out (comfort.cpp)", kNotPractised);
    static constexpr RoomName kSecret[] = {kSecretLevel, kSecretsRoom};
    t.roomKeys("the secret level and the room that hides it (comfort.cpp)", kSecret);
    t.roomKeys("the bonus rooms (comfort.cpp)", kBonusRooms);
}

}  // namespace

std::string_view nudgeFor(std::string_view room) {
    for (const Nudge& n : kNudges)
        if (n.room == room) return n.line;
    return kGeneral;
}

}  // namespace tr
