// An entity: the common properties every kind has, plus the kind's own
// variables in a typed record of the kind's choosing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "platform/value.h"

namespace tr {

using KindId = std::int32_t;

// Base of every kind's own variables. Kinds derive a plain struct from it.
struct KindVars {
    virtual ~KindVars() = default;
};

// A kind's variables come in records: the one of the unit that defines the
// kind, and one of each family that extends it with variables of its own.
inline constexpr std::size_t kMaxVarRecords = 4;

[[noreturn]] void missingKindVars(const std::type_info& asked, bool hasAny);

struct Entity {
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;  // negative mirrors
    double angle = 0;               // degrees, counter-clockwise
    double opacity = 1;
    bool visible = true;
    double depth = 0;               // larger is further back
    SpriteId sprite = kNoSprite;
    double frame = 0;               // sprite frame, advanced by imagespeed each frame
    double imagespeed = 1;
    int countdown = -1;             // frames left; the handler runs when it reaches 0

    KindId kind = -1;
    EntityRef ref;
    std::uint64_t serial = 0;       // creation order, over the whole game
    bool removed = false;

    // The record of type V, which the kind (or a family extending it) must
    // have declared: asking for any other type stops with the fix.
    template <class V>
    V& vars() {
        static_assert(std::is_base_of_v<KindVars, V>, "a kind's variables derive from KindVars");
        for (const auto& r : vars_) {
            if (!r) continue;
            KindVars& record = *r;
            if (typeid(record) == typeid(V)) return static_cast<V&>(record);
        }
        missingKindVars(typeid(V), static_cast<bool>(vars_[0]));
    }
    // The record a field of the kind lives in, by its place among the kind's records.
    KindVars* rawVars(std::size_t record) { return record < kMaxVarRecords ? vars_[record].get() : nullptr; }

private:
    friend class World;
    std::array<std::unique_ptr<KindVars>, kMaxVarRecords> vars_;
    bool wasOutside_ = false;
};

}  // namespace tr
