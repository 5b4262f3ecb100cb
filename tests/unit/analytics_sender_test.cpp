// The analytics sender over a scripted transport: when batches go, what they
// hold, the bounded queue and its file, retries, and who may be a collector.
#include "platform/analytics_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace tr {
namespace {

using nlohmann::json;
using Outcome = AnalyticsTransport::Outcome;

// Answers each post with the next outcome of a script (Delivered when it runs out).
struct FakeTransport final : AnalyticsTransport {
    // Points into the rig that owns the list, so posted bodies can still be read while the sender
    // holds this transport.
    std::vector<std::string>* bodies;
    std::vector<Outcome> answers;
    bool busy = false;
    explicit FakeTransport(std::vector<std::string>* b) : bodies(b) {}
    void post(std::string body) override {
        bodies->push_back(std::move(body));
        busy = true;
    }
    // Each post gets one outcome: busy is cleared before the answer is taken, so a second poll
    // returns Idle and uses up nothing from the script. With answers {Failed}, the first post
    // fails and the next is Delivered.
    Outcome poll() override {
        if (!busy) return Outcome::Idle;
        busy = false;
        if (answers.empty()) return Outcome::Delivered;
        const Outcome o = answers.front();
        answers.erase(answers.begin());
        return o;
    }
    // Ignores its argument and answers at once, so a quit with a batch still out never makes a
    // test wait.
    Outcome finish(int) override { return poll(); }
};

// Holds a sender with its scripted transport and all they report. The sender is declared last so
// that it is destroyed first, while the bodies and log lines that its transport and callback refer
// to still exist. Both keep addresses inside the rig, so a rig must stay where it was built.
struct Rig {
    std::vector<std::string> bodies;
    FakeTransport* transport = nullptr;
    std::vector<std::string> logged;
    std::unique_ptr<AnalyticsSender> sender;

    explicit Rig(AnalyticsSettings s, std::vector<Outcome> answers = {}) {
        auto t = std::make_unique<FakeTransport>(&bodies);
        t->answers = std::move(answers);
        // Taken before the move below, which leaves t null; from then on the sender owns the
        // transport.
        transport = t.get();
        // Tests that don't care about the address get an accepted one; a test of refused addresses
        // sets its own, which is kept.
        if (s.collectorUrl.empty()) s.collectorUrl = "https://collector.example/batch";
        sender = std::make_unique<AnalyticsSender>(std::move(s), std::move(t),
                                                   [this](std::string_view l) { logged.emplace_back(l); });
    }
    // Time for the sender passes by calls of frame(), so batches and retries fall on exact counts
    // here, without sleeping.
    void frames(int n) {
        for (int i = 0; i < n; ++i) sender->frame();
    }
    // Every event name that arrived, "screen X" or "event C A", in order.
    std::vector<std::string> arrived() const {
        // Anything that is not a screen is read as an event with category and action. Room entries
        // have neither, so tests that send rooms must parse the bodies themselves.
        std::vector<std::string> out;
        for (const auto& b : bodies) {
            const json doc = json::parse(b);
            for (const auto& e : doc["events"])
                out.push_back(e["type"] == "screen" ? "screen " + e["name"].get<std::string>()
                                                    : "event " + e["category"].get<std::string>() + " " +
                                                          e["action"].get<std::string>());
        }
        return out;
    }
};

// Small figures, so that batches and retries come round within a few hundred calls. Doubling from
// 20 reaches the cap of 80 at the third retry. The queue file is left to the tests that need one.
AnalyticsSettings settings() {
    AnalyticsSettings s;
    s.gameVersion = "1.2.3";
    s.edition = "free";
    s.batchFrames = 100;
    s.batchSize = 10;
    s.firstRetryFrames = 20;
    s.maxRetryFrames = 80;
    return s;
}

// Every call makes a new folder, so a test calls this once and passes the same path to each rig
// that must share the file. The file itself is not created; the caller removes the parent folder
// when done.
std::filesystem::path scratch(const char* name) {
    auto d = std::filesystem::temp_directory_path() / ("tr-analytics-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(d);
    return d / name;
}

TEST(AnalyticsSender, BatchesEveryFewSecondsAndAtTheResultsScreen) {
    Rig r(settings());
    r.sender->start("prop", false);
    r.sender->screen("menu");
    r.sender->event("ad", "shown");
    r.frames(99);
    EXPECT_TRUE(r.bodies.empty());  // not every event is a request
    r.frames(1);
    ASSERT_EQ(r.bodies.size(), 1u);
    r.sender->screen("results");
    // Far fewer than batchFrames, so the batch interval cannot explain this post; two calls leave
    // time for the first batch's answer to be collected too.
    r.frames(2);
    ASSERT_EQ(r.bodies.size(), 2u);  // the end of a run goes at once
    EXPECT_EQ(r.arrived(), (std::vector<std::string>{"screen menu", "event ad shown", "screen results"}));

    const json doc = json::parse(r.bodies[0]);
    EXPECT_EQ(doc["schema"], 1);
    EXPECT_EQ(doc["game"], "1.2.3");
    EXPECT_EQ(doc["edition"], "free");
    EXPECT_EQ(doc["property"], "prop");
    EXPECT_EQ(doc["session"], r.sender->session());
    // Numbering starts at 0, so the second event is 1. Both were queued before the first frame()
    // call, hence frame 0 although they were sent at frame 100.
    EXPECT_EQ(doc["events"][1]["seq"], 1);
    EXPECT_EQ(doc["events"][1]["frame"], 0);
    EXPECT_EQ(json::parse(r.bodies[1])["events"][0]["frame"], 100);
    // A new launch draws a new session.
    EXPECT_NE(Rig(settings()).sender->session(), r.sender->session());
}

// Four scripted failures, then the empty script delivers, which makes five tries. With the first
// at frame 100 and the longest gaps of 27, 52, 102 and 102, the last comes by frame 383; the rest
// of the 600 frames show that nothing is sent again after delivery.
TEST(AnalyticsSender, KeepsFailedBatchesAndRetriesLaterAndLater) {
    Rig r(settings(), {Outcome::Failed, Outcome::Failed, Outcome::Failed, Outcome::Failed});
    r.sender->start("prop", false);
    r.sender->screen("menu");
    std::vector<int> tries;
    for (int f = 1; f <= 600; ++f) {
        const std::size_t before = r.bodies.size();
        r.sender->frame();
        if (r.bodies.size() > before) tries.push_back(f);
    }
    ASSERT_EQ(tries.size(), 5u);
    // 20, 40, 80 and then at most 80 frames apart, each with up to a quarter more.
    const int base[] = {20, 40, 80, 80};
    // For a base of 20 the gap must be 21 to 27 frames: more than the base, at most a quarter (5)
    // over it, and 2 for the frames spent posting and polling.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(tries[i + 1] - tries[i], base[i]) << i;
        EXPECT_LE(tries[i + 1] - tries[i], base[i] + base[i] / 4 + 2) << i;
    }
    EXPECT_EQ(r.sender->queued(), 0u);
    for (const auto& b : r.bodies) EXPECT_EQ(b, r.bodies[0]);  // the same events each time
}

TEST(AnalyticsSender, QueueIsBoundedAndSurvivesInItsFileUntilDelivered) {
    AnalyticsSettings s = settings();
    s.maxQueued = 5;
    s.queueFile = scratch("queue.json");
    {
        // More failures than 300 frames can use up, so nothing is delivered by running off the end
        // of the script.
        Rig down(s, std::vector<Outcome>(50, Outcome::Failed));
        down.sender->start("prop", false);
        for (int i = 0; i < 8; ++i) down.sender->event("n", std::to_string(i));
        down.frames(300);
        EXPECT_EQ(down.sender->queued(), 5u);  // the oldest three gave way
        down.sender->quit();
    }
    const std::string stored = [&] {
        std::ifstream in(s.queueFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The session belongs to one launch and must not reach the disk, where a later launch would
    // find it.
    EXPECT_EQ(stored.find("session"), std::string::npos);
    // Room for the five stored events and the new one, so that the bound drops nothing in this
    // half.
    s.maxQueued = 10;
    Rig back(s);
    back.sender->start("prop", false);
    back.sender->screen("menu");
    back.frames(101);
    EXPECT_EQ(back.arrived(), (std::vector<std::string>{"event n 3", "event n 4", "event n 5", "event n 6",
                                                        "event n 7", "screen menu"}));
    // Stored events go first, in a marked batch of their own; the new launch's screen follows in a
    // second batch without the mark, so the two launches are not mixed.
    EXPECT_EQ(json::parse(back.bodies[0])["carried"], true);
    EXPECT_FALSE(json::parse(back.bodies[1]).contains("carried"));
    // Gone before quit is called: delivery alone clears the file.
    EXPECT_FALSE(std::filesystem::exists(s.queueFile));
    std::filesystem::remove_all(s.queueFile.parent_path());
}

// Two copies of the game at once, their collector down: each keeps the
// other's events in the shared file beside its own, so the next launch
// sends them all, once each.
TEST(AnalyticsSender, TwoCopiesShareTheQueueFileAndLoseNothing) {
    AnalyticsSettings s = settings();
    s.queueFile = scratch("queue.json");
    {
        // Both senders are alive together on one path, so each write meets a file the other may
        // have changed since this one started.
        Rig a(s, std::vector<Outcome>(50, Outcome::Failed)), b(s, std::vector<Outcome>(50, Outcome::Failed));
        a.sender->start("prop", false);
        b.sender->start("prop", false);
        for (int i = 0; i < 3; ++i) a.sender->event("a", std::to_string(i)), b.sender->event("b", std::to_string(i));
        a.frames(300);  // a failed batch keeps its events in the file
        b.frames(300);
        // Queued after b has written, so a's quit must add this event while keeping b's three and
        // not storing its own first three twice.
        a.sender->event("a", "late");
        a.sender->quit();
        b.sender->quit();
    }
    Rig next(s);
    next.sender->start("prop", false);
    next.frames(101);
    std::vector<std::string> got = next.arrived();
    // The order between the two copies is not part of the promise. Sorting keeps duplicates, so an
    // event sent twice still fails the comparison.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"event a 0", "event a 1", "event a 2", "event a late", "event b 0",
                                             "event b 1", "event b 2"}));
    next.sender->quit();
    EXPECT_FALSE(std::filesystem::exists(s.queueFile));
    std::filesystem::remove_all(s.queueFile.parent_path());
}

// The runtime's rooms travel beside the game's events, through the queue
// file too, with their place in the order only where they have one.
TEST(AnalyticsSender, RoomsTravelWithTheirStepAndOrderAndSurviveTheFile) {
    AnalyticsSettings s = settings();
    s.queueFile = scratch("queue.json");
    {
        Rig down(s, std::vector<Outcome>(50, Outcome::Failed));
        down.sender->start("prop", false);
        down.sender->room("Tap", "enter", 2);
        down.frames(7);
        // A negative order means the room has no place in the order; the key is then left out of
        // the JSON rather than sent as -1.
        down.sender->room("Tap", "solved", -1);
        down.frames(150);
        down.sender->quit();
        const json first = json::parse(down.bodies.at(0))["events"];
        // Whole objects are compared, so an extra key fails the test as surely as a wrong value.
        EXPECT_EQ(first[0], (json{{"seq", 0}, {"frame", 0}, {"type", "room"}, {"name", "Tap"}, {"step", "enter"}, {"order", 2}}));
        EXPECT_EQ(first[1], (json{{"seq", 1}, {"frame", 7}, {"type", "room"}, {"name", "Tap"}, {"step", "solved"}}));
    }
    Rig back(s);
    back.sender->start("prop", false);
    // Two frames are enough because stored events do not wait for the 100-frame interval.
    back.frames(2);
    const json events = json::parse(back.bodies.at(0))["events"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["order"], 2);
    EXPECT_EQ(events[1]["step"], "solved");
    // The frame counted by the launch that recorded the event, not by the one that sends it.
    EXPECT_EQ(events[1]["frame"], 7);
    EXPECT_FALSE(events[1].contains("order"));
    std::filesystem::remove_all(s.queueFile.parent_path());
}

TEST(AnalyticsSender, DamagedQueueFileIsIgnoredAndReplaced) {
    AnalyticsSettings s = settings();
    s.queueFile = scratch("queue.json");
    // The first text is no JSON, the second has a valid event under an unknown schema, and the
    // third has a number and a nameless screen ahead of a good entry. A bad document is dropped
    // whole, a bad entry alone, so only "ok" arrives.
    for (const char* text : {"not json {", "{\"schema\":99,\"events\":[{\"type\":\"screen\",\"name\":\"x\"}]}",
                             "{\"schema\":1,\"events\":[7,{\"type\":\"screen\"},{\"type\":\"screen\",\"name\":\"ok\"}]}"}) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the sender is built; opening it also truncates what was there.
        std::ofstream(s.queueFile) << text;
        Rig r(s);
        r.sender->start("prop", false);
        r.frames(101);
        const bool readable = std::string(text).find("\"ok\"") != std::string::npos;
        EXPECT_EQ(r.arrived(), readable ? std::vector<std::string>{"screen ok"} : std::vector<std::string>{}) << text;
        r.sender->quit();
        EXPECT_FALSE(std::filesystem::exists(s.queueFile)) << text;
    }
    std::filesystem::remove_all(s.queueFile.parent_path());
}

TEST(AnalyticsSender, DryRunLogsCheckedDocumentsAndSendsNothing) {
    Rig r(settings());
    r.sender->start("prop", true);
    r.sender->screen("menu");
    r.frames(100);
    EXPECT_TRUE(r.bodies.empty());
    ASSERT_EQ(r.logged.size(), 1u);
    EXPECT_EQ(r.logged[0].rfind("analytics dry run: {", 0), 0u) << r.logged[0];
    // A logged batch counts as dealt with, or a long dry run would fill the queue.
    EXPECT_EQ(r.sender->queued(), 0u);
}

TEST(AnalyticsSender, WithoutAnAllowedCollectorNothingIsKept) {
    // One address has a web scheme but a remote host, the other a local host but the wrong scheme:
    // neither half is enough by itself.
    for (const char* url : {"http://collector.example/batch", "ftp://127.0.0.1/x"}) {
        AnalyticsSettings s = settings();
        s.collectorUrl = url;
        Rig r(s);
        r.sender->start("prop", false);
        r.sender->screen("menu");
        r.frames(200);
        r.sender->quit();
        EXPECT_FALSE(r.sender->enabled()) << url;
        EXPECT_EQ(r.sender->queued(), 0u) << url;
        EXPECT_TRUE(r.bodies.empty()) << url;
        EXPECT_EQ(r.logged.size(), 1u) << url;  // says why, once
    }
}

TEST(AnalyticsSender, CollectorAddresses) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://collector.example/batch", true},
        {"HTTPS://collector.example", true},
        {"http://127.0.0.1:8080/c", true},
        {"http://127.45.0.9/c", true},
        {"http://localhost:9/c", true},
        {"http://[::1]:9/c", true},
        {"http://collector.example/c", false},  // plain http leaves the machine
        {"http://127.0.0.1.evil.example/c", false},
        {"http://127.0.0.1@evil.example/c", false},
        {"https://user:pw@collector.example/", false},
        {"http://128.0.0.1/c", false},
        {"http://[::2]/c", false},
        {"file:///etc/passwd", false},
        {"collector.example", false},
        {"https://", false},
        {"https://collector.example/a b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalyticsSender::collectorAllowed(c.url), c.ok) << c.url;
}

}  // namespace
}  // namespace tr
