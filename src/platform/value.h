// A game-wide or entity variable as the simulator sees it: a number, a
// string or an entity. Fields are reached by name through typed accessors built
// from member pointers, never through raw offsets.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tr {

// Generation-checked handle of an entity; stays safe when the entity is gone.
struct EntityRef {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
    friend bool operator==(EntityRef, EntityRef) = default;
};

using Value = std::variant<double, std::string, EntityRef>;

// One named field of some record type, reached through a type-erased object
// pointer that the owner of the table guarantees is of the right type.
struct Field {
    std::string_view name;
    std::function<Value(const void*)> get;
    // Returns false when the value has the wrong type for the field.
    std::function<bool(void*, const Value&)> set;
};

using FieldTable = std::vector<Field>;

// The one conversion of a number set by name (from a script or room data)
// into a variable of type M. A variable takes only what it can hold: a
// number out of its range, or a fraction for a whole-number variable, is
// refused, storing nothing, where a plain cast would be undefined or would
// quietly cut it.
template <class M>
bool assignNumber(M& dst, double d) {
    if constexpr (std::is_same_v<M, bool>) {
        dst = d != 0;
        return true;
    } else {
        static_assert(std::is_arithmetic_v<M>, "a number goes only into a number");
        if constexpr (std::is_integral_v<M>) {
            if (!(d > static_cast<double>(std::numeric_limits<M>::min()) - 1 &&
                  d < static_cast<double>(std::numeric_limits<M>::max()) + 1))
                return false;
            if (d != std::trunc(d)) return false;
        } else {
            if (!(d >= std::numeric_limits<M>::lowest() && d <= std::numeric_limits<M>::max())) return false;
        }
        dst = static_cast<M>(d);
        return true;
    }
}

template <class T, class M>
Field field(std::string_view name, M T::*member) {
    Field f;
    f.name = name;
    f.get = [member](const void* obj) -> Value {
        const M& v = static_cast<const T*>(obj)->*member;
        if constexpr (std::is_same_v<M, Value>) return v;
        else if constexpr (std::is_same_v<M, std::string>) return v;
        else if constexpr (std::is_same_v<M, EntityRef>) return v;
        else if constexpr (std::is_same_v<M, bool>) return v ? 1.0 : 0.0;
        else return static_cast<double>(v);
    };
    f.set = [member](void* obj, const Value& v) -> bool {
        M& dst = static_cast<T*>(obj)->*member;
        if constexpr (std::is_same_v<M, Value>) {
            dst = v;
            return true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (auto* s = std::get_if<std::string>(&v)) { dst = *s; return true; }
            return false;
        } else if constexpr (std::is_same_v<M, EntityRef>) {
            if (auto* r = std::get_if<EntityRef>(&v)) { dst = *r; return true; }
            return false;
        } else {
            auto* d = std::get_if<double>(&v);
            return d && assignNumber(dst, *d);
        }
    };
    return f;
}

// Numbers as the simulator and the event log print them: rounded to six
// decimals, without trailing zeros ("1", "0.3", "-1.5").
std::string formatNumber(double v);

inline const Field* findField(const FieldTable& table, std::string_view name) {
    for (const Field& f : table)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace tr
