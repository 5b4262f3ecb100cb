#include "tools/sim/draw_check.h"

#include <utility>
#include <vector>

namespace tr::sim {
namespace {

// What a rule may read, each part named, so that a difference says where it
// is. A sink takes a label (made only when it wants one) and a value.
template <class Sink>
void walk(World& w, Sink& sink) {
    auto value = [&](const Value& v, auto label) {
        if (const auto* d = std::get_if<double>(&v)) return sink.number(*d, label);
        if (const auto* s = std::get_if<std::string>(&v)) return sink.text(*s, label);
        const Entity* e = w.get(std::get<EntityRef>(v));
        sink.text(e ? w.kinds()[e->kind].name() + "#" + std::to_string(w.placeOf(*e)) : "none", label);
    };
    sink.text(w.roomName(), [] { return std::string("the room"); });
    sink.number(w.roomChangePending() ? 1 : 0, [] { return std::string("the room change"); });
    sink.number(w.view.x, [] { return std::string("the view"); });
    sink.number(w.view.y, [] { return std::string("the view"); });
    sink.number(static_cast<double>(w.log().pending().size()), [] { return std::string("the sounds and events"); });
    for (const Field& f : w.stateBase().fields())
        value(f.get(&w.stateBase()), [&] { return std::string(f.name); });
    for (const GlobalsDef& g : w.kinds().globalsDefs())
        for (const Field& f : g.fields) {
            const World::Variable v = w.variable(f.name);
            value(v.field->get(v.record), [&] { return std::string(f.name); });
        }
    for (const std::uint32_t slot : w.creationOrder()) {
        Entity& e = w.slot(slot);
        if (e.removed) continue;
        const KindDef& kind = w.kinds()[e.kind];
        auto name = [&](std::string_view what) {
            return kind.name() + "#" + std::to_string(w.placeOf(e)) + "." + std::string(what);
        };
        const std::pair<const char*, double> common[] = {
            {"x", e.x},         {"y", e.y},         {"xscale", e.xscale},         {"yscale", e.yscale},
            {"angle", e.angle}, {"opacity", e.opacity}, {"visible", e.visible ? 1 : 0}, {"depth", e.depth},
            {"sprite", static_cast<double>(e.sprite)}, {"frame", e.frame}, {"imagespeed", e.imagespeed},
            {"countdown", e.countdown}};
        // A plain pair, not a structured binding: clang before 16 cannot
        // capture a binding in a lambda, and the fuzzers build with clang 14.
        for (const auto& entry : common) sink.number(entry.second, [&] { return name(entry.first); });
        for (std::size_t r = 0; r < kind.varRecords(); ++r)
            for (const Field& f : kind.varFields(r)) value(f.get(e.rawVars(r)), [&] { return name(f.name); });
    }
}

// A fingerprint, for the frames where nothing changed: no labels made.
struct Fingerprint {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    void mix(const void* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 0x100000001b3ull;
        }
    }
    template <class L>
    void number(double d, L&&) { mix(&d, sizeof d); }
    template <class L>
    void text(const std::string& s, L&&) { mix(s.data(), s.size()), mix("", 1); }
};

// Every part with its label, for the frame where something did.
struct Labelled {
    std::vector<std::pair<std::string, std::string>> parts;
    template <class L>
    void number(double d, L&& label) { parts.emplace_back(label(), formatNumber(d)); }
    template <class L>
    void text(const std::string& s, L&& label) { parts.emplace_back(label(), "\"" + s + "\""); }
};

std::uint64_t fingerprint(World& w) {
    Fingerprint f;
    walk(w, f);
    return f.hash;
}

std::vector<std::pair<std::string, std::string>> labelled(World& w) {
    Labelled l;
    walk(w, l);
    return std::move(l.parts);
}

}  // namespace

void DrawCheck::frame(const World& world) {
    ++frames_;
    if (!problem_.empty()) return;
    // Lookups and drawing only: World hands them out through its non-const face.
    auto& w = const_cast<World&>(world);
    const Random random = w.random();
    const std::uint64_t before = fingerprint(w);
    w.redraw();
    std::string changed;
    if (!(random == w.random())) changed = "the random numbers";
    if (changed.empty() && fingerprint(w) != before) {
        // Drawn once more to name the change: drawing that changed state once
        // will change it again.
        const auto was = labelled(w);
        w.redraw();
        const auto now = labelled(w);
        for (std::size_t i = 0; changed.empty() && i < was.size() && i < now.size(); ++i)
            if (was[i] != now[i]) changed = was[i].first + " (" + was[i].second + " -> " + now[i].second + ")";
        if (changed.empty()) changed = was.size() != now.size() ? "the entities" : "the state";
    }
    if (!changed.empty())
        problem_ = "drawing frame " + std::to_string(frames_) + " of " + w.roomName() + " again changed " + changed;
}

}  // namespace tr::sim
