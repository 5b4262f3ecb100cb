// Where the collector keeps what it accepted: one table of events, keyed by
// (session, seq) so a batch the game sends again is kept once. The same SQL
// runs on SQLite (the default, one file) and on PostgreSQL; only the small
// `Db` under it differs.
//
//   Db ........... one connection: statements with parameters
//   Store ........ the schema, the group commit of batches, the dashboard's reads
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "batch.h"

namespace collector {

struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A parameter is a whole number or a text; a row comes back as texts (an
// SQL NULL as an empty one), which is all the dashboard needs.
using Param = std::variant<std::int64_t, std::string>;
using Row = std::vector<std::string>;

class Db {
public:
    virtual ~Db() = default;
    virtual void exec(const std::string& sql) = 0;
    // Returns how many rows the statement changed.
    virtual std::int64_t run(const std::string& sql, const std::vector<Param>& params) = 0;
    virtual void query(const std::string& sql, const std::vector<Param>& params,
                       const std::function<void(const Row&)>& each) = 0;
    // Housekeeping run every second from the reading connection, away from
    // the commits.
    virtual void tidy() {}
};

std::unique_ptr<Db> openSqlite(const std::string& file);
std::unique_ptr<Db> openPostgres(const std::string& conninfo);

// The events the dashboard reads, narrowed by its filters; an empty text
// filter takes everything, and the times are seconds since 1970, `to`
// excluded.
struct Filter {
    std::string game, edition;
    std::int64_t from = 0, to = std::int64_t{1} << 62;
};

struct StoredRow {
    std::string session;
    std::int64_t seq = 0, frame = 0;
    std::string type, name, category, action, step;
    int order = -1;
    std::string game;
    std::int64_t received = 0;
};

struct Choices {
    std::vector<std::string> games, editions;
    std::int64_t first = 0, last = 0;  // received, seconds; 0 when empty
    std::int64_t events = 0, sessions = 0;
};

// What became of one batch: how many of its events were new, or why it
// could not be kept (the database failed; the game will send it again).
struct Outcome {
    bool ok = false;
    int stored = 0;
    std::string problem;
};

class Store {
public:
    // `writer` takes the batches, `reader` serves the dashboard; two
    // connections, so a long read never holds a commit.
    Store(std::unique_ptr<Db> writer, std::unique_ptr<Db> reader);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Queues the batch for the next commit and waits for it: the answer
    // comes only once the batch is committed (or has failed).
    Outcome add(Batch batch, std::int64_t received);

    std::vector<StoredRow> rows(const Filter& f);
    Choices choices(const Filter& f);

private:
    struct Job {
        Batch batch;
        std::int64_t received = 0;
        std::promise<Outcome> done;
    };
    void writeLoop();
    void tidyLoop();
    void commit(std::vector<Job>& group);

    std::unique_ptr<Db> writer_, reader_;
    std::mutex readMutex_;
    std::mutex queueMutex_;
    std::condition_variable wake_, stopped_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread thread_, tidier_;
};

}  // namespace collector
