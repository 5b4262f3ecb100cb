// Entity kinds: a name that room data can use, a default sprite, the kind's
// own variables, and its rules. A kind fills the handler slots it needs; each
// rule set either applies in every room or names its rooms. Which rules apply
// is resolved once when a room loads.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entity.h"
#include "platform/value.h"

namespace tr {

class World;
using Handler = void (*)(World&, Entity&);

// The handler slots, in no particular order; World::frame() says when each runs.
enum class Slot {
    Create,      // the entity was just created (its room's placements are all in place)
    RoomStart,   // after every placement of the room has been created
    Step,        // every frame
    EndStep,     // every frame, after every entity's Step
    Draw,        // every frame; replaces drawing the entity's own sprite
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
    // start at their default values, and the ones the simulator may name.
    template <class V>
    KindDef& vars(FieldTable fields = {}) {
        makeVars_ = [] { return std::unique_ptr<KindVars>(new V()); };
        fields_ = std::move(fields);
        return *this;
    }

    // Rules for every room, then rules for named rooms.
    KindDef& on(Slot s, Handler h) { return in({}, s, h); }
    KindDef& in(std::initializer_list<const char*> rooms, Slot s, Handler h) {
        RuleSet* set = nullptr;
        std::vector<std::string> names(rooms.begin(), rooms.end());
        for (RuleSet& r : rules_)
            if (r.rooms == names && !r.handlers[static_cast<std::size_t>(s)]) set = &r;
        if (!set) set = &rules_.emplace_back(RuleSet{names, {}});
        set->handlers[static_cast<std::size_t>(s)] = h;
        return *this;
    }

    const std::string& name() const { return name_; }
    const std::string& defaultSprite() const { return sprite_; }
    double defaultDepth() const { return depth_; }
    const FieldTable& fields() const { return fields_; }
    const std::vector<RuleSet>& rules() const { return rules_; }
    std::unique_ptr<KindVars> makeVars() const { return makeVars_ ? makeVars_() : nullptr; }

private:
    std::string name_;
    std::string sprite_;
    double depth_ = 0;
    std::function<std::unique_ptr<KindVars>()> makeVars_;
    FieldTable fields_;
    std::vector<RuleSet> rules_;
};

// Lets a map keyed by std::string be searched with a string_view.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Every kind the game knows, registered once by name at start-up.
class KindTable {
public:
    KindId add(KindDef def) {
        assert(!byName_.count(def.name()) && "an entity kind is registered twice");
        const KindId id = static_cast<KindId>(kinds_.size());
        byName_.emplace(def.name(), id);
        kinds_.push_back(std::move(def));
        return id;
    }
    // Rules look kinds up by name every frame; this builds no string.
    KindId find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? -1 : it->second;
    }
    const KindDef& operator[](KindId id) const { return kinds_[static_cast<std::size_t>(id)]; }
    std::size_t size() const { return kinds_.size(); }

private:
    std::vector<KindDef> kinds_;
    std::unordered_map<std::string, KindId, NameHash, std::equal_to<>> byName_;
};

}  // namespace tr
