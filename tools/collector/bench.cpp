// Load on a running collector: many sessions, each posting a batch every few
// seconds as the game does, from a pool of connections. Prints the events
// stored per second and the batch times (median, p99), measured at the
// client from the request sent to the answer read.
//
//   trickrooms-collector-bench URL [--sessions N] [--seconds S] [--every S]
//                              [--events N] [--connections N]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One simulated player. seq and frame carry on from batch to batch, and due is when the next batch
// is to go out. Once the threads run, a session is touched by one of them only, so it needs no
// lock.
struct Session {
    std::string id;
    std::uint64_t seq = 0;
    std::int64_t frame = 0;
    Clock::time_point due;
};

// A document as the game's sender writes it: room entries, screen views and
// events in the proportions of a real run.
std::string batch(Session& s, int events, std::mt19937& rng) {
    static const char* rooms[] = {"Tap", "Cool", "Slide", "InsertCoin", "ProperShadow", "Slide2", "SameSize", "Hamburger"};
    std::string out = R"({"schema":1,"game":"1.3.4","edition":"free","property":"TR-ANALYTICS-0001","session":")" + s.id +
                      R"(","events":[)";
    for (int i = 0; i < events; ++i) {
        s.frame += 20 + static_cast<std::int64_t>(rng() % 200);
        // The number is used up as the document is built, before the post is known to succeed. A
        // failed batch is not sent again and leaves a gap in the session's numbering.
        const std::string head =
            std::string(i ? "," : "") + "{\"seq\":" + std::to_string(s.seq++) + ",\"frame\":" + std::to_string(s.frame);
        // Out of ten values, 0 to 4 enter a room, 5 to 7 solve one, 8 is a screen view and 9 an
        // event: shares of 50, 30, 10 and 10 percent.
        const auto kind = rng() % 10;
        const int r = static_cast<int>(rng() % 8);
        if (kind < 5) out += head + ",\"type\":\"room\",\"name\":\"" + rooms[r] + "\",\"step\":\"enter\",\"order\":" + std::to_string(r + 3) + "}";
        else if (kind < 8) out += head + ",\"type\":\"room\",\"name\":\"" + rooms[r] + "\",\"step\":\"solved\"}";
        else if (kind < 9) out += head + ",\"type\":\"screen\",\"name\":\"menu\"}";
        else out += head + ",\"type\":\"event\",\"category\":\"reset\",\"action\":\"pressed\"}";
    }
    return out + "]}";
}

// Starts after the URL and takes the first match. A name at the very end has no value and gives
// the fallback; text that is not a number gives 0, as strtol does.
long option(int argc, char** argv, const char* name, long fallback) {
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: trickrooms-collector-bench URL [--sessions N] [--seconds S] [--every S] [--events N] [--connections N]\n");
        return 2;
    }
    const std::string url = argv[1];
    const long sessions = option(argc, argv, "--sessions", 1000), seconds = option(argc, argv, "--seconds", 10),
               every = option(argc, argv, "--every", 3), events = option(argc, argv, "--events", 60),
               connections = option(argc, argv, "--connections", 64);

    // A fixed seed, so repeated runs with the same options use the same session ids and the same
    // spread of start times.
    std::mt19937 seedRng(12345);
    std::vector<Session> all(static_cast<std::size_t>(sessions));
    // The short lead lets the threads start before the first batch falls due.
    const auto start = Clock::now() + std::chrono::milliseconds(200);
    for (Session& s : all) {
        char id[33];
        for (int i = 0; i < 32; ++i) id[i] = "0123456789abcdef"[seedRng() % 16];
        id[32] = 0;
        s.id = id;
        // Spread over the first interval, as players who started at any time.
        s.due = start + std::chrono::milliseconds(seedRng() % static_cast<unsigned>(every * 1000));
    }
    const auto end = start + std::chrono::seconds(seconds);

    std::mutex m;
    std::vector<double> times;  // ms
    // Atomic because all connection threads add to them while running.
    std::atomic<long> sent{0}, failed{0}, eventsSent{0};
    std::vector<std::thread> threads;
    for (long t = 0; t < connections; ++t) {
        threads.emplace_back([&, t] {
            // One client a thread, kept alive, so its batches reuse a connection and the times do
            // not include a new handshake for each.
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);  // as libcurl does; otherwise the body waits on a delayed ACK
            client.set_connection_timeout(5, 0);
            client.set_read_timeout(30, 0);
            client.enable_server_certificate_verification(false);  // the bench's own scratch certificate
            std::mt19937 rng(static_cast<unsigned>(t) + 1);
            // Deals the sessions out by stride, so that no two threads share one. With 1000
            // sessions and 64 connections, thread 0 gets 0, 64, 128 and so on up to 960, which is
            // 16 sessions; threads from 40 on get 15.
            std::vector<Session*> mine;
            for (std::size_t i = static_cast<std::size_t>(t); i < all.size(); i += static_cast<std::size_t>(connections))
                mine.push_back(&all[i]);
            std::vector<double> local;
            for (;;) {
                auto next = std::min_element(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->due < b->due; });
                // The list is empty when there are more connections than sessions, and the thread
                // then ends at once. Otherwise it stops when even its earliest session is due at
                // or after the end.
                if (next == mine.end() || (*next)->due >= end) break;
                // Returns immediately if the time has passed. The next due time is counted from
                // the old one and not from now, so a thread that fell behind catches up and the
                // offered load stays the same.
                std::this_thread::sleep_until((*next)->due);
                const std::string body = batch(**next, static_cast<int>(events), rng);
                const auto t0 = Clock::now();
                auto res = client.Post("/collect", body, "application/json");
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                // The result is false when no answer came, a timeout included, so it is tested
                // before the status is read. Only stored batches enter the times.
                if (res && res->status == 200) {
                    local.push_back(ms);
                    ++sent;
                    eventsSent += events;
                } else {
                    ++failed;
                }
                (*next)->due += std::chrono::seconds(every);
            }
            // Each thread merges its times once, at its end, so waiting for this lock is not part
            // of any measurement.
            std::lock_guard lock(m);
            times.insert(times.end(), local.begin(), local.end());
        });
    }
    for (auto& th : threads) th.join();
    // Taken after the joins, so it includes answers that arrived past the planned end.
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(times.begin(), times.end());
    const auto at = [&](double p) {
        if (times.empty()) return 0.0;
        // The index is cut to a whole number and kept inside the list: with 4 times the median is
        // index 2, the third smallest.
        return times[std::min(times.size() - 1, static_cast<std::size_t>(p * static_cast<double>(times.size())))];
    };
    std::printf("sessions %ld, a batch of %ld events every %ld s each: offered %.0f events/s\n", sessions, events, every,
                static_cast<double>(sessions * events) / static_cast<double>(every));
    std::printf("stored %ld batches (%ld events) in %.1f s: %.0f events/s; %ld failed\n", sent.load(), eventsSent.load(), wall,
                static_cast<double>(eventsSent.load()) / wall, failed.load());
    std::printf("batch time: median %.1f ms, p99 %.1f ms, worst %.1f ms\n", at(0.5), at(0.99), times.empty() ? 0.0 : times.back());
    return failed.load() == 0 ? 0 : 1;
}
