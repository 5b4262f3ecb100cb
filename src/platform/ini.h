// A small INI document read from and written back to one file: sections of
// `key=value` lines. It reads whatever a person or a damaged disk may leave
// there and always writes a file it can read back exactly.
//
// Text conventions:
// - LF or CRLF line ends (we write LF), a UTF-8 byte order mark is skipped
//   (so a file whose first name starts with those bytes is written with one).
// - Whole-line comments start with ';' or '#'; they, blank lines and lines
//   that are neither a section nor a key are dropped on the next write.
// - Names and values are trimmed of spaces and tabs; names are case-sensitive.
// - A line that starts with '[' and ends with ']' is a section, whatever it
//   holds in between ('=' included). A '[' line without its ']' is damage: the
//   keys under it are ignored until the next good section line.
// - Keys before any section belong to the nameless section "" and are kept.
// - A key given twice in a section (or a section given twice): the first
//   value wins and the later copies are dropped on the next write, so a
//   hand-edited file reads the way Windows' own profile API reads it.
// - A value is written bare unless it would not survive that: one with
//   leading or trailing blanks, a leading '"' or a control character is put in
//   double quotes with C escapes (\\ \" \n \r \t \xHH). Reading undoes the
//   quotes only when the whole value is one well-formed quoted string.
// - Only the first kMaxFileBytes of a file are read; a line cut there is
//   dropped. A write never makes the file larger than that: entries loaded
//   from the file give way, last first, to the ones set in this opening, and
//   a write that cannot fit even so writes nothing.
// - A file the reader cannot take whole (one it may not read, one over
//   kMaxFileBytes, or one that is not text: NUL bytes as in UTF-16, or bare
//   CR line ends) reads as far as it can, and before the first write over it
//   is set aside beside it as "user.ini.unreadable-N", a name never used
//   before, so what it held can still be recovered by hand. Damage the reader
//   handles (a duplicate key, a cut last line) is simply rewritten.
//
// Several copies of the game may share the folder: every write goes through
// a temporary file of its own, user.ini is replaced in one rename and so is
// never absent, and writes hold an advisory lock on "user.ini.lock" beside
// it; update() holds that lock from the read to the write, so no copy's
// change is lost to another's.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tr {

// Where documents live when a backend has no disk to keep them on (the
// browser keeps them in its own storage). A store claims the paths under its
// folder; every other path is a file. replace() must be all or nothing, as
// the file's temporary-and-rename is.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual bool owns(const std::filesystem::path& file) const = 0;
    // The stored text, or "" when there is none.
    virtual std::string read(const std::filesystem::path& file) const = 0;
    virtual bool replace(const std::filesystem::path& file, std::string_view text) = 0;
};
// The backend sets its store once at start-up; nullptr is files only.
void setIniStore(IniStore* store);

// What went wrong with a document that the player should hear of: a write
// that could not be made (its progress is lost), or a file the reader could
// not take, kept under a name of its own before it was written over.
struct SaveTrouble {
    enum class Kind { NotSaved, SetAside };
    Kind kind = Kind::NotSaved;
    std::filesystem::path file;
    std::filesystem::path aside;  // where a set-aside file now is
    int error = 0;                // errno of a write that failed, when one is known
    bool stored = false;          // the file lives in the backend's store, not on a disk
};
// The troubles of documents in `folder` since the last call, oldest first;
// they are gone from the list once taken. Any thread may record or take.
std::vector<SaveTrouble> takeSaveTroubles(const std::filesystem::path& folder);

// The advisory lock that every writer of `file` holds: FILE.lock beside it,
// taken at construction (waiting for another holder) and let go at
// destruction. locked() is false where no lock file can be made (a folder
// that cannot be written), and for a backend store's documents, which belong
// to one program at a time.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Puts `text` in `file` so that a crash at any moment leaves either the old
// file or the new one: a temporary beside it, flushed, renamed over it.
// False when the folder cannot be written (the old file is then untouched).
bool replaceAtomically(const std::filesystem::path& file, std::string_view text);

// Writing behind the frame, for a game whose disk may be slow: from
// writeIniBehind(true) on, close() hands what it set to a writer thread and
// returns at once; that thread takes the file's lock, reads it, sets the same
// and writes it in the usual way, so the file on disk is still only ever the
// old one or the new one, and another copy of the game sharing the folder
// loses nothing. Until written, what was set is seen by every later opening
// in this program. flushIniWrites() waits for the writes handed over so far;
// writeIniBehind(false) flushes and stops the thread. A write that fails
// behind the frame leaves the file as it was, as a failed close() does.
void writeIniBehind(bool on);
void flushIniWrites();

class IniFile {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // A missing, unreadable or damaged file gives an empty or partial
    // document; opening never fails.
    static IniFile open(std::filesystem::path file);
    // The same, for a read that a write will follow: holds the lock until
    // close() or destruction, so the write starts from what is on disk.
    static IniFile update(std::filesystem::path file);

    IniFile(IniFile&& other) noexcept;
    IniFile& operator=(IniFile&& other) noexcept;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    ~IniFile();

    // Whether the file read was one the reader could not take whole (see
    // above); such a file is set aside before it is written over.
    bool unusable() const { return unusable_; }

    std::string get(std::string_view section, std::string_view key,
                    std::string_view fallback) const;

    // Names must survive the file: no control characters and no blanks at
    // either end; a key also must not be empty, hold '=' or start with '[',
    // ';' or '#'. Any value is fine. Returns false, storing nothing, for a
    // name that breaks these rules.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // Whether set() takes these names; for callers whose names come from
    // outside (a script), since set() treats a bad name as a mistake.
    static bool storable(std::string_view section, std::string_view key);

    // Writes the document back if anything was set, atomically: a temporary
    // file beside it, flushed to disk, renamed over the old one. Returns false
    // when the folder cannot be written, when the document cannot fit in
    // kMaxFileBytes, or when an unusable file could not be set aside; the old
    // file is then left as it was. Nothing to write counts as success. The
    // lock is let go either way.
    bool close();

    const std::filesystem::path& path() const { return path_; }

private:
    struct Entry {
        std::string key;
        std::string value;
        bool fresh = false;  // set in this opening, so it must survive a trim
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index;
    };

    explicit IniFile(std::filesystem::path file);
    void read();
    void parse(std::string_view text);
    bool lock();
    void unlock();
    Section& sectionNamed(std::string_view name);
    const Section* findSection(std::string_view name) const;
    void fitInto(std::size_t limit);
    std::string render() const;

    std::filesystem::path path_;
    std::vector<Section> sections_;  // [0] is the nameless section
    std::unordered_map<std::string, std::size_t> sectionIndex_;
    bool dirty_ = false;
    bool unusable_ = false;
    int lockFd_ = -1;
    // What this opening set, in order, for the writer behind the frame.
    struct Set {
        std::string section, key, value;
    };
    std::vector<Set> sets_;
    void setQuietly(std::string_view section, std::string_view key, std::string_view value);
    friend struct IniBehind;
};

}  // namespace tr
