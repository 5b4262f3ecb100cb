/*
 * Stores batches of events in one table and reads them back for the dashboard, over SQLite or
 * PostgreSQL behind one small interface. A caller's batch goes into a mutex-guarded queue; a
 * single writer thread takes what is waiting, inserts it in one transaction and then answers each
 * caller through its promise. Reads go through a second connection, which a mutex shares between
 * the dashboard's queries and a once-a-second housekeeping thread. Both connection classes keep
 * prepared statements keyed by their SQL text and report failures as DbError. Destruction stops
 * both threads, after the queue has been emptied.
 */
#include "store.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <map>

namespace collector {
namespace {

// ---- The schema and the statements, the same text on both databases --------

constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS events ("
    " session TEXT NOT NULL,"
    " seq BIGINT NOT NULL,"
    " frame BIGINT NOT NULL,"
    " type TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " category TEXT NOT NULL,"
    " action TEXT NOT NULL,"
    " step TEXT NOT NULL,"
    " room_order INTEGER NOT NULL,"
    " game TEXT NOT NULL,"
    " edition TEXT NOT NULL,"
    " property TEXT NOT NULL,"
    " carried INTEGER NOT NULL,"
    " received BIGINT NOT NULL,"
    " PRIMARY KEY (session, seq))";
constexpr const char* kIndexSql = "CREATE INDEX IF NOT EXISTS events_received ON events (received)";
// Must equal the number of columns listed in insertSql and of values pushed per event in commit;
// the placeholders are counted from it.
constexpr int kColumns = 14;

// One statement per batch size: a batch is one round trip, whichever store.
std::string insertSql(std::size_t rows) {
    // Needs at least one row, since VALUES cannot stand empty. The text depends on the row count
    // alone, so batches of equal size share one prepared statement.
    std::string sql =
        "INSERT INTO events (session, seq, frame, type, name, category, action, step, room_order, game, edition,"
        " property, carried, received) VALUES ";
    int n = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        sql += r ? ",(" : "(";
        // Numbering runs on across rows: two rows give ($1,...,$14),($15,...,$28), matching the
        // flat parameter list that commit builds.
        for (int c = 0; c < kColumns; ++c) sql += (c ? ",$" : "$") + std::to_string(++n);
        sql += ")";
    }
    // An event whose key is already stored is skipped without an error and is not counted as
    // changed, so a batch sent twice adds nothing the second time.
    return sql + " ON CONFLICT (session, seq) DO NOTHING";
}

// The filters, as parameters $1 to $4 of every read.
constexpr const char* kWhere =
    " WHERE ($1 = '' OR game = $1) AND ($2 = '' OR edition = $2) AND received >= $3 AND received < $4";

// The order here is the numbering in kWhere: game, edition, from, to.
std::vector<Param> filterParams(const Filter& f) { return {f.game, f.edition, f.from, f.to}; }

// Turns a column's text into a number. An empty text (an SQL NULL), one that is not a number and
// one out of range all give 0, so no exception leaves a row callback from here.
std::int64_t number(const std::string& s) {
    try {
        return s.empty() ? 0 : std::stoll(s);
    } catch (const std::exception&) {
        return 0;
    }
}

// ---- SQLite -------------------------------------------------------------------

class Sqlite final : public Db {
public:
    explicit Sqlite(const std::string& file) {
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it
        // at once. Store keeps to that: after construction the writer belongs to one thread, and
        // the reader is used under readMutex_.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle that holds the reason; the text is copied
            // before closing frees it.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DbError("cannot open " + file + ": " + why);
        }
        // A statement that meets another connection's lock retries for up to 5 seconds before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        // A commit is on the disk before the batch is acknowledged; the
        // write-ahead log lets the dashboard read while batches come in.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        // The log is folded into the file by tidy(), so no commit waits for
        // it; this is only the bound should that fall behind.
        exec("PRAGMA wal_autocheckpoint=10000");
    }
    // PASSIVE copies what it can of the log without waiting for readers or the writer; what is
    // left stays for a later call.
    void tidy() override { exec("PRAGMA wal_checkpoint(PASSIVE)"); }
    ~Sqlite() override {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, st] : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    void exec(const std::string& sql) override {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw DbError(why);
        }
    }
    std::int64_t run(const std::string& sql, const std::vector<Param>& params) override {
        sqlite3_stmt* st = bind(sql, params);
        int rc;
        // Rows are stepped over unread; the statement has to run to its end to take full effect.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        // The reset comes before the error test, so a failed statement also goes back to the cache
        // ready for its next use.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) throw DbError(sqlite3_errmsg(db_));
        return sqlite3_changes64(db_);
    }
    void query(const std::string& sql, const std::vector<Param>& params,
               const std::function<void(const Row&)>& each) override {
        sqlite3_stmt* st = bind(sql, params);
        const int n = sqlite3_column_count(st);
        // One Row is reused for the whole result, so a callback must copy whatever it wants to
        // keep.
        Row row(static_cast<std::size_t>(n));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                const auto* t = sqlite3_column_text(st, c);
                row[static_cast<std::size_t>(c)] = t ? reinterpret_cast<const char*>(t) : "";
            }
            each(row);
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) throw DbError(sqlite3_errmsg(db_));
    }

private:
    // Returns the cached statement for this text with its parameters set, preparing it on first
    // use. The cache keeps ownership: callers reset the statement and do not finalize it.
    sqlite3_stmt* bind(const std::string& sql, const std::vector<Param>& params) {
        auto it = statements_.find(sql);
        if (it == statements_.end()) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                   nullptr) != SQLITE_OK)
                throw DbError(sqlite3_errmsg(db_));
            it = statements_.emplace(sql, st).first;
        }
        sqlite3_stmt* st = it->second;
        // A reset leaves old values bound, so they are cleared before the new ones are set.
        sqlite3_clear_bindings(st);
        // "$N" is a named parameter to SQLite: found by its name, so that
        // one text of the statement serves both databases.
        for (std::size_t i = 0; i < params.size(); ++i) {
            // Index and number can differ, as SQLite numbers named parameters by first appearance.
            // A name used twice, as $1 is in kWhere, has one index and is bound once.
            const int at = sqlite3_bind_parameter_index(st, ("$" + std::to_string(i + 1)).c_str());
            if (at == 0) continue;
            int rc;
            if (const auto* v = std::get_if<std::int64_t>(&params[i])) rc = sqlite3_bind_int64(st, at, *v);
            else {
                const std::string& s = std::get<std::string>(params[i]);
                // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement does not
                // depend on how long params lives.
                rc = sqlite3_bind_text(st, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db_));
        }
        return st;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// ---- PostgreSQL -----------------------------------------------------------------

class Postgres final : public Db {
public:
    explicit Postgres(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        // The connection string may hold a password: it is never repeated,
        // only libpq's own reason.
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw DbError("cannot connect to PostgreSQL: " + why);
        }
        exec("SET client_min_messages TO WARNING");
    }
    ~Postgres() override { PQfinish(conn_); }
    void exec(const std::string& sql) override { PQclear(check(PQexec(conn_, sql.c_str()))); }
    std::int64_t run(const std::string& sql, const std::vector<Param>& params) override {
        PGresult* r = execute(sql, params);
        // libpq gives the count as text, empty for statements that have none, which number() turns
        // into 0.
        const std::int64_t changed = number(PQcmdTuples(r));
        PQclear(r);
        return changed;
    }
    void query(const std::string& sql, const std::vector<Param>& params,
               const std::function<void(const Row&)>& each) override {
        // The whole result is in memory before the first callback, unlike the SQLite side, which
        // steps row by row.
        PGresult* r = execute(sql, params);
        const int rows = PQntuples(r), cols = PQnfields(r);
        Row row(static_cast<std::size_t>(cols));
        try {
            for (int i = 0; i < rows; ++i) {
                // PQgetvalue gives an empty string for NULL, the same as the SQLite side produces.
                for (int c = 0; c < cols; ++c) row[static_cast<std::size_t>(c)] = PQgetvalue(r, i, c);
                each(row);
            }
        } catch (...) {
            // The result is a plain C object, so it has to be freed by hand when a callback
            // throws.
            PQclear(r);
            throw;
        }
        PQclear(r);
    }

private:
    // Takes ownership of the result: a good one is handed back for the caller to clear, a bad one
    // is cleared here and becomes a DbError. A null result counts as a fatal error in
    // PQresultStatus and takes the same path.
    PGresult* check(PGresult* r) {
        const auto status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string why = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
            PQclear(r);
            // A connection that broke is opened again for the next statement.
            if (PQstatus(conn_) == CONNECTION_BAD) {
                PQreset(conn_);
                // Prepared names live in the server's session, and the new session knows none of
                // them. The failed statement is not repeated; the caller still gets the error.
                prepared_.clear();
            }
            throw DbError(why);
        }
        return r;
    }
    PGresult* execute(const std::string& sql, const std::vector<Param>& params) {
        auto it = prepared_.find(sql);
        if (it == prepared_.end()) {
            // Names run s0, s1, s2 and so on. They stay unique because entries are added one at a
            // time and only removed all together.
            const std::string name = "s" + std::to_string(prepared_.size());
            PGresult* r = check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
            PQclear(r);
            it = prepared_.emplace(sql, name).first;
        }
        // Owns the texts that values points into. Both vectors have their full size from the
        // start, so no later growth moves a string under its pointer.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* v = std::get_if<std::int64_t>(&params[i])) texts[i] = std::to_string(*v);
            else texts[i] = std::get<std::string>(params[i]);
            values[i] = texts[i].c_str();
        }
        PGresult* r = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                     nullptr, nullptr, 0);
        return check(r);
    }

    PGconn* conn_;
    std::map<std::string, std::string> prepared_;
};

}  // namespace

std::unique_ptr<Db> openSqlite(const std::string& file) { return std::make_unique<Sqlite>(file); }
std::unique_ptr<Db> openPostgres(const std::string& conninfo) { return std::make_unique<Postgres>(conninfo); }

// ---- Store ------------------------------------------------------------------------

Store::Store(std::unique_ptr<Db> writer, std::unique_ptr<Db> reader)
    : writer_(std::move(writer)), reader_(std::move(reader)) {
    // The table exists before either thread starts and before a read can come in; IF NOT EXISTS
    // lets this run on every start.
    writer_->exec(kSchemaSql);
    writer_->exec(kIndexSql);
    thread_ = std::thread([this] { writeLoop(); });
    tidier_ = std::thread([this] { tidyLoop(); });
}

void Store::tidyLoop() {
    std::unique_lock lock(queueMutex_);
    // Waits a second at a time, but wakes at once when stopping_ is set, and then leaves the loop.
    while (!stopped_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_; })) {
        // The queue is unlocked during the housekeeping, so add() and the writer go on, and the
        // two mutexes are never held together.
        lock.unlock();
        try {
            std::lock_guard read(readMutex_);
            reader_->tidy();
        } catch (const DbError&) {
            // The next second tries again; commits go on meanwhile.
        }
        lock.lock();
    }
}

Store::~Store() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the mutex, so a thread that has just tested the flag and is about to sleep
        // cannot miss the notification.
        stopping_ = true;
    }
    wake_.notify_all();
    stopped_.notify_all();
    // writeLoop returns only once the queue is empty, so batches already queued are still
    // committed or failed, and their callers answered.
    thread_.join();
    tidier_.join();
}

Outcome Store::add(Batch batch, std::int64_t received) {
    std::future<Outcome> done;
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(Job{std::move(batch), received, {}});
        // The future is taken before the lock is released; after that the writer may move the job
        // out of the queue.
        done = queue_.back().done.get_future();
    }
    wake_.notify_one();
    return done.get();
}

// Group commit: whatever arrived while the last commit was on its way to the
// disk goes in the next, so a sync is shared by many batches.
void Store::writeLoop() {
    // Bounds one transaction: with 300 batches waiting, 256 go in the first commit and 44 or more
    // in the next.
    constexpr std::size_t kMaxGroup = 256;
    std::vector<Job> group;
    for (;;) {
        {
            std::unique_lock lock(queueMutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Waking with an empty queue means stopping; while jobs remain, they are handled
            // first.
            if (queue_.empty()) return;
            while (!queue_.empty() && group.size() < kMaxGroup) {
                group.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        // Runs without the queue lock, so new batches gather for the next group during the disk
        // write.
        commit(group);
        group.clear();
    }
}

// Stores the group as one transaction, so it succeeds or fails as a whole. The inner try undoes
// the transaction, the outer one tells the callers.
void Store::commit(std::vector<Job>& group) {
    std::vector<int> stored(group.size());
    try {
        writer_->exec("BEGIN");
        try {
            std::vector<Param> params;
            for (std::size_t g = 0; g < group.size(); ++g) {
                const Batch& b = group[g].batch;
                params.clear();
                params.reserve(b.events.size() * kColumns);
                for (const Event& e : b.events) {
                    // The values follow the column order of insertSql exactly; SQLite would not
                    // reject most mix-ups, as its column types are loose.
                    params.insert(params.end(), {b.session, e.seq, e.frame, e.type, e.name, e.category, e.action, e.step,
                                                 std::int64_t{e.order}, b.game, b.edition, b.property,
                                                 std::int64_t{b.carried ? 1 : 0}, group[g].received});
                }
                // Counts only new events: a batch of 5 with 2 already stored gives 3. Earlier
                // batches of the same group count as stored too, being in the same transaction.
                stored[g] = static_cast<int>(writer_->run(insertSql(b.events.size()), params));
            }
            writer_->exec("COMMIT");
        } catch (const DbError&) {
            try {
                // A failing rollback is ignored, so that callers hear the error that started it.
                writer_->exec("ROLLBACK");
            } catch (const DbError&) {
            }
            throw;
        }
    } catch (const DbError& e) {
        // Every batch of the group gets the same reason, including those whose own insert had gone
        // through, since the rollback removed them.
        for (Job& j : group) j.done.set_value(Outcome{false, 0, e.what()});
        return;
    }
    // Success is told only after COMMIT has returned, which is what lets add() promise that the
    // batch is kept.
    for (std::size_t g = 0; g < group.size(); ++g) group[g].done.set_value(Outcome{true, stored[g], {}});
}

// Returns the matching events with each session's rows together and in seq order. In the LIKE
// pattern, ! makes the underscore literal instead of a wildcard, so Ach_One matches and Achieved
// does not.
std::vector<StoredRow> Store::rows(const Filter& f) {
    // Only what the figures read: the rooms, the interstitials and secrets
    // among the events, and the achievements among the screen views.
    const std::string sql =
        std::string("SELECT session, seq, frame, type, name, category, action, step, room_order, game, received"
                    " FROM events") +
        kWhere +
        " AND (type = 'room' OR (type = 'event' AND category IN ('ad', 'secrets'))"
        " OR (type = 'screen' AND name LIKE 'Ach!_%' ESCAPE '!'))"
        " ORDER BY session, seq";
    std::vector<StoredRow> out;
    std::lock_guard lock(readMutex_);
    reader_->query(sql, filterParams(f), [&](const Row& r) {
        StoredRow s;
        // The indexes follow the SELECT list above, so a column added or moved there shifts them.
        s.session = r[0];
        s.seq = number(r[1]);
        s.frame = number(r[2]);
        s.type = r[3];
        s.name = r[4];
        s.category = r[5];
        s.action = r[6];
        s.step = r[7];
        s.order = static_cast<int>(number(r[8]));
        s.game = r[9];
        s.received = number(r[10]);
        out.push_back(std::move(s));
    });
    return out;
}

Choices Store::choices(const Filter& f) {
    Choices c;
    std::lock_guard lock(readMutex_);
    // The lists of the filters always offer everything stored.
    reader_->query("SELECT DISTINCT game FROM events ORDER BY game", {}, [&](const Row& r) { c.games.push_back(r[0]); });
    reader_->query("SELECT DISTINCT edition FROM events ORDER BY edition", {},
                   [&](const Row& r) { c.editions.push_back(r[0]); });
    // MIN and MAX over an empty table still give one row, of NULLs, which arrive as empty texts
    // and become 0.
    reader_->query("SELECT MIN(received), MAX(received) FROM events", {}, [&](const Row& r) {
        c.first = number(r[0]);
        c.last = number(r[1]);
    });
    // Unlike the lists and the time span above, these two counts follow the filter.
    reader_->query(std::string("SELECT COUNT(*), COUNT(DISTINCT session) FROM events") + kWhere, filterParams(f),
                   [&](const Row& r) {
                       c.events = number(r[0]);
                       c.sessions = number(r[1]);
                   });
    return c;
}

}  // namespace collector
