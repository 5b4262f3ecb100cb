// The analytics service that reaches a collector: screen views and events are
// queued, batched into small JSON documents and handed to a transport, one
// request at a time, from the game's loop and never waited on.
//
// Privacy: a document holds the schema version, the game's version and
// edition, the property identifier, a session identifier drawn at random for
// this launch (kept in memory only) and the events themselves (name, or
// category and action, and the frame they happened in). Nothing about the
// machine or the player. With no collector configured nothing is queued and
// nothing leaves the machine.
//
// Delivery: at least once, in order. A batch counts as delivered on a 2xx
// answer; anything else (no answer, an error status, a broken reply) keeps
// its events and the next try waits longer. Each event carries `seq`, unique
// within its session, so a collector can drop a batch it has already seen.
// While the collector cannot be reached the events wait in a bounded queue
// (the oldest go first) that is kept in a file in the save folder, so a later
// launch sends them. That file holds no session identifier: those events go
// out under the new launch's identifier, in batches marked "carried". Two
// copies of the game running at once share the file under the save file's
// kind of lock: each keeps the other's events there beside its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/services.h"

namespace tr {

// How a batch travels: libcurl on the desktop, fetch in the browser. A
// transport carries one request at a time and never blocks the caller.
class AnalyticsTransport {
public:
    enum class Outcome { Idle, Busy, Delivered, Failed };
    virtual ~AnalyticsTransport() = default;
    // Starts POSTing `body` (application/json) to the collector. Only called
    // when idle, i.e. after poll() has reported the previous outcome.
    virtual void post(std::string body) = 0;
    // Moves the request on without waiting. Busy while it is in flight; then
    // Delivered (a 2xx answer) or Failed (anything else), reported once;
    // Idle when nothing was posted since.
    virtual Outcome poll() = 0;
    // The game is quitting: may wait up to `ms` for the request in flight and
    // returns what poll() would then say. A transport that cannot wait (the
    // browser's, which hands the body to sendBeacon) returns at once.
    virtual Outcome finish(int ms) = 0;
};

struct AnalyticsSettings {
    std::string collectorUrl;        // empty: nothing is sent or kept
    std::filesystem::path queueFile;  // empty: the queue lives in memory only
    std::string gameVersion;
    std::string edition;              // "free" or "adfree"
    int batchFrames = 5 * 60;         // a batch at most every few seconds
    std::size_t batchSize = 100;      // events per document, at most
    std::size_t maxQueued = 1000;     // the oldest are dropped past this
    int firstRetryFrames = 2 * 60;    // doubled at each failure in a row...
    int maxRetryFrames = 5 * 60 * 60;  // ...up to this
    int quitBudgetMs = 1500;          // the wait allowed when the game quits
};

class AnalyticsSender final : public Analytics {
public:
    static constexpr int kSchema = 1;

    // `log` receives the dry run's documents and the one-line reasons why
    // nothing is sent; standard error when empty.
    AnalyticsSender(AnalyticsSettings settings, std::unique_ptr<AnalyticsTransport> transport,
                    std::function<void(std::string_view)> log = {});

    void start(std::string_view propertyId, bool dryRun) override;
    void screen(std::string_view name) override;
    void event(std::string_view category, std::string_view action) override;
    void room(std::string_view name, std::string_view step, int order) override;

    // Once a frame from the loop: counts the frame, sends a batch when one is
    // due and collects the answer to the last one.
    void frame();
    // At quit: one last bounded try, then whatever is left goes to the file.
    void quit();

    std::size_t queued() const { return queue_.size(); }
    const std::string& session() const { return session_; }
    bool enabled() const { return enabled_; }

    // https anywhere; plain http only to a loopback address; no user or
    // password in the address.
    static bool collectorAllowed(std::string_view url);
    // localhost, 127.0.0.0/8 as a dotted quad, or [::1]; in lower case.
    static bool loopbackHost(std::string_view host);

private:
    // One queued screen view or event.
    struct Entry {
        enum class Type { Screen, Event, Room };
        std::uint64_t id = 0;   // across launches and copies of the game, in the queue file
        std::uint64_t seq = 0;
        std::int64_t frame = 0;
        Type type = Type::Screen;
        // name for a screen view or a room; category and action for an
        // event; step (and order, -1 for none) for a room
        std::string name, category, action, step;
        int order = -1;
        bool carried = false;  // from an earlier launch
    };

    void push(Entry e);
    // Its fields in a document or the queue file (JSON, kept out of this header).
    template <class Json>
    static void describe(const Entry& e, Json& j);
    std::string document(std::size_t count, bool carried) const;
    std::size_t nextBatch(bool& carried) const;
    void sendBatch();
    void settle(AnalyticsTransport::Outcome o);
    void saveQueue();
    void loadQueue();
    std::vector<Entry> readQueueFile() const;
    void say(std::string_view line) const;

    AnalyticsSettings settings_;
    std::unique_ptr<AnalyticsTransport> transport_;
    std::function<void(std::string_view)> log_;
    std::string session_, property_;
    bool enabled_ = false, started_ = false, dryRun_ = false;
    std::deque<Entry> queue_;
    std::uint64_t nextSeq_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t nextSendFrame_ = 0;  // the next regular batch
    std::int64_t retryAt_ = 0;        // no try at all before this frame
    std::uint64_t backlogEnd_ = 0;    // seq of the first event after the last batch was made
    bool flushSoon_ = false;
    // The batch in flight: its events are the queue's front up to this seq.
    std::optional<std::uint64_t> inFlightLast_;
    int retryFrames_ = 0;
    bool fileHolds_ = false;  // the queue file has events that may be gone
    // The events this copy took from the queue file or put there: any other
    // event in the file is another running copy's, and is kept there.
    std::unordered_set<std::uint64_t> known_;
    std::mt19937_64 ids_{std::random_device{}()};
    std::minstd_rand jitter_{std::random_device{}()};
};

// The game's analytics as this build configures them: to the build's
// collector, with the waiting queue in the save folder; sends nothing when
// the build names no collector. Each backend defines them over its own
// transport (libcurl on the desktop, fetch in the browser).
std::unique_ptr<AnalyticsSender> makeAnalytics(const std::filesystem::path& saveDir, std::string url, bool free);
std::unique_ptr<AnalyticsSender> makeAnalytics(const std::filesystem::path& saveDir);

}  // namespace tr
