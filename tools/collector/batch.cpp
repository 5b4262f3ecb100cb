/*
 * Checks a posted JSON document field by field and turns it into a typed Batch, or into a Refusal
 * whose text names what was wrong. The helpers throw Bad at the first problem and readBatch
 * catches it in one place, so a half-filled Batch is destroyed on the way and does not reach the
 * caller. readBatch reads the document's own fields, then passes the elements of the events array
 * to readEvent, which puts the element's index into its messages. Unknown fields are refused too,
 * so a field added to the document must also be added to a key list here.
 */
#include "batch.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace collector {
namespace {

using nlohmann::json;

// Integers as JSON carries them exactly (a double's 53 bits): a sequence
// number or frame past that could not have come from the game.
constexpr std::int64_t kMaxInteger = (std::int64_t{1} << 53) - 1;

// Carries a refusal out of the nested readers. readBatch catches only this type, so another
// exception, such as a failed allocation, passes through to its caller.
struct Bad {
    std::string reason;
};

// `unknown` is written only when the result is false. It then holds the first stranger in the
// object's own iteration order, which nlohmann::json sorts by key, not the order of the posted
// text.
bool onlyKeys(const json& o, std::initializer_list<std::string_view> keys, std::string& unknown) {
    for (const auto& [k, v] : o.items()) {
        (void)v;
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) {
            unknown = k;
            return false;
        }
    }
    return true;
}

// `max` counts bytes, not characters: a name of 150 two-byte letters takes 300 bytes and fails a
// limit of 200.
std::string text(const json& o, const char* key, std::size_t max, const std::string& where) {
    const auto it = o.find(key);
    if (it == o.end()) throw Bad{where + key + " is missing"};
    if (!it->is_string()) throw Bad{where + key + " must be a string"};
    std::string s = it->get<std::string>();
    if (s.empty()) throw Bad{where + key + " is empty"};
    if (s.size() > max) throw Bad{where + key + " is longer than " + std::to_string(max) + " bytes"};
    return s;
}

std::int64_t integer(const json& o, const char* key, const std::string& where) {
    const auto it = o.find(key);
    if (it == o.end()) throw Bad{where + key + " is missing"};
    // The parser stores a whole number without a minus sign as unsigned, and is_number_integer is
    // true for those as well, so this test has to come first. 7 is accepted here, -7 falls through
    // to the next test, and 7.0 is a floating-point value that reaches the last throw.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMaxInteger)) throw Bad{where + key + " is too large"};
        return static_cast<std::int64_t>(v);
    }
    if (it->is_number_integer()) throw Bad{where + key + " must not be negative"};
    throw Bad{where + key + " must be a whole number"};
}

bool hexSession(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The three fields common to all kinds are read first, because the type decides which key list
// applies. A field of another kind is refused: a screen view with a step gives "events[2].step is
// not a field of a screen view".
Event readEvent(const json& j, std::size_t i) {
    const std::string where = "events[" + std::to_string(i) + "].";
    if (!j.is_object()) throw Bad{"events[" + std::to_string(i) + "] must be an object"};
    Event e;
    e.seq = integer(j, "seq", where);
    e.frame = integer(j, "frame", where);
    e.type = text(j, "type", 16, where);
    std::string unknown;
    if (e.type == "screen") {
        if (!onlyKeys(j, {"seq", "frame", "type", "name"}, unknown)) throw Bad{where + unknown + " is not a field of a screen view"};
        e.name = text(j, "name", kMaxText, where);
    } else if (e.type == "event") {
        if (!onlyKeys(j, {"seq", "frame", "type", "category", "action"}, unknown))
            throw Bad{where + unknown + " is not a field of an event"};
        e.category = text(j, "category", kMaxText, where);
        e.action = text(j, "action", kMaxText, where);
    } else if (e.type == "room") {
        if (!onlyKeys(j, {"seq", "frame", "type", "name", "step", "order"}, unknown))
            throw Bad{where + unknown + " is not a field of a room"};
        e.name = text(j, "name", kMaxText, where);
        e.step = text(j, "step", 16, where);
        if (e.step != "enter" && e.step != "solved" && e.step != "failed")
            throw Bad{where + "step must be enter, solved or failed"};
        // The order is optional, and without it the event keeps its default of -1. The bound is
        // tested on the 64-bit value, before the cast to int could cut it.
        if (j.contains("order")) {
            const std::int64_t o = integer(j, "order", where);
            if (o > 10000) throw Bad{where + "order is too large"};
            e.order = static_cast<int>(o);
        }
    } else {
        throw Bad{where + "type must be screen, event or room"};
    }
    return e;
}

}  // namespace

std::variant<Batch, Refusal> readBatch(std::string_view body) {
    if (body.size() > kMaxBody) return Refusal{"the batch is larger than " + std::to_string(kMaxBody) + " bytes"};
    // The parser refuses text that is not UTF-8, so nothing malformed is stored.
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    // The parse was told not to throw, so broken syntax comes back as a discarded value that must
    // be tested before any other use.
    if (doc.is_discarded()) return Refusal{"the batch is not JSON"};
    if (!doc.is_object()) return Refusal{"the batch must be a JSON object"};
    try {
        std::string unknown;
        // Done before the fields are read, so that a misspelt optional field such as carried is
        // reported instead of passing as absent.
        if (!onlyKeys(doc, {"schema", "game", "edition", "property", "session", "events", "carried"}, unknown))
            throw Bad{unknown + " is not a field of a batch"};
        const auto schema = doc.find("schema");
        if (schema == doc.end()) throw Bad{"schema is missing"};
        if (!schema->is_number_integer() || schema->get<std::int64_t>() != kSchema)
            throw Bad{"schema must be " + std::to_string(kSchema)};
        Batch b;
        b.game = text(doc, "game", 32, "");
        b.edition = text(doc, "edition", 16, "");
        if (b.edition != "free" && b.edition != "adfree") throw Bad{"edition must be free or adfree"};
        b.property = text(doc, "property", 64, "");
        // The limit is wider than the 32 digits wanted: 40 bytes get the message about hex digits,
        // 70 the one about length.
        b.session = text(doc, "session", 64, "");
        if (!hexSession(b.session)) throw Bad{"session must be 32 lower-case hex digits"};
        if (const auto c = doc.find("carried"); c != doc.end()) {
            if (!c->is_boolean()) throw Bad{"carried must be true or false"};
            b.carried = c->get<bool>();
        }
        const auto events = doc.find("events");
        if (events == doc.end()) throw Bad{"events is missing"};
        if (!events->is_array()) throw Bad{"events must be an array"};
        if (events->empty()) throw Bad{"events is empty"};
        if (events->size() > kMaxEvents) throw Bad{"more than " + std::to_string(kMaxEvents) + " events in one batch"};
        b.events.reserve(events->size());
        for (std::size_t i = 0; i < events->size(); ++i) {
            Event e = readEvent((*events)[i], i);
            // The sender numbers a session's events in order; a batch that
            // goes back is not one of its documents.
            if (!b.events.empty() && e.seq <= b.events.back().seq)
                throw Bad{"events[" + std::to_string(i) + "].seq does not increase"};
            // Gaps in the numbering are accepted: 4, 5, 9 passes, while 4, 4 is refused. Frames
            // are not compared between events.
            b.events.push_back(std::move(e));
        }
        return b;
    } catch (const Bad& bad) {
        return Refusal{bad.reason};
    }
}

}  // namespace collector
