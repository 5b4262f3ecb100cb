// A room's name where a table uses it as a key. Rules and tables name rooms
// by their file names; every table keyed by room declares its keys to the
// table of kinds (KindTable::roomKeys), and the game checks each of them
// against the room files before the first frame, so a misspelt key stops
// the game at start rather than quietly never matching.
#pragma once

#include <span>
#include <string_view>

namespace tr {

struct RoomName {
    std::string_view name;
    // From a literal, so tables stay as plain as a list of words.
    constexpr RoomName(const char* n) : name(n) {}
    constexpr explicit RoomName(std::string_view n) : name(n) {}
    friend constexpr bool operator==(RoomName a, RoomName b) { return a.name == b.name; }
    friend constexpr bool operator==(RoomName a, std::string_view b) { return a.name == b; }
};

// A named list of rooms: a table's keys, or the rooms a rule set stands in.
using RoomList = std::span<const RoomName>;

inline constexpr bool contains(RoomList rooms, std::string_view room) {
    for (RoomName r : rooms)
        if (r == room) return true;
    return false;
}

}  // namespace tr
