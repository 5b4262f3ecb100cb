/*
 * Turns room files and the room order into checked values, or into an AssetError that names the
 * file and line. loadRoom() splits the text into lines of words, reads each as a setting or a
 * placement, and gives up at the first fault. Once the whole room is known, outOfBounds() checks
 * the placements against its final size. loadRoomOrder() stands apart: it reads the list of names
 * and does not look at the rooms themselves.
 */
#include "platform/room_data.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/data_lines.h"

namespace tr {
namespace {

// Takes exactly # and six hex digits of either case. Each digit shifts the value by four bits, so
// #f4efe6 becomes 0xF4EFE6, and the casts to eight bits cut it into 244, 239 and 230.
std::optional<Colour> parseColour(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    unsigned v = 0;
    for (char c : s.substr(1)) {
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
    }
    return Colour{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                  static_cast<std::uint8_t>(v)};
}

// What a room can show: a place far outside it, or a picture scaled past
// twice the room's own size, is damage, and would cost the renderer
// textures of hundreds of megabytes (or sizes it cannot hold at all).
constexpr double kMaxRoomSide = 20000;
// Measured from each edge: in a room 800 wide, x may run from -10000 to 10800, both ends included.
constexpr double kMaxOutside = 10000;
// Applies to the size of the scale, whatever its sign; a negative scale is allowed.
constexpr double kMaxScale = 16;

// Returns the first placement that breaks a limit, or nothing when all pass. Every placement's
// kind must already be known to the table, because the lookup below uses the found index
// unchecked; loadRoom() refuses unknown kinds before it gets here.
std::optional<AssetError> outOfBounds(const RoomData& room, const AssetTables& assets, const KindTable& kinds) {
    // The longer side counts for both directions: a room of 800 by 1280 allows pictures up to 2560
    // units across, in width as well as height.
    const double most = 2 * std::max(room.width, room.height);
    for (const Placement& p : room.placements) {
        auto fail = [&](const std::string& what) { return AssetError{located(room.file, p.line, what)}; };
        if (p.x < -kMaxOutside || p.x > room.width + kMaxOutside || p.y < -kMaxOutside || p.y > room.height + kMaxOutside)
            return fail("the place " + formatNumber(p.x) + " " + formatNumber(p.y) + " lies more than " +
                        formatNumber(kMaxOutside) + " units outside the room");
        const double xs = p.xscale.value_or(1), ys = p.yscale.value_or(1);
        if (std::abs(xs) > kMaxScale || std::abs(ys) > kMaxScale)
            return fail("a scale must lie from -" + formatNumber(kMaxScale) + " to " + formatNumber(kMaxScale));
        SpriteId s = p.sprite.value_or(kNoSprite);
        // Without a sprite of its own the placement is measured by its kind's default. If that
        // names none either, there is no picture to measure, and only the place and scale limits
        // apply.
        if (s == kNoSprite) s = assets.sprite(kinds[kinds.find(p.kind)].defaultSprite());
        if (s == kNoSprite) continue;
        const SpriteInfo& info = assets.spriteInfo(s);
        // A picture 300 wide at xscale=-10 counts as 3000 across, too large for a room whose limit
        // is 2560.
        const double side = std::max(info.width * std::abs(xs), info.height * std::abs(ys));
        if (side > most)
            return fail("scaled so, " + info.name + " is " + formatNumber(std::round(side)) +
                        " units across; nothing in this room may be drawn larger than " + formatNumber(most));
    }
    return std::nullopt;
}

}  // namespace

// Settings may stand anywhere among the entity lines, and a repeated one replaces the earlier;
// those left out keep RoomData's defaults. The room's name is the file's name without its
// extension.
std::variant<RoomData, AssetError> loadRoom(const std::filesystem::path& file, const AssetTables& assets,
                                            const KindTable& kinds) {
    constexpr std::size_t kMaxRoomBytes = 1u << 20;
    // One byte more than the limit is asked for, so that a file too long can be told from one of
    // exactly 1048576 bytes.
    auto text = readWholeFile(file, kMaxRoomBytes + 1);
    if (!text) return AssetError{located(file, 0, "cannot read the room file")};
    if (text->size() > kMaxRoomBytes) return AssetError{located(file, 0, "larger than a room file can be (1 MiB)")};
    int bad = 0;
    auto lines = splitDataLines(*text, &bad);
    if (bad) return AssetError{located(file, bad, "unterminated quote")};

    RoomData room;
    room.name = file.stem().string();
    room.file = file;
    for (const DataLine& line : lines) {
        auto fail = [&](const std::string& what) { return AssetError{located(file, line.number, what)}; };
        const auto& w = line.words;
        if (w[0] == "size") {
            auto width = w.size() == 3 ? parseNumber(w[1]) : std::nullopt;
            auto height = w.size() == 3 ? parseNumber(w[2]) : std::nullopt;
            if (!width || !height || *width < 1 || *height < 1) return fail("expected size WIDTH HEIGHT");
            if (*width > kMaxRoomSide || *height > kMaxRoomSide)
                return fail("a room may be at most " + formatNumber(kMaxRoomSide) + " units a side");
            room.width = *width;
            room.height = *height;
            continue;
        }
        if (w[0] == "speed") {
            auto s = w.size() == 2 ? parseNumber(w[1]) : std::nullopt;
            // The range is tested before the cast, since converting a double that does not fit an
            // int is undefined. The comparison then refuses fractions: 59.5 would be cut to 59.
            if (!s || *s < 1 || *s > 1000 || *s != static_cast<int>(*s)) return fail("expected speed FRAMES");
            room.speed = static_cast<int>(*s);
            continue;
        }
        if (w[0] == "background") {
            auto c = w.size() == 2 ? parseColour(w[1]) : std::nullopt;
            if (!c) return fail("expected background #RRGGBB");
            room.background = *c;
            continue;
        }
        // Any first word that is not a setting must be an entity kind.
        const KindId kind = kinds.find(w[0]);
        if (kind < 0) return fail("unknown entity kind: " + w[0]);
        if (w.size() < 3) return fail("expected " + w[0] + " X Y");
        Placement p;
        p.kind = w[0];
        p.line = line.number;
        auto x = parseNumber(w[1]);
        auto y = parseNumber(w[2]);
        if (!x || !y) return fail("bad position: " + w[1] + " " + w[2]);
        p.x = *x;
        p.y = *y;
        std::set<std::string> seen;
        for (std::size_t i = 3; i < w.size(); ++i) {
            // Split at the first equals sign, so the value may hold more of them: a=b=c is the key
            // a with the value b=c.
            const std::size_t eq = w[i].find('=');
            if (eq == std::string::npos) return fail("expected key=value, got: " + w[i]);
            const std::string key = w[i].substr(0, eq);
            const std::string value = w[i].substr(eq + 1);
            if (!seen.insert(key).second) return fail("key given twice: " + key);
            if (key == "sprite") {
                const SpriteId id = assets.sprite(value);
                if (id == kNoSprite) return fail("unknown sprite: " + value);
                p.sprite = id;
                continue;
            }
            // The kind's own variables are looked up before the common keys below, so a variable
            // named depth would take depth= for itself. Only sprite= comes ahead of them.
            if (const KindDef::Variable var = kinds[kind].variable(key); var.field) {
                const Field* f = var.field;
                // Tried on a fresh record, so a value of the wrong type for
                // the variable is caught here rather than mid-run.
                auto n = parseNumber(value);
                // A value that reads as a number is tried as one first, and as the written text
                // only if the variable refuses it. The trial record is thrown away; what the
                // placement keeps is the form that was accepted.
                Value v = n ? Value{*n} : Value{value};
                auto trial = kinds[kind].makeVars(var.record);
                if (!f->set(trial.get(), v)) {
                    v = value;  // a number-like word for a text variable
                    if (!f->set(trial.get(), v)) return fail("wrong kind of value for " + key + ": " + value);
                }
                p.vars.emplace_back(key, std::move(v));
                continue;
            }
            auto n = parseNumber(value);
            if (!n) return fail("bad number for " + key + ": " + value);
            // The optional fields stay empty unless their key is given, which keeps "not said"
            // apart from a value equal to the default. Keys apply from left to right: scale=2
            // xscale=3 ends with 3 across and 2 down, while the reverse order ends with 2 for
            // both.
            if (key == "xscale") p.xscale = *n;
            else if (key == "yscale") p.yscale = *n;
            else if (key == "scale") p.xscale = p.yscale = *n;
            else if (key == "angle") p.angle = *n;
            else if (key == "opacity") {
                if (*n < 0 || *n > 1) return fail("opacity must lie from 0 to 1");
                p.opacity = *n;
            } else if (key == "visible") {
                if (*n != 0 && *n != 1) return fail("visible must be 0 or 1");
                p.visible = *n == 1;
            } else if (key == "depth") p.depth = *n;
            else if (key == "frame") p.frame = *n;
            else if (key == "imagespeed") p.imagespeed = *n;
            else return fail("unknown key: " + key);
        }
        room.placements.push_back(std::move(p));
    }
    // Has to wait for the last line, because a size line may come after the entities it limits.
    if (auto e = outOfBounds(room, assets, kinds)) return *e;
    return room;
}

// Keeps the names in file order, which is the order of the rooms. An empty list is an error too,
// so a caller that gets a list can rely on a first room.
std::variant<std::vector<std::string>, AssetError> loadRoomOrder(const std::filesystem::path& file) {
    const std::string why = unusableFile(file, "the asset folder");
    auto text = why.empty() ? readWholeFile(file, 1u << 20) : std::nullopt;
    // The reason is either what unusableFile() found, in which case no read is tried, or a plain
    // read error.
    if (!text) return AssetError{located(file, 0, "cannot read the room order: " + (why.empty() ? "read error" : why))};
    std::vector<std::string> order;
    std::set<std::string> seen;
    for (const DataLine& line : splitDataLines(*text)) {
        if (line.words.size() != 1) return AssetError{located(file, line.number, "expected one room name a line")};
        // The set only finds repeats; it sorts its names, so the order itself is kept in the
        // vector.
        if (!seen.insert(line.words[0]).second)
            return AssetError{located(file, line.number, "room listed twice: " + line.words[0])};
        order.push_back(line.words[0]);
    }
    if (order.empty()) return AssetError{located(file, 0, "the room order is empty")};
    return order;
}

}  // namespace tr
