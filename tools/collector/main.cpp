// trickrooms-collector: takes the game's analytics batches at /collect,
// keeps them in SQLite (or PostgreSQL) and shows where players fail at /.
//
//   Settings ..... the command line and the environment
//   Limits ....... what one request and one session may ask of it
//   Routes ....... /collect, /, /api/funnel
//   main ......... the store, the server, the signals
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "batch.h"
#include "figures.h"
#include "page.h"
#include "store.h"

namespace collector {
namespace {

// ---- Settings -----------------------------------------------------------------

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::filesystem::path data = "collector-data";
    std::string postgres;  // a connection string; empty for SQLite
    std::string cert, key;
};

constexpr const char* kUsage =
    "usage: trickrooms-collector [--host ADDRESS] [--port N] [--data DIR] [--postgres] [--cert FILE --key FILE]\n"
    "  --data DIR    where the SQLite file events.db goes (default collector-data)\n"
    "  --postgres    store in PostgreSQL; the connection string is read from TR_COLLECTOR_POSTGRES,\n"
    "                so that a password in it never shows in the process list\n"
    "  --cert, --key serve https with this certificate and key; without them only a loopback\n"
    "                address is served, over plain http\n";

bool loopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::optional<Settings> parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (a == "--postgres") {
            const char* c = std::getenv("TR_COLLECTOR_POSTGRES");
            if (!c || !*c) {
                std::cerr << "trickrooms-collector: --postgres needs TR_COLLECTOR_POSTGRES, a libpq connection string\n";
                return std::nullopt;
            }
            s.postgres = c;
            continue;
        }
        if (a != "--host" && a != "--port" && a != "--data" && a != "--cert" && a != "--key") {
            std::cerr << kUsage;
            return std::nullopt;
        }
        if (!(v = value())) {
            std::cerr << "trickrooms-collector: " << a << " needs a value\n";
            return std::nullopt;
        }
        if (a == "--host") s.host = *v;
        else if (a == "--data") s.data = *v;
        else if (a == "--cert") s.cert = *v;
        else if (a == "--key") s.key = *v;
        else {
            char* end = nullptr;
            const long p = std::strtol(v->c_str(), &end, 10);
            if (v->empty() || *end || p < 0 || p > 65535) {
                std::cerr << "trickrooms-collector: --port takes 0 to 65535\n";
                return std::nullopt;
            }
            s.port = static_cast<int>(p);
        }
    }
    if (s.cert.empty() != s.key.empty()) {
        std::cerr << "trickrooms-collector: --cert and --key go together\n";
        return std::nullopt;
    }
    // The game sends plain http only to its own machine; the collector
    // takes it only there too.
    if (s.cert.empty() && !loopback(s.host)) {
        std::cerr << "trickrooms-collector: plain http is served on a loopback address only; give --cert and --key for "
                  << s.host << "\n";
        return std::nullopt;
    }
    return s;
}

// ---- Limits -------------------------------------------------------------------

constexpr int kBatchesPerMinute = 60;  // the game sends one every five seconds, more while it catches up
constexpr auto kBodyDeadline = std::chrono::seconds(10);

// Batches per session in the last minute. Sessions quiet for a minute are
// forgotten, so the table stays as small as the traffic of one minute.
class RateLimit {
public:
    bool allow(const std::string& session) {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(m_);
        if (now - swept_ > std::chrono::seconds(10)) sweep(now);
        auto& times = seen_[session];
        while (!times.empty() && now - times.front() >= std::chrono::minutes(1)) times.pop_front();
        if (times.size() >= kBatchesPerMinute) return false;
        times.push_back(now);
        return true;
    }

private:
    void sweep(std::chrono::steady_clock::time_point now) {
        swept_ = now;
        for (auto it = seen_.begin(); it != seen_.end();)
            it = !it->second.empty() && now - it->second.back() < std::chrono::minutes(1) ? std::next(it) : seen_.erase(it);
    }
    std::mutex m_;
    std::unordered_map<std::string, std::deque<std::chrono::steady_clock::time_point>> seen_;
    std::chrono::steady_clock::time_point swept_;
};

// ---- Routes -------------------------------------------------------------------

void answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The browser edition posts from the game's own page, wherever it is served:
// batches carry no cookie and read nothing back, so any origin may send.
void allowAnyOrigin(httplib::Response& res) {
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    res.set_header("Access-Control-Max-Age", "86400");
}

bool acceptedType(const std::string& type) {
    // JSON as fetch sends it; text as a beacon with a string body sends it.
    const std::string t = type.substr(0, type.find(';'));
    return t.empty() || t == "application/json" || t == "text/plain";
}

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The filters of / and /api/funnel, or why they cannot be read.
std::variant<Filter, std::string> readFilter(const httplib::Request& req, FilterForm& form) {
    form.game = req.get_param_value("game");
    form.edition = req.get_param_value("edition");
    form.from = req.get_param_value("from");
    form.to = req.get_param_value("to");
    Filter f;
    f.game = form.game;
    f.edition = form.edition;
    if (!form.from.empty()) {
        const auto d = dayStart(form.from);
        if (!d) return std::string("from must be a date written YYYY-MM-DD");
        f.from = *d;
    }
    if (!form.to.empty()) {
        const auto d = dayStart(form.to);
        if (!d) return std::string("to must be a date written YYYY-MM-DD");
        f.to = *d + 24 * 60 * 60;  // the whole last day
    }
    return f;
}

void routes(httplib::Server& server, Store& store, RateLimit& rate) {
    server.Options("/collect", [](const httplib::Request&, httplib::Response& res) {
        allowAnyOrigin(res);
        res.status = 204;
    });
    server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        allowAnyOrigin(res);
        if (!acceptedType(req.get_header_value("Content-Type"))) {
            answer(res, 415, {{"error", "a batch is sent as application/json"}});
            return;
        }
        const auto tooLarge = [&] {
            answer(res, 413, {{"error", "the batch is larger than " + std::to_string(kMaxBody) + " bytes"}});
        };
        if (req.get_header_value<std::uint64_t>("Content-Length") > kMaxBody) return tooLarge();
        // A body that trickles in is cut off, however steadily it comes.
        const auto deadline = std::chrono::steady_clock::now() + kBodyDeadline;
        std::string body;
        bool large = false, slow = false;
        const bool whole = read([&](const char* data, std::size_t n) {
            if (body.size() + n > kMaxBody) return !(large = true);
            if (std::chrono::steady_clock::now() > deadline) return !(slow = true);
            body.append(data, n);
            return true;
        });
        if (large) return tooLarge();
        if (slow) return answer(res, 408, {{"error", "the batch took too long to arrive"}});
        if (!whole) return answer(res, 400, {{"error", "the batch did not arrive whole"}});
        auto read_ = readBatch(body);
        if (auto* no = std::get_if<Refusal>(&read_)) return answer(res, 400, {{"error", no->reason}});
        Batch& batch = std::get<Batch>(read_);
        if (!rate.allow(batch.session)) {
            res.set_header("Retry-After", "60");
            return answer(res, 429, {{"error", "more than " + std::to_string(kBatchesPerMinute) +
                                                   " batches from this session in a minute"}});
        }
        const std::size_t sent = batch.events.size();
        const Outcome o = store.add(std::move(batch), nowSeconds());
        if (!o.ok) {
            std::cerr << "trickrooms-collector: a batch could not be stored: " << o.problem << "\n";
            return answer(res, 503, {{"error", "the batch could not be stored; send it again later"}});
        }
        answer(res, 200, {{"stored", o.stored}, {"duplicates", static_cast<int>(sent) - o.stored}});
    });
    server.Get("/api/funnel", [&](const httplib::Request& req, httplib::Response& res) {
        FilterForm form;
        auto f = readFilter(req, form);
        if (auto* why = std::get_if<std::string>(&f)) return answer(res, 400, {{"error", *why}});
        try {
            const Filter& filter = std::get<Filter>(f);
            answer(res, 200, toJson(compute(store.rows(filter)), store.choices(filter)));
        } catch (const DbError& e) {
            std::cerr << "trickrooms-collector: reading the figures failed: " << e.what() << "\n";
            answer(res, 503, {{"error", "the figures cannot be read just now"}});
        }
    });
    server.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
        FilterForm form;
        auto f = readFilter(req, form);
        if (auto* why = std::get_if<std::string>(&f)) {
            res.status = 400;
            res.set_content("<!doctype html><p>" + escapeHtml(*why) + "</p>", "text/html; charset=utf-8");
            return;
        }
        try {
            const Filter& filter = std::get<Filter>(f);
            res.set_content(renderPage(compute(store.rows(filter)), store.choices(filter), form), "text/html; charset=utf-8");
            // Everything is in the page; nothing may be loaded from elsewhere.
            res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src data:; form-action 'self'");
        } catch (const DbError& e) {
            std::cerr << "trickrooms-collector: reading the figures failed: " << e.what() << "\n";
            res.status = 503;
            res.set_content("<!doctype html><p>The figures cannot be read just now.</p>", "text/html; charset=utf-8");
        }
    });
}

// cpp-httplib listens with a backlog of five: a burst of connections past it
// (players, or slow clients holding theirs) would wait out a SYN retry, a
// whole second. Linux takes a second listen() as the new backlog.
template <class Base>
class WideBacklog final : public Base {
public:
    using Base::Base;
    void widenBacklog() { ::listen(this->svr_sock_, SOMAXCONN); }
};

std::string describe(const Settings& s) {
    if (s.postgres.empty()) return "SQLite " + (s.data / "events.db").string();
    return "PostgreSQL";  // the connection string may hold a password
}

}  // namespace
}  // namespace collector

int main(int argc, char** argv) {
    using namespace collector;
    const auto settings = parse(argc, argv);
    if (!settings) return 2;

    // Stopped by a signal, the server ends its requests and the store
    // commits what it was given before the program ends.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Store> store;
    try {
        if (settings->postgres.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(settings->data, ec);
            const std::string file = (settings->data / "events.db").string();
            store = std::make_unique<Store>(openSqlite(file), openSqlite(file));
        } else {
            store = std::make_unique<Store>(openPostgres(settings->postgres), openPostgres(settings->postgres));
        }
    } catch (const DbError& e) {
        std::cerr << "trickrooms-collector: " << e.what() << "\n";
        return 1;
    }

    std::unique_ptr<httplib::Server> server;
    std::function<void()> widenBacklog;
    if (settings->cert.empty()) {
        auto plain = std::make_unique<WideBacklog<httplib::Server>>();
        widenBacklog = [s = plain.get()] { s->widenBacklog(); };
        server = std::move(plain);
    } else {
        auto tls = std::make_unique<WideBacklog<httplib::SSLServer>>(settings->cert.c_str(), settings->key.c_str());
        widenBacklog = [s = tls.get()] { s->widenBacklog(); };
        server = std::move(tls);
    }
    if (!server->is_valid()) {
        std::cerr << "trickrooms-collector: cannot use the certificate " << settings->cert << " with the key " << settings->key
                  << "\n";
        return 1;
    }
    // A slow or silent client holds one worker for a few seconds at most,
    // and there are many workers.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server->set_read_timeout(5, 0);
    server->set_write_timeout(5, 0);
    server->set_keep_alive_timeout(5);
    server->set_keep_alive_max_count(1000);
    server->set_payload_max_length(kMaxBody);
    server->set_tcp_nodelay(true);
    RateLimit rate;
    routes(*server, *store, rate);

    const int port = settings->port == 0 ? server->bind_to_any_port(settings->host)
                                         : (server->bind_to_port(settings->host, settings->port) ? settings->port : -1);
    if (port < 0) {
        std::cerr << "trickrooms-collector: cannot listen on " << settings->host << " port " << settings->port << "\n";
        return 1;
    }
    widenBacklog();
    const std::string scheme = settings->cert.empty() ? "http" : "https";
    const std::string host = settings->host.find(':') != std::string::npos ? "[" + settings->host + "]" : settings->host;
    std::cout << "trickrooms-collector: dashboard at " << scheme << "://" << host << ":" << port << "/, batches to "
              << scheme << "://" << host << ":" << port << "/collect (" << describe(*settings) << ")" << std::endl;

    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stops, &sig);
        server->stop();
    });
    server->listen_after_bind();
    // listen returned by itself (an error): let the stopper go too.
    kill(getpid(), SIGTERM);
    stopper.join();
    store.reset();
    return 0;
}
