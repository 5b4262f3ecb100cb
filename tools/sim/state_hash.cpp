#include "tools/sim/state_hash.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tr::sim {

void StateHash::add(std::string_view bytes) {
    for (const char c : bytes) {
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= 0x100000001b3ull;
    }
    // A separator, so that "ab" + "c" and "a" + "bc" differ.
    hash_ ^= 0xff;
    hash_ *= 0x100000001b3ull;
}

// Numbers as the scripts print them (six decimals): a last-bit difference
// between two builds' floating point is no change of behaviour.
void StateHash::add(const Value& v, const World& world) {
    if (const auto* d = std::get_if<double>(&v)) return add(formatNumber(*d));
    if (const auto* s = std::get_if<std::string>(&v)) return add("\"" + *s + "\"");
    // Lookups only: World hands out entities through its non-const face.
    auto& w = const_cast<World&>(world);
    const Entity* e = w.get(std::get<EntityRef>(v));
    add(e ? w.kinds()[e->kind].name() + "#" + std::to_string(w.placeOf(*e)) : std::string("none"));
}

void StateHash::frame(const World& world) {
    auto& w = const_cast<World&>(world);
    ++frames_;
    add(w.roomName());
    // By name, whichever record holds a variable: moving one between the
    // run's state and a family's leaves the fingerprint as it was.
    std::vector<std::string_view> names;
    for (const Field& f : w.stateBase().fields()) names.push_back(f.name);
    for (const GlobalsDef& g : w.kinds().globalsDefs())
        for (const Field& f : g.fields) names.push_back(f.name);
    std::sort(names.begin(), names.end());
    for (const std::string_view name : names) {
        const World::Variable var = w.variable(name);
        add(name);
        add(var.field->get(var.record), world);
    }
    for (const std::uint32_t slot : w.creationOrder()) {
        Entity& e = w.slot(slot);
        if (e.removed) continue;
        add(w.kinds()[e.kind].name());
        add(formatNumber(e.x));
        add(formatNumber(e.y));
        add(e.visible ? "1" : "0");
        const KindDef& kind = w.kinds()[e.kind];
        for (std::size_t r = 0; r < kind.varRecords(); ++r)
            for (const Field& f : kind.varFields(r)) add(f.get(e.rawVars(r)), world);
    }
}

std::string StateHash::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

}  // namespace tr::sim
