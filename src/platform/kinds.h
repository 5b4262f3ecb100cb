// Entity kinds: a name that room data can use, a default sprite, the kind's
// own variables, and its rules. A kind fills the handler slots it needs; each
// rule set either applies in every room or names its rooms. Which rules apply
// is resolved once when a room loads.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entity.h"
#include "platform/fatal.h"
#include "platform/room_name.h"
#include "platform/value.h"

namespace tr {

class World;

// Whether a key is one that every placement takes (x, opacity, sprite, ...).
bool isPlacementKey(std::string_view key);

using Handler = void (*)(World&, Entity&);

// The handler slots, in no particular order; World::frame() says when each runs.
enum class Slot {
    Create,      // the entity was just created (its room's placements are all in place)
    RoomStart,   // after every placement of the room has been created
    Step,        // every frame
    EndStep,     // every frame, after every entity's Step
    Late,        // every frame, after the end step and before drawing: rules
                 // that follow what the frame did (a bonus paid, a count-up)
    Draw,        // every frame; replaces drawing the entity's own sprite, and
                 // changes nothing but what is drawn
    Press,       // the finger went down on the entity
    Held,        // the finger is down on the entity (also the frame of the press)
    Tap,         // the finger was lifted on the entity
    AnyPress,    // the finger went down anywhere
    ScreenHeld,  // the finger is down anywhere
    AnyRelease,  // the finger was lifted anywhere
    Key,         // every frame; asks World for keys held and released
    Countdown,   // the entity's countdown ran out
    LeaveRoom,   // the entity's box has just left the room area
    Count
};
inline constexpr std::size_t kSlotCount = static_cast<std::size_t>(Slot::Count);

struct RuleSet {
    std::vector<std::string> rooms;  // empty: every room
    std::array<Handler, kSlotCount> handlers{};
};

class KindDef {
public:
    explicit KindDef(std::string name) : name_(std::move(name)) {}

    KindDef& sprite(std::string name) { sprite_ = std::move(name); return *this; }
    KindDef& depth(double d) { depth_ = d; return *this; }

    // The kind's own variables: a struct derived from KindVars whose members
    // start at their default values, and the ones the simulator and room data
    // may name. A family that extends the kind may declare a record of its
    // own the same way; each record is reached by its type (Entity::vars).
    template <class V>
    KindDef& vars(FieldTable fields = {}) {
        static_assert(std::is_base_of_v<KindVars, V>, "a kind's variables derive from KindVars");
        for (const VarsDef& d : vars_)
            if (d.type == std::type_index(typeid(V))) fatal("entity kind " + name_ + " declares one record of variables twice");
        if (vars_.size() == kMaxVarRecords) fatal("entity kind " + name_ + " has too many records of variables: raise kMaxVarRecords");
        for (const Field& f : fields) checkVariableName(f.name);
        vars_.push_back({std::type_index(typeid(V)), [] { return std::unique_ptr<KindVars>(new V()); },
                         [](KindVars& k) {
                             V* v = static_cast<V*>(&k);
                             std::destroy_at(v);
                             std::construct_at(v);
                         },
                         std::move(fields)});
        return *this;
    }

    // Rules for every room, then rules for named rooms.
    KindDef& on(Slot s, Handler h) { return in(std::vector<std::string>{}, s, h); }
    KindDef& in(std::initializer_list<const char*> rooms, Slot s, Handler h) {
        return in(std::vector<std::string>(rooms.begin(), rooms.end()), s, h);
    }
    KindDef& in(RoomList rooms, Slot s, Handler h) {
        std::vector<std::string> names;
        for (RoomName r : rooms) names.emplace_back(r.name);
        return in(std::move(names), s, h);
    }
    KindDef& in(std::vector<std::string> names, Slot s, Handler h) {
        RuleSet* set = nullptr;
        for (RuleSet& r : rules_)
            if (r.rooms == names && !r.handlers[static_cast<std::size_t>(s)]) set = &r;
        if (!set) set = &rules_.emplace_back(RuleSet{std::move(names), {}});
        set->handlers[static_cast<std::size_t>(s)] = h;
        return *this;
    }

    // The runtime draws a piece under the finger pressed, and one that
    // follows it lifted; a kind whose trick needs it to look untouched says
    // so, in every room or in the rooms named.
    KindDef& noTouchLook(std::initializer_list<const char*> rooms = {}) {
        noLook_.emplace_back(rooms.begin(), rooms.end());
        return *this;
    }
    bool touchLookIn(std::string_view room) const {
        for (const auto& rooms : noLook_)
            if (rooms.empty() || std::find(rooms.begin(), rooms.end(), room) != rooms.end()) return false;
        return true;
    }

    const std::string& name() const { return name_; }
    const std::string& defaultSprite() const { return sprite_; }
    double defaultDepth() const { return depth_; }
    const std::vector<RuleSet>& rules() const { return rules_; }

    // A variable of the kind by name, with the record it lives in; no field
    // when the kind declares none of that name.
    struct Variable {
        const Field* field = nullptr;
        std::size_t record = 0;
    };
    Variable variable(std::string_view name) const {
        for (std::size_t r = 0; r < vars_.size(); ++r)
            if (const Field* f = findField(vars_[r].fields, name)) return {f, r};
        return {};
    }
    std::size_t varRecords() const { return vars_.size(); }
    std::unique_ptr<KindVars> makeVars(std::size_t record) const { return vars_[record].make(); }
    // Puts a record this kind made back to its start values, in place.
    void resetVars(std::size_t record, KindVars& vars) const { vars_[record].reset(vars); }
    const FieldTable& varFields(std::size_t record) const { return vars_[record].fields; }

private:
    struct VarsDef {
        std::type_index type;
        std::function<std::unique_ptr<KindVars>()> make;
        std::function<void(KindVars&)> reset;
        FieldTable fields;
    };
    void checkVariableName(std::string_view var) const;

    std::string name_;
    std::string sprite_;
    double depth_ = 0;
    std::vector<VarsDef> vars_;
    std::vector<RuleSet> rules_;
    std::vector<std::vector<std::string>> noLook_;
};

// Lets a map keyed by std::string be searched with a string_view.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Base of a family's game-wide variables: a plain struct derived from it,
// declared in the family's own unit beside its rules.
struct GlobalVars {
    virtual ~GlobalVars() = default;
};

struct GlobalsDef {
    std::type_index type;
    std::function<std::unique_ptr<GlobalVars>()> make;
    FieldTable fields;
};

// A table keyed by room, as its unit declares it: what the table is, for the
// message that names it, and its keys.
struct RoomKeyTable {
    std::string table;
    std::vector<std::string> keys;
};

// Every kind the game knows, registered once by name at start-up, and the
// game-wide variables of the families that declare their own.
class KindTable {
public:
    // A second registration of a name is a fault of the table itself: no
    // build may start with one kind's rules split between two definitions.
    KindId add(KindDef def) {
        if (byName_.count(def.name())) fatal("entity kind " + def.name() + " is registered twice");
        const KindId id = static_cast<KindId>(kinds_.size());
        byName_.emplace(def.name(), id);
        kinds_.push_back(std::move(def));
        return id;
    }
    // Another unit's rules for a kind already registered: a family adds what
    // the kind does in its own rooms without touching the unit that owns it.
    // The reference is good until the next add().
    KindDef& extend(std::string_view name) {
        const KindId id = find(name);
        if (id < 0) fatal("cannot extend entity kind " + std::string(name) + ": it is not registered (yet)");
        return kinds_[static_cast<std::size_t>(id)];
    }
    // A family's game-wide variables, made afresh whenever the whole game
    // starts; reachable by their names like the run's own.
    template <class V>
    void globals(FieldTable fields) {
        static_assert(std::is_base_of_v<GlobalVars, V>);
        for (const GlobalsDef& g : globals_)
            if (g.type == std::type_index(typeid(V))) fatal("game-wide variables registered twice");
        globals_.push_back({std::type_index(typeid(V)), [] { return std::unique_ptr<GlobalVars>(new V()); },
                            std::move(fields)});
    }
    // A table keyed by room: the game checks every key against the room
    // files at start. A projection picks the key out of each row.
    template <class Rows, class Row, class Key>
    void roomKeys(std::string table, const Rows& rows, Key Row::*key) {
        static_assert(std::is_same_v<Key, RoomName>, "a table keyed by room keeps its keys as RoomName");
        RoomKeyTable t{std::move(table), {}};
        for (const Row& row : rows) t.keys.emplace_back((row.*key).name);
        roomKeys_.push_back(std::move(t));
    }
    void roomKeys(std::string table, RoomList rooms) {
        RoomKeyTable t{std::move(table), {}};
        for (RoomName r : rooms) t.keys.emplace_back(r.name);
        roomKeys_.push_back(std::move(t));
    }
    const std::vector<RoomKeyTable>& roomKeyTables() const { return roomKeys_; }

    // Rules look kinds up by name every frame; this builds no string.
    KindId find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? -1 : it->second;
    }
    const KindDef& operator[](KindId id) const { return kinds_[static_cast<std::size_t>(id)]; }
    std::size_t size() const { return kinds_.size(); }
    const std::vector<GlobalsDef>& globalsDefs() const { return globals_; }

private:
    std::vector<KindDef> kinds_;
    std::unordered_map<std::string, KindId, NameHash, std::equal_to<>> byName_;
    std::vector<GlobalsDef> globals_;
    std::vector<RoomKeyTable> roomKeys_;
};

}  // namespace tr
