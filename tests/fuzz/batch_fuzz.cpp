// The collector's batch reader against whatever a client may post. Beyond not
// crashing: an accepted batch keeps every bound the collector promises its
// store, and written back out as the game would write it, reads the same.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch.h"

namespace {

// Aborts rather than using assert, so the checks also hold in builds that define NDEBUG, and the
// fuzzer sees a failure as a crash.
void require(bool ok) {
    if (!ok) std::abort();
}

// Each type gets only its own fields, because the reader refuses a field that doesn't belong to
// the event. An order of -1 means none was given, so it is left out and must read back as -1.
std::string writeBack(const collector::Batch& b) {
    nlohmann::json events = nlohmann::json::array();
    for (const collector::Event& e : b.events) {
        nlohmann::json j = {{"seq", e.seq}, {"frame", e.frame}, {"type", e.type}};
        if (e.type == "screen") j["name"] = e.name;
        if (e.type == "event") j["category"] = e.category, j["action"] = e.action;
        if (e.type == "room") {
            j["name"] = e.name, j["step"] = e.step;
            if (e.order >= 0) j["order"] = e.order;
        }
        events.push_back(std::move(j));
    }
    nlohmann::json doc = {{"schema", collector::kSchema}, {"game", b.game},       {"edition", b.edition},
                          {"property", b.property},       {"session", b.session}, {"events", std::move(events)}};
    // Written only when true, so a false one also tests that a missing field reads as false.
    if (b.carried) doc["carried"] = true;
    // dump() throws on text that isn't valid UTF-8, so this also fails if the reader lets such a
    // string through.
    return doc.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto read = collector::readBatch(body);
    // Points into read, which must outlive it.
    const auto* b = std::get_if<collector::Batch>(&read);
    if (!b) {
        require(!std::get<collector::Refusal>(read).reason.empty());
        return 0;
    }
    require(!b->events.empty() && b->events.size() <= collector::kMaxEvents);
    require(b->session.size() == 32);
    for (std::size_t i = 0; i < b->events.size(); ++i) {
        const collector::Event& e = b->events[i];
        require(e.seq >= 0 && e.frame >= 0 && e.name.size() <= collector::kMaxText &&
                e.category.size() <= collector::kMaxText && e.action.size() <= collector::kMaxText);
        // The first test keeps i - 1 from wrapping below zero at the first event.
        require(i == 0 || e.seq > b->events[i - 1].seq);
    }
    const auto again = collector::readBatch(writeBack(*b));
    const auto* c = std::get_if<collector::Batch>(&again);
    // c is null if the rewritten batch was refused, so it is tested first. The equal sizes are
    // what let the loop below index both lists with one i.
    require(c && c->events.size() == b->events.size() && c->session == b->session && c->game == b->game &&
            c->carried == b->carried);
    for (std::size_t i = 0; i < b->events.size(); ++i) {
        const collector::Event &x = b->events[i], &y = c->events[i];
        require(x.seq == y.seq && x.frame == y.frame && x.type == y.type && x.name == y.name && x.category == y.category &&
                x.action == y.action && x.step == y.step && x.order == y.order);
    }
    return 0;
}
