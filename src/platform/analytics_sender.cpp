#include "platform/analytics_sender.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/ini.h"

namespace tr {
namespace {

using nlohmann::json;

// 128 random bits from the system's generator: nothing of the machine or
// the player goes into it, and it is never written anywhere.
std::string randomSession() {
    std::random_device rd;
    std::string s;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        std::uint32_t v = rd();
        for (int j = 0; j < 8; ++j, v >>= 4) s += hex[v & 15];
    }
    return s;
}

constexpr std::size_t kMaxQueueFileBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxText = 200;  // longer names are not ours

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

bool AnalyticsSender::loopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as a plain dotted quad.
    if (host.substr(0, 4) != "127.") return false;
    int parts = 0, digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts, digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

bool AnalyticsSender::collectorAllowed(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    std::string_view host = authority;
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && loopbackHost(lower(host));
}

AnalyticsSender::AnalyticsSender(AnalyticsSettings settings, std::unique_ptr<AnalyticsTransport> transport,
                                 std::function<void(std::string_view)> log)
    : settings_(std::move(settings)), transport_(std::move(transport)), log_(std::move(log)),
      session_(randomSession()) {
    settings_.batchSize = std::max<std::size_t>(1, settings_.batchSize);
    settings_.maxQueued = std::max<std::size_t>(1, settings_.maxQueued);
    if (settings_.collectorUrl.empty()) return;  // nothing leaves the machine
    if (!collectorAllowed(settings_.collectorUrl)) {
        say("analytics: not sending to " + settings_.collectorUrl +
            ": the collector must be https, or http on a loopback address");
        return;
    }
    enabled_ = transport_ != nullptr;
    if (enabled_) loadQueue();
}

void AnalyticsSender::say(std::string_view line) const {
    if (log_) log_(line);
    else std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void AnalyticsSender::start(std::string_view propertyId, bool dryRun) {
    property_ = propertyId;
    dryRun_ = dryRun;
    started_ = true;
    // A dry run checks and shows its documents without a collector.
    if (dryRun && !enabled_ && settings_.collectorUrl.empty()) enabled_ = true;
    nextSendFrame_ = frame_ + settings_.batchFrames;
}

void AnalyticsSender::push(Entry e) {
    if (!enabled_) return;
    e.id = ids_();
    e.seq = nextSeq_++;
    e.frame = frame_;
    if (queue_.size() >= settings_.maxQueued) queue_.pop_front();
    queue_.push_back(std::move(e));
}

void AnalyticsSender::screen(std::string_view name) {
    Entry e;
    e.name = name.substr(0, kMaxText);
    push(std::move(e));
    // The end of a run is a natural moment to report it.
    if (name == "results") flushSoon_ = true;
}

void AnalyticsSender::room(std::string_view name, std::string_view step, int order) {
    Entry e;
    e.type = Entry::Type::Room;
    e.name = name.substr(0, kMaxText);
    e.step = step.substr(0, kMaxText);
    e.order = order;
    push(std::move(e));
}

void AnalyticsSender::event(std::string_view category, std::string_view action) {
    Entry e;
    e.type = Entry::Type::Event;
    e.category = category.substr(0, kMaxText);
    e.action = action.substr(0, kMaxText);
    push(std::move(e));
}

// How many events from the front go together: carried and fresh ones never
// share a document, since the document's session is not the carried ones'.
std::size_t AnalyticsSender::nextBatch(bool& carried) const {
    if (queue_.empty()) return 0;
    carried = queue_.front().carried;
    std::size_t n = 0;
    while (n < queue_.size() && n < settings_.batchSize && queue_[n].carried == carried) ++n;
    return n;
}

template <class Json>
void AnalyticsSender::describe(const Entry& e, Json& j) {
    switch (e.type) {
    case Entry::Type::Screen: j["type"] = "screen", j["name"] = e.name; break;
    case Entry::Type::Event: j["type"] = "event", j["category"] = e.category, j["action"] = e.action; break;
    case Entry::Type::Room:
        j["type"] = "room", j["name"] = e.name, j["step"] = e.step;
        if (e.order >= 0) j["order"] = e.order;
        break;
    }
}

std::string AnalyticsSender::document(std::size_t count, bool carried) const {
    json events = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = queue_[i];
        json j = {{"seq", e.seq}, {"frame", e.frame}};
        describe(e, j);
        events.push_back(std::move(j));
    }
    json doc = {{"schema", kSchema},       {"game", settings_.gameVersion}, {"edition", settings_.edition},
                {"property", property_},   {"session", session_},           {"events", std::move(events)}};
    if (carried) doc["carried"] = true;
    // Replacement characters rather than an exception for a name that is not UTF-8.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AnalyticsSender::sendBatch() {
    bool carried = false;
    const std::size_t n = nextBatch(carried);
    if (n == 0) return;
    std::string body = document(n, carried);
    const std::uint64_t last = queue_[n - 1].seq;
    if (dryRun_) {
        // What would go out, checked as the collector would read it.
        const json back = json::parse(body, nullptr, false);
        const bool ok = !back.is_discarded() && back.value("schema", 0) == kSchema &&
                        back.contains("events") && back["events"].size() == n;
        say(std::string(ok ? "analytics dry run: " : "analytics dry run, malformed: ") + body);
        inFlightLast_ = last;
        backlogEnd_ = nextSeq_;
        settle(AnalyticsTransport::Outcome::Delivered);
        return;
    }
    inFlightLast_ = last;
    backlogEnd_ = nextSeq_;
    transport_->post(std::move(body));
}

void AnalyticsSender::settle(AnalyticsTransport::Outcome o) {
    using O = AnalyticsTransport::Outcome;
    if (o == O::Busy) return;
    if (o == O::Idle) o = O::Failed;  // a transport that lost the request
    const std::uint64_t last = *inFlightLast_;
    inFlightLast_.reset();
    if (o == O::Delivered) {
        // Events dropped for room while it flew are gone already.
        while (!queue_.empty() && queue_.front().seq <= last) queue_.pop_front();
        retryFrames_ = 0;
        retryAt_ = 0;
        // A backlog (what waited while the collector was away, or more than
        // one document's worth) drains one batch after another.
        if (!queue_.empty() && queue_.front().seq < backlogEnd_) flushSoon_ = true;
        if (fileHolds_) saveQueue();
        return;
    }
    retryFrames_ = retryFrames_ == 0 ? settings_.firstRetryFrames
                                     : std::min(settings_.maxRetryFrames, retryFrames_ * 2);
    // A little spread, so that many players do not all come back at once.
    retryAt_ = frame_ + retryFrames_ + static_cast<int>(jitter_() % static_cast<unsigned>(retryFrames_ / 4 + 1));
    saveQueue();
}

void AnalyticsSender::frame() {
    ++frame_;
    if (!enabled_) return;
    if (inFlightLast_) {
        settle(transport_->poll());
        if (inFlightLast_) return;
    }
    if (!started_ || queue_.empty() || frame_ < retryAt_) return;
    const bool due = flushSoon_ || retryFrames_ > 0 || frame_ >= nextSendFrame_ ||
                     queue_.size() >= settings_.batchSize || queue_.front().carried;
    if (!due) return;
    flushSoon_ = false;
    nextSendFrame_ = frame_ + settings_.batchFrames;
    sendBatch();
}

void AnalyticsSender::quit() {
    if (!enabled_) return;
    using O = AnalyticsTransport::Outcome;
    // One budget for the whole goodbye, however many batches are left.
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(settings_.quitBudgetMs);
    const auto left = [&] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
    };
    if (inFlightLast_) settle(transport_->finish(left()));
    // One more try, whatever the backoff says, for as long as it goes well.
    while (started_ && !inFlightLast_ && !queue_.empty() && left() > 0) {
        sendBatch();
        if (!inFlightLast_) continue;  // a dry run settles at once
        const O o = transport_->finish(left());
        if (o == O::Busy) break;
        settle(o);
        if (o == O::Failed) break;
    }
    inFlightLast_.reset();
    if (!queue_.empty() || fileHolds_) saveQueue();
}

void AnalyticsSender::saveQueue() {
    if (settings_.queueFile.empty() || dryRun_) return;
    // Under the lock, what another copy put in the file since stays; what
    // this copy put there and has sent since goes.
    const FileLock lock(settings_.queueFile);
    std::vector<Entry> theirs;
    for (Entry& e : readQueueFile())
        if (!known_.count(e.id)) theirs.push_back(std::move(e));
    std::error_code ec;
    if (queue_.empty() && theirs.empty()) {
        std::filesystem::remove(settings_.queueFile, ec);
        fileHolds_ = false;
        return;
    }
    // The bound holds for the file too: the oldest of the other copy's go first.
    const std::size_t room = settings_.maxQueued - std::min(settings_.maxQueued, queue_.size());
    if (theirs.size() > room) theirs.erase(theirs.begin(), theirs.end() - static_cast<std::ptrdiff_t>(room));
    json events = json::array();
    const auto add = [&](const Entry& e) {
        static const char* hex = "0123456789abcdef";
        std::string id(16, '0');
        for (int i = 0; i < 16; ++i) id[static_cast<std::size_t>(15 - i)] = hex[(e.id >> (4 * i)) & 15];
        json j = {{"id", id}, {"frame", e.frame}};
        describe(e, j);
        events.push_back(std::move(j));
    };
    for (const Entry& e : theirs) add(e);
    for (const Entry& e : queue_) add(e), known_.insert(e.id);
    const json doc = {{"schema", kSchema}, {"events", std::move(events)}};
    if (replaceAtomically(settings_.queueFile, doc.dump(-1, ' ', false, json::error_handler_t::replace)))
        fileHolds_ = true;
}

// A file that is missing, damaged or from another schema reads as no
// events; its readable events come in their order. An event of an older
// file without its id is known by its place and content, the same at every
// read.
std::vector<AnalyticsSender::Entry> AnalyticsSender::readQueueFile() const {
    std::vector<Entry> out;
    std::ifstream in(settings_.queueFile, std::ios::binary);
    if (!in) return out;
    std::string text;
    text.resize(kMaxQueueFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxQueueFileBytes) return out;
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("schema", 0) != kSchema) return out;
    const auto it = doc.find("events");
    if (it == doc.end() || !it->is_array()) return out;
    for (const json& j : *it) {
        if (!j.is_object()) continue;
        const auto str = [&](const char* key) -> std::optional<std::string> {
            const auto f = j.find(key);
            if (f == j.end() || !f->is_string()) return std::nullopt;
            return f->get<std::string>().substr(0, kMaxText);
        };
        Entry e;
        e.carried = true;
        const auto fr = j.find("frame");
        if (fr != j.end() && fr->is_number_integer()) e.frame = fr->get<std::int64_t>();
        const auto type = str("type");
        if (type == "screen" && str("name")) {
            e.name = *str("name");
        } else if (type == "event" && str("category") && str("action")) {
            e.type = Entry::Type::Event;
            e.category = *str("category");
            e.action = *str("action");
        } else if (type == "room" && str("name") && str("step")) {
            e.type = Entry::Type::Room;
            e.name = *str("name");
            e.step = *str("step");
            const auto o = j.find("order");
            if (o != j.end() && o->is_number_integer()) e.order = static_cast<int>(std::clamp<std::int64_t>(o->get<std::int64_t>(), -1, 1 << 20));
        } else {
            continue;
        }
        const auto id = str("id");
        if (id && id->size() == 16 && id->find_first_not_of("0123456789abcdef") == std::string::npos)
            e.id = std::stoull(*id, nullptr, 16);
        else
            e.id = std::hash<std::string>{}(std::to_string(out.size()) + '\n' + std::to_string(e.frame) + '\n' +
                                            *type + '\n' + e.name + '\n' + e.category + '\n' + e.action + '\n' +
                                            e.step + '\n' + std::to_string(e.order));
        out.push_back(std::move(e));
    }
    return out;
}

void AnalyticsSender::loadQueue() {
    if (settings_.queueFile.empty()) return;
    const FileLock lock(settings_.queueFile);
    std::error_code ec;
    fileHolds_ = std::filesystem::exists(settings_.queueFile, ec);
    for (Entry& e : readQueueFile()) {
        known_.insert(e.id);
        e.seq = nextSeq_++;
        if (queue_.size() >= settings_.maxQueued) queue_.pop_front();
        queue_.push_back(std::move(e));
    }
}

}  // namespace tr
