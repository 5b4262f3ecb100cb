// An entity: the common properties every kind has, plus the kind's own
// variables in a typed record of the kind's choosing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "platform/value.h"

namespace tr {

using KindId = std::int32_t;

// Base of every kind's own variables. Kinds derive a plain struct from it.
struct KindVars {
    virtual ~KindVars() = default;
};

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

    template <class V>
    V& vars() {
        if (!vars_) fatal("a rule asks for the variables of a kind that declares none: give its KindDef a vars<T>()");
        return static_cast<V&>(*vars_);
    }
    KindVars* rawVars() { return vars_.get(); }

private:
    friend class World;
    std::unique_ptr<KindVars> vars_;
    bool wasOutside_ = false;
};

}  // namespace tr
