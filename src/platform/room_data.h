// Room data: one text file per room (rooms/NAME.room) saying which entities
// stand in it, where, and with which start values; and rooms/order.txt, the
// fixed order of the rooms. Everything is checked on load and every problem
// names the file and line.
//
//   # a comment
//   size 800 1280              room size in room units (default: the view)
//   speed 60                   frames per second (default 60)
//   background #f4efe6         clear colour behind everything
//   button_blue 400 640 scale=1.2 depth=-10
//
// An entity line is KIND X Y followed by any of: xscale= yscale= scale= angle=
// opacity= visible=0|1 depth= sprite=NAME frame= imagespeed=, and any of the
// kind's own variables by name (a number, or a word or "quoted words").
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/assets.h"
#include "platform/geometry.h"
#include "platform/kinds.h"
#include "platform/value.h"

namespace tr {

struct Placement {
    std::string kind;
    int line = 0;
    double x = 0, y = 0;
    std::optional<double> xscale, yscale, angle, opacity, depth, frame, imagespeed;
    std::optional<bool> visible;
    std::optional<SpriteId> sprite;
    // Start values of the kind's own variables, checked against it on load.
    std::vector<std::pair<std::string, Value>> vars;
};

struct RoomData {
    std::string name;
    std::filesystem::path file;
    double width = 800, height = 1280;
    int speed = 60;
    Colour background{244, 239, 230};
    std::vector<Placement> placements;
};

// `kinds` are the entity kinds room data may name, with their variables.
std::variant<RoomData, AssetError> loadRoom(const std::filesystem::path& file, const AssetTables& assets,
                                            const KindTable& kinds);

// The room order: one room name a line. A name listed twice is an error.
std::variant<std::vector<std::string>, AssetError> loadRoomOrder(const std::filesystem::path& file);

}  // namespace tr
