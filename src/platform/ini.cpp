// The INI layer of the save file, top to bottom:
//
//   Names and values ..... what may be stored, escaping and quoting
//   Reading .............. a capped, text-only read of the whole file
//   Atomic writes ........ a temporary file of one's own, fsync, rename, the
//                          folder's fsync; orphans of a crashed writer removed
//   Setting aside ........ a file the reader cannot take is kept, renamed
//   IniFile .............. open or update (under an advisory lock), parse,
//                          look up, set, fit into the bound, render, close
#include "platform/ini.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/require.h"

namespace tr {

namespace {

constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool storableSection(std::string_view name) {
    if (std::any_of(name.begin(), name.end(), isControl)) return false;
    return name.empty() || (!isBlank(name.front()) && !isBlank(name.back()));
}

bool storableKey(std::string_view key) {
    if (key.empty() || !storableSection(key)) return false;
    if (key.front() == '[' || key.front() == ';' || key.front() == '#') return false;
    return key.find('=') == std::string_view::npos;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The inside of a quoted value; false when it is not one well-formed string,
// so that a hand-written value such as "a" and "b" is taken as it stands.
bool unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            if (in.size() - i < 3) return false;
            const int hi = hexDigit(in[i + 1]);
            const int lo = hexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

std::string decodeValue(std::string_view raw) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        std::string out;
        if (unescape(raw.substr(1, raw.size() - 2), out)) return out;
    }
    return std::string(raw);
}

bool needsQuotes(std::string_view v) {
    if (v.empty()) return false;
    if (isBlank(v.front()) || isBlank(v.back()) || v.front() == '"') return true;
    return std::any_of(v.begin(), v.end(), isControl);
}

std::string encodeValue(std::string_view v) {
    if (!needsQuotes(v)) return std::string(v);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : v) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (isControl(c)) {
                const auto u = static_cast<unsigned char>(c);
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

struct ReadResult {
    std::string data;
    bool unusable = false;  // there is a file, and the reader cannot take it whole
};

// UTF-16 as a text editor on another system may save it, after its byte
// order mark; nullopt when it is not well-formed (an odd byte, a lone half
// of a surrogate pair).
std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            const std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

IniStore* store = nullptr;
bool stored(const std::filesystem::path& file) { return store && store->owns(file); }

// A short list: a game that cannot write tells of it once, however often it
// tries.
std::mutex troublesLock;
std::vector<SaveTrouble> troubles;
constexpr std::size_t kMaxTroubles = 32;

void record(SaveTrouble t) {
    std::lock_guard lock(troublesLock);
    if (troubles.size() >= kMaxTroubles) troubles.erase(troubles.begin());
    troubles.push_back(std::move(t));
}

// What was read past the cap is cut back to the last whole line, and the
// file is kept aside: a reader that cannot take all of it must not rewrite
// it. UTF-16 (with its byte order mark) and old Macintosh line ends (CR
// alone) are read as the text they are; what is still not text (NUL bytes,
// broken UTF-16) is kept aside too.
ReadResult settled(ReadResult r, std::size_t cap) {
    const bool over = r.data.size() > cap;
    if (over) {
        r.unusable = true;
        r.data.resize(cap);
    }
    const std::string_view raw = r.data;
    if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
        std::string_view units = raw.substr(2);
        if (over) units = units.substr(0, units.size() & ~std::size_t{1});
        if (auto text = fromUtf16(units, raw[0] == '\xFE')) r.data = std::move(*text);
        else r.unusable = true;
    }
    if (r.data.find('\r') != std::string::npos) {
        std::string lf;
        lf.reserve(r.data.size());
        for (std::size_t i = 0; i < r.data.size(); ++i) {
            if (r.data[i] != '\r') lf += r.data[i];
            else if (i + 1 == r.data.size() || r.data[i + 1] != '\n') lf += '\n';
        }
        r.data = std::move(lf);
    }
    if (over) {
        const std::size_t lastEnd = r.data.rfind('\n');
        r.data.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    if (r.data.find('\0') != std::string::npos) r.unusable = true;
    return r;
}

// Reads one byte past the cap so that a file of exactly the cap is whole.
ReadResult readCapped(const std::filesystem::path& file, std::size_t cap) {
    ReadResult r;
    if (stored(file)) {
        r.data = store->read(file);
        return settled(std::move(r), cap);
    }
    // Not blocking, so that a FIFO or a device under the file's name cannot
    // hold the game waiting for ever; anything but a regular file is kept
    // aside unread.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // No file there (or no folder, or a name no folder can hold): the
        // defaults, and nothing to keep.
        r.unusable = errno != ENOENT && errno != ENOTDIR && errno != ENAMETOOLONG;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.unusable = true;
        return r;
    }
    char buf[65536];
    while (r.data.size() <= cap) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.unusable = true;
            break;
        }
        if (n == 0) break;
        r.data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return settled(std::move(r), cap);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Temporary files are FILE.XXXXXX.tmp, one of its own for every write.
constexpr std::size_t kTempRandom = 6;
constexpr std::string_view kTempSuffix = ".tmp";

bool isTempOf(std::string_view name, std::string_view base) {
    return name.size() == base.size() + 1 + kTempRandom + kTempSuffix.size() && name.starts_with(base) &&
           name[base.size()] == '.' && name.ends_with(kTempSuffix);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Temporary files left by a copy killed in the middle of a write. Called
// with the lock held, when no other write can be under way.
void removeOrphans(const std::filesystem::path& file) {
    if (stored(file)) return;  // a store's replace leaves nothing behind
    const std::string base = file.filename().string();
    DIR* d = ::opendir(folderOf(file).c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (isTempOf(e->d_name, base)) ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

}  // namespace

// The old file stays whole until the rename, and the rename is all or
// nothing, so a crash at any point leaves either the old or the new file.
bool replaceAtomically(const std::filesystem::path& file, std::string_view text) {
    if (stored(file)) return store->replace(file, text);
    std::string temp = file.string() + "." + std::string(kTempRandom, 'X') + std::string(kTempSuffix);
    const int fd = ::mkostemps(temp.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable. Some file systems refuse to sync a
    // folder; the new file is in place by now, so that is not a failure.
    const int dirFd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

namespace {

// The lock file's descriptor, holding the lock; -1 without one.
int lockBeside(const std::filesystem::path& file) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// Keeps a file the reader could not take under a name of its own, never one
// in use: a second link where the file system has them, so that user.ini
// stays in place until the write replaces it, else a rename that refuses to
// replace anything.
bool setAside(const std::filesystem::path& file) {
    const auto kept = [&](const std::string& aside) {
        record({SaveTrouble::Kind::SetAside, file, aside, 0, stored(file)});
        return true;
    };
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = file.string() + ".unreadable-" + std::to_string(n);
        if (stored(file)) {
            if (!store->read(aside).empty()) continue;
            return store->replace(aside, store->read(file)) && kept(aside);
        }
        if (::link(file.c_str(), aside.c_str()) == 0) return kept(aside);
        if (errno == EEXIST) continue;
        if (errno == ENOENT) return true;  // gone meanwhile: nothing to keep
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return kept(aside);
        if (errno == EEXIST) continue;
#endif
        return false;
    }
    return false;
}

std::size_t headerCost(const std::string& name) { return name.size() + 4; }  // blank, [, ], \n

std::size_t entryCost(const std::string& key, const std::string& value) {
    return key.size() + encodeValue(value).size() + 2;  // = and \n
}

}  // namespace

void setIniStore(IniStore* s) { store = s; }

FileLock::FileLock(const std::filesystem::path& file) : fd_(stored(file) ? -1 : lockBeside(file)) {}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<SaveTrouble> takeSaveTroubles(const std::filesystem::path& folder) {
    // A folder named with or without its last slash is the same folder.
    const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return (a / "").lexically_normal() == (b / "").lexically_normal();
    };
    std::lock_guard lock(troublesLock);
    std::vector<SaveTrouble> taken;
    std::erase_if(troubles, [&](SaveTrouble& t) {
        if (!same(t.file.parent_path(), folder)) return false;
        taken.push_back(std::move(t));
        return true;
    });
    return taken;
}

// ---- Writing behind the frame -------------------------------------------------

struct IniBehind {
    struct Job {
        std::filesystem::path file;
        std::vector<IniFile::Set> sets;
    };
    std::mutex m;
    std::condition_variable cv;
    // A job stays at the front while it is written, so that an opening made
    // meanwhile still sees it.
    std::deque<Job> jobs;
    bool on = false, stop = false;
    std::thread writer;

    static IniBehind& get() {
        static IniBehind b;
        return b;
    }
    // A game that stops on bad data exits from the middle of play: what is
    // queued is written, and the writer ends, before the program does.
    ~IniBehind() {
        if (!writer.joinable()) return;
        {
            std::lock_guard lock(m);
            stop = true;
        }
        cv.notify_all();
        writer.join();
    }
    // The writer's own openings see the file alone, and really write.
    static bool& inWriter() {
        thread_local bool w = false;
        return w;
    }
    void run() {
        inWriter() = true;
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty()) return;
            const Job job = jobs.front();
            lock.unlock();
            IniFile ini = IniFile::update(job.file);
            for (const IniFile::Set& set : job.sets) ini.set(set.section, set.key, set.value);
            ini.close();
            lock.lock();
            jobs.pop_front();
            cv.notify_all();
        }
    }
    // What is still to be written into `ini`'s file, set in it as if read there.
    void overlay(IniFile& ini) {
        std::lock_guard lock(m);
        for (const Job& job : jobs)
            if (job.file == ini.path_)
                for (const IniFile::Set& set : job.sets) ini.setQuietly(set.section, set.key, set.value);
    }
};

void writeIniBehind(bool on) {
    IniBehind& b = IniBehind::get();
    if (on == b.on) return;
    if (on) {
        b.stop = false;
        b.writer = std::thread([&b] { b.run(); });
        b.on = true;
        return;
    }
    {
        std::lock_guard lock(b.m);
        b.stop = true;
    }
    b.cv.notify_all();
    b.writer.join();
    b.on = false;
}

void flushIniWrites() {
    IniBehind& b = IniBehind::get();
    std::unique_lock lock(b.m);
    b.cv.wait(lock, [&b] { return b.jobs.empty(); });
}

IniFile::IniFile(std::filesystem::path file) : path_(std::move(file)) {
    sections_.emplace_back();
    sectionIndex_.emplace(std::string(), 0);
}

IniFile::IniFile(IniFile&& other) noexcept
    : path_(std::move(other.path_)),
      sections_(std::move(other.sections_)),
      sectionIndex_(std::move(other.sectionIndex_)),
      dirty_(other.dirty_),
      unusable_(other.unusable_),
      lockFd_(std::exchange(other.lockFd_, -1)),
      sets_(std::move(other.sets_)) {}

IniFile& IniFile::operator=(IniFile&& other) noexcept {
    if (this != &other) {
        unlock();
        path_ = std::move(other.path_);
        sections_ = std::move(other.sections_);
        sectionIndex_ = std::move(other.sectionIndex_);
        dirty_ = other.dirty_;
        unusable_ = other.unusable_;
        lockFd_ = std::exchange(other.lockFd_, -1);
        sets_ = std::move(other.sets_);
    }
    return *this;
}

IniFile::~IniFile() { unlock(); }

IniFile IniFile::open(std::filesystem::path file) {
    IniFile ini(std::move(file));
    ini.read();
    return ini;
}

IniFile IniFile::update(std::filesystem::path file) {
    IniFile ini(std::move(file));
    // Behind the frame the lock is the writer's: it reads and writes under
    // it, and waiting for it here would bring the disk's delay into the frame.
    if (!IniBehind::get().on || IniBehind::inWriter()) ini.lock();
    ini.read();
    return ini;
}

void IniFile::read() {
    ReadResult r = readCapped(path_, kMaxFileBytes);
    unusable_ = r.unusable;
    parse(r.data);
    if (IniBehind::get().on && !IniBehind::inWriter()) IniBehind::get().overlay(*this);
}

// Advisory: it keeps out only the writers that ask for it, which all of ours
// do. Without a lock file (a folder that cannot be written) there is nothing
// to write either, so going on without one loses nothing.
bool IniFile::lock() {
    if (lockFd_ >= 0) return true;
    // A store's documents belong to one program at a time (a page runs on
    // one thread), and a store has no file to lock.
    if (stored(path_)) return true;
    lockFd_ = lockBeside(path_);
    return lockFd_ >= 0;
}

void IniFile::unlock() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // lets go of the lock
    lockFd_ = -1;
}

void IniFile::parse(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::size_t current = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            current = kNoSection;
            if (line.size() >= 2 && line.back() == ']') {
                const std::string_view name = trim(line.substr(1, line.size() - 2));
                if (storableSection(name)) {
                    sectionNamed(name);
                    current = sectionIndex_.at(std::string(name));
                }
            }
            continue;
        }

        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || current == kNoSection) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (!storableKey(key)) continue;
        Section& s = sections_[current];
        std::string k(key);
        if (s.index.contains(k)) continue;  // the first copy wins
        s.index.emplace(k, s.entries.size());
        s.entries.push_back({std::move(k), decodeValue(trim(line.substr(eq + 1))), false});
    }
}

IniFile::Section& IniFile::sectionNamed(std::string_view name) {
    std::string n(name);
    const auto it = sectionIndex_.find(n);
    if (it != sectionIndex_.end()) return sections_[it->second];
    sectionIndex_.emplace(n, sections_.size());
    sections_.push_back({std::move(n), {}, {}});
    return sections_.back();
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto it = sectionIndex_.find(std::string(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

std::string IniFile::get(std::string_view section, std::string_view key,
                         std::string_view fallback) const {
    if (const Section* s = findSection(section)) {
        const auto it = s->index.find(std::string(key));
        if (it != s->index.end()) return s->entries[it->second].value;
    }
    return std::string(fallback);
}

bool IniFile::storable(std::string_view section, std::string_view key) {
    return storableSection(section) && storableKey(key);
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!storable(section, key)) {
        require(false, "INI names must be free of control characters and outer blanks; "
                       "keys must be non-empty, without '=' and not start with [ ; #");
    }
    Section& s = sectionNamed(section);
    std::string k(key);
    const auto it = s.index.find(k);
    if (it != s.index.end()) {
        Entry& e = s.entries[it->second];
        e.value = std::string(value);
        e.fresh = true;
    } else {
        s.index.emplace(k, s.entries.size());
        s.entries.push_back({std::move(k), std::string(value), true});
    }
    dirty_ = true;
    sets_.push_back({std::string(section), std::string(key), std::string(value)});
    return true;
}

void IniFile::setQuietly(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = sectionNamed(section);
    std::string k(key);
    if (const auto it = s.index.find(k); it != s.index.end()) {
        s.entries[it->second].value = std::string(value);
    } else {
        s.index.emplace(k, s.entries.size());
        s.entries.push_back({std::move(k), std::string(value), false});
    }
}

// Costs are counted as if every section had a blank line before it, one byte
// more than render() writes for the first, so the result never overshoots.
void IniFile::fitInto(std::size_t limit) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) total += headerCost(sections_[i].name);
        for (const Entry& e : sections_[i].entries) total += entryCost(e.key, e.value);
    }
    if (total <= limit) return;

    std::vector<bool> dropSection(sections_.size(), false);
    for (std::size_t i = sections_.size(); i-- > 0 && total > limit;) {
        Section& s = sections_[i];
        std::vector<bool> drop(s.entries.size(), false);
        std::size_t kept = s.entries.size();
        for (std::size_t j = s.entries.size(); j-- > 0 && total > limit;) {
            if (s.entries[j].fresh) continue;
            drop[j] = true;
            --kept;
            total -= entryCost(s.entries[j].key, s.entries[j].value);
        }
        std::size_t j = 0;
        std::erase_if(s.entries, [&](const Entry&) { return drop[j++]; });
        if (i > 0 && kept == 0 && total > limit) {
            dropSection[i] = true;
            total -= headerCost(s.name);
        }
    }
    std::size_t i = 0;
    std::erase_if(sections_, [&](const Section&) { return dropSection[i++]; });

    sectionIndex_.clear();
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        Section& s = sections_[si];
        sectionIndex_.emplace(s.name, si);
        s.index.clear();
        for (std::size_t ei = 0; ei < s.entries.size(); ++ei) s.index.emplace(s.entries[ei].key, ei);
    }
}

std::string IniFile::render() const {
    // A first key that starts with the bytes of a byte order mark would lose
    // them to the next read, which skips one mark: give it one to skip.
    std::string out;
    if (!sections_[0].entries.empty() && sections_[0].entries.front().key.starts_with(kByteOrderMark))
        out = kByteOrderMark;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (i > 0) {
            if (!out.empty()) out += '\n';
            out += '[';
            out += s.name;
            out += "]\n";
        }
        for (const Entry& e : s.entries) {
            out += e.key;
            out += '=';
            out += encodeValue(e.value);
            out += '\n';
        }
    }
    return out;
}

bool IniFile::close() {
    if (!dirty_) {
        unlock();
        return true;
    }
    IniBehind& behind = IniBehind::get();
    if (behind.on && !IniBehind::inWriter() && !stored(path_)) {
        {
            std::lock_guard lock(behind.m);
            behind.jobs.push_back({path_, std::move(sets_)});
        }
        behind.cv.notify_all();
        sets_.clear();
        unlock();
        dirty_ = false;
        for (Section& s : sections_)
            for (Entry& e : s.entries) e.fresh = false;
        return true;
    }
    // A write that update() did not lock from its read still locks itself,
    // so that temporary files are only ever made under the lock.
    const bool locked = lock();
    fitInto(kMaxFileBytes);
    const std::string text = render();
    bool ok = text.size() <= kMaxFileBytes;
    if (ok && locked) removeOrphans(path_);
    if (ok && unusable_) ok = setAside(path_);
    if (ok) unusable_ = false;
    errno = 0;
    ok = ok && replaceAtomically(path_, text);
    const int error = errno;
    unlock();
    if (!ok) {
        record({SaveTrouble::Kind::NotSaved, path_, {}, error, stored(path_)});
        return false;
    }
    dirty_ = false;
    sets_.clear();
    for (Section& s : sections_) {
        for (Entry& e : s.entries) e.fresh = false;
    }
    return true;
}

}  // namespace tr
