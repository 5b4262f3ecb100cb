/*
 * Looks for bad room data from both ends and gathers the problems as text instead of stopping at
 * the first. checkRooms starts from the files in the rooms folder and the run's order, and judges
 * what each file holds; checkRoomKeys starts from the room names in the kind table and asks for
 * their files. Nothing is kept between calls, and an empty result means no problem was found.
 */
#include "game/room_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "platform/data_lines.h"
#include "platform/room_data.h"

namespace tr {

std::vector<std::string> checkRooms(const AssetTables& assets, const KindTable& kinds,
                                    const std::vector<std::string>& order, const std::vector<std::string>& byName) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    const fs::path dir = assets.roomsDir();
    std::vector<fs::path> files;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception; the names in the order are still looked up one by one.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".room") files.push_back(entry.path());
    // A folder is listed in no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    for (const std::string& room : order)
        if (!fs::is_regular_file(dir / (room + ".room"), ec))
            problems.push_back(located(dir / "order.txt", 0, "names " + room + ", which has no room file"));

    std::map<std::string, fs::path> byFoldedName;
    for (const fs::path& file : files) {
        std::string folded = file.stem().string();
        std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
        // emplace keeps the entry already there, so a later twin is compared with the first in
        // sorted order: Baby.room and baby.room give one problem, on baby.room.
        if (auto [it, fresh] = byFoldedName.emplace(folded, file); !fresh)
            problems.push_back(located(file, 0, "differs from " + it->second.filename().string() + " only in case"));
    }

    // The rooms of the run, which the player can only leave by solving or
    // failing them: after the menu in the order, and those reached by name.
    std::set<std::string> run(byName.begin(), byName.end());
    // Without rm_menu the order adds nothing. From A, rm_menu, B only B goes in: A stands before
    // the menu, and rm_menu itself fails the prefix test.
    for (auto it = std::find(order.begin(), order.end(), "rm_menu"); it != order.end(); ++it)
        if (!it->starts_with("rm_")) run.insert(*it);

    for (const fs::path& file : files) {
        // A file cut short mid-line may still read as a room, a smaller one.
        if (const auto text = readWholeFile(file, 1u << 20); text && !text->empty() && text->back() != '\n') {
            problems.push_back(located(file, 0, "cut short: its last line does not end"));
            continue;
        }
        // A file that is empty or could not be read passes the test above, so loadRoom decides on
        // it.
        auto loaded = loadRoom(file, assets, kinds);
        if (auto* e = std::get_if<AssetError>(&loaded)) {
            problems.push_back(e->message);
            continue;
        }
        std::map<std::string, int> count;
        for (const Placement& p : std::get<RoomData>(loaded).placements) ++count[p.kind];
        if (count.empty()) {
            problems.push_back(located(file, 0, "holds no entity: an empty room has no way on"));
            continue;
        }
        if (!count.count("global_controller")) {
            if (run.count(file.stem().string()))
                problems.push_back(located(file, 0, "has no global_controller; a room of the run needs one to end"));
            continue;
        }
        // Each kind is judged alone: two stars and no home give two problems, "has 2 star" and
        // "has 0 home". Zero global_controllers cannot get this far.
        for (const char* needed : {"global_controller", "success", "failure", "star", "reset", "home"}) {
            const int n = count.count(needed) ? count[needed] : 0;
            if (n != 1)
                problems.push_back(located(file, 0, "has " + std::to_string(n) + " " + needed +
                                                        "; a room with a global_controller needs exactly one"));
        }
    }
    return problems;
}

std::vector<std::string> checkRoomKeys(const AssetTables& assets, const KindTable& kinds) {
    std::vector<std::string> problems;
    auto check = [&](const std::string& table, const std::string& key) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(assets.roomsDir() / (key + ".room"), ec))
            problems.push_back(table + " names room \"" + key + "\", which has no room file");
    };
    for (const RoomKeyTable& t : kinds.roomKeyTables())
        for (const std::string& key : t.keys) check(t.table, key);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const KindDef& def = kinds[static_cast<KindId>(k)];
        // Several rule sets of one kind may name the same room; the set reports it once per kind.
        std::set<std::string> rooms;
        for (const RuleSet& set : def.rules()) rooms.insert(set.rooms.begin(), set.rooms.end());
        for (const std::string& room : rooms) check("the rules of entity kind " + def.name(), room);
    }
    return problems;
}

std::set<std::string> ruleRoomNames(const KindTable& kinds) {
    std::set<std::string> names;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (const RuleSet& set : kinds[static_cast<KindId>(k)].rules()) names.insert(set.rooms.begin(), set.rooms.end());
    return names;
}

}  // namespace tr
