// The room data of the whole game, checked at once: what a test runs over
// every shipped room so that bad data never reaches a player. Each problem
// names its file (and line, where there is one).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/kinds.h"

namespace tr {

// Every room file under the assets' rooms folder loads (no unknown kind, key
// or value); every room of `order` has its file; no two room files differ
// only in the case of their names (they would be one file on some systems);
// a room that holds a global_controller holds exactly one, and exactly one
// each of the entities the controller drives. No room is empty or cut short
// in its last line, and every room of the run (after rm_menu in `order`, but
// for the front end's rm_ rooms, and the rooms of `byName`) holds a
// global_controller.
std::vector<std::string> checkRooms(const AssetTables& assets, const KindTable& kinds,
                                    const std::vector<std::string>& order,
                                    const std::vector<std::string>& byName = {});

// Every room name that some kind's rules are registered for (KindDef::in).
std::set<std::string> ruleRoomNames(const KindTable& kinds);

// Every room that a table keyed by room names (KindTable::roomKeys), and
// every room a kind's rules stand in, has its room file. Each problem names
// the table and the key.
std::vector<std::string> checkRoomKeys(const AssetTables& assets, const KindTable& kinds);

}  // namespace tr
