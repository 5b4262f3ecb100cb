// The collector's reading of one batch as the game posts it: the whole
// document checked before anything of it is kept, so a bad batch leaves no
// trace. The document is the one `AnalyticsSender` writes (schema 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace collector {

inline constexpr int kSchema = 1;
inline constexpr std::size_t kMaxBody = 256 * 1024;  // a full batch is ~15 KiB
inline constexpr std::size_t kMaxEvents = 100;        // the sender's batch size
inline constexpr std::size_t kMaxText = 200;          // the sender cuts names there

struct Event {
    std::int64_t seq = 0, frame = 0;
    std::string type;  // "screen", "event" or "room"
    std::string name;  // a screen view's or a room's
    std::string category, action;
    std::string step;  // a room's: "enter", "solved" or "failed"
    int order = -1;    // a room's place in the build's room order, -1 for none
};

struct Batch {
    std::string game, edition, property, session;
    bool carried = false;
    std::vector<Event> events;
};

// Why a document was refused, said so that whoever reads the collector's
// answer (or its log) can find the field.
struct Refusal {
    std::string reason;
};

std::variant<Batch, Refusal> readBatch(std::string_view body);

}  // namespace collector
