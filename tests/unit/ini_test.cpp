#include "platform/ini.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;
using tr::IniFile;

namespace {

// Binary mode keeps the bytes exact. A file that can't be opened gives an empty string, which
// UnwritableFolderFailsQuietly relies on for its paths that don't exist.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, since opening for output truncates. The stream is a temporary, so
// the bytes are flushed and the file closed before the function returns and the code under test
// opens it.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because directory order is unspecified and callers compare against a fixed list. It does
// not descend, so a subfolder counts as one name.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class IniTest : public ::testing::Test {
protected:
    IniTest() {
        static int counter = 0;
        // The process id separates test programs running at once and the counter separates tests
        // within one, for example tr_ini_4321_0 and then tr_ini_4321_1. A folder left by an
        // earlier process with the same id is cleared before use.
        dir = fs::temp_directory_path() /
              ("tr_ini_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "user.ini";
    }
    ~IniTest() override {
        std::error_code ec;
        // The error_code overload doesn't report a failed removal by throwing; an exception
        // leaving a destructor would end the whole test program.
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    fs::path file;
};

TEST_F(IniTest, MissingFileIsEmptyAndReadingWritesNothing) {
    IniFile ini = IniFile::open(file);
    EXPECT_EQ(ini.get("A", "k", "fallback"), "fallback");
    // Closing with nothing set counts as success and must not create the file.
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(IniTest, EveryValueReadsBackUnchanged) {
    struct Case {
        std::string value;
        bool bare;  // written as it stands, so the file stays readable
    };
    // A leading quote forces quoting because the reader would otherwise strip a matching pair,
    // while a quote at the end alone is harmless. Blanks at either end would be trimmed if written
    // bare. The case with both a typed backslash-n and a real newline shows that backslashes must
    // be escaped too, or the two would read back alike. The s suffix keeps the bytes after the
    // NUL.
    const std::vector<Case> cases = {
        {"", true},
        {"yes", true},
        {"two words", true},
        {"a=b;c#d[e]", true},
        {"back\\slash", true},
        {"ends in quote\"", true},
        {"\xC3\xA9t\xC3\xA9", true},
        {" leading", false},
        {"trailing\t", false},
        {"\"quoted\"", false},
        {"\"", false},
        {"line\nbreak", false},
        {"cr\r", false},
        {"\\n is not a newline\n", false},
        {"nul\0byte\x01\x7F"s, false},
    };
    IniFile ini = IniFile::open(file);
    for (std::size_t i = 0; i < cases.size(); ++i) ini.set("S", "k" + std::to_string(i), cases[i].value);
    ASSERT_TRUE(ini.close());
    // The lock file stays behind after a successful close, but no temporary file may.
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"user.ini", "user.ini.lock"}));

    const IniFile back = IniFile::open(file);
    const std::string text = slurp(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(back.get("S", key, "missing"), cases[i].value) << key;
        if (cases[i].bare) {
            // The newline right after the value proves that nothing was added around it: "yes"
            // must appear as k1=yes and not k1="yes".
            EXPECT_NE(text.find(key + "=" + cases[i].value + "\n"), std::string::npos) << key;
        }
    }
}

TEST_F(IniTest, ReadsOrdinaryFiles) {
    struct Case {
        const char* what;
        std::string text;
        std::string section, key, expected;
    };
    // An expected "-" is the fallback passed to get, so it means the key was not found. The
    // unterminated "[B" case matters most there: its j must not be credited to section A, which
    // was open before it.
    const std::vector<Case> cases = {
        {"CRLF line ends", "[A]\r\nk=v\r\nj=w\r\n", "A", "k", "v"},
        {"comments and blank lines", "; k=no\n\n[A]\n# k=no\n\nk=v\n", "A", "k", "v"},
        {"blanks around names and values", "  [ A ]  \n\t k \t=\t v w \t\n", "A", "k", "v w"},
        {"'=' in a section name", "[obU=x=y]\nk=v\n", "obU=x=y", "k", "v"},
        {"'=' in a value", "[A]\nk=a=b\n", "A", "k", "a=b"},
        {"keys before any section", "k=top\n[A]\nk=v\n", "", "k", "top"},
        {"keys before any section do not leak", "k=top\n[A]\nj=v\n", "A", "k", "-"},
        {"duplicate key: first wins", "[A]\nk=first\nk=second\n", "A", "k", "first"},
        {"duplicate section: merged", "[A]\nk=1\n[B]\nk=2\n[A]\nj=3\n", "A", "j", "3"},
        {"duplicate section: first key wins", "[A]\nk=1\n[A]\nk=3\n", "A", "k", "1"},
        {"truncated last line", "[A]\nk=v", "A", "k", "v"},
        {"byte order mark", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
        {"quoted by hand", "[A]\nk=\"  spaced  \"\n", "A", "k", "  spaced  "},
        {"two quoted strings stay as written", "[A]\nk=\"a\" \"b\"\n", "A", "k", "\"a\" \"b\""},
        {"bad escape stays as written", "[A]\nk=\"a\\qb\"\n", "A", "k", "\"a\\qb\""},
        {"unterminated section hides its keys", "[A]\nk=v\n[B\nj=w\n", "A", "j", "-"},
        {"line without '='", "[A]\njunk\nk=v\n", "A", "k", "v"},
        {"names are case-sensitive", "[A]\nK=v\n", "A", "k", "-"},
    };
    for (const Case& c : cases) {
        spit(file, c.text);
        EXPECT_EQ(IniFile::open(file).get(c.section, c.key, "-"), c.expected) << c.what;
    }
}

TEST_F(IniTest, WritesKeepTheRestOfTheFile) {
    spit(file, "top=1\n[A]\nk1=a\nk2=b\n\n[B=x]\nk=c\n");
    IniFile ini = IniFile::open(file);
    // One change to an existing key and one in a section that isn't there yet; the keys around
    // them, including those before the first header, must survive the rewrite.
    ini.set("A", "k2", "changed");
    ini.set("C", "new", "d");
    ASSERT_TRUE(ini.close());

    const IniFile back = IniFile::open(file);
    EXPECT_EQ(back.get("", "top", "-"), "1");
    EXPECT_EQ(back.get("A", "k1", "-"), "a");
    EXPECT_EQ(back.get("A", "k2", "-"), "changed");
    EXPECT_EQ(back.get("B=x", "k", "-"), "c");
    EXPECT_EQ(back.get("C", "new", "-"), "d");
}

TEST_F(IniTest, OnlyTheFirstMebibyteIsRead) {
    // A file of exactly the cap is whole; one byte more cuts its last line.
    const std::string tail = "[S]\nk=v\n";
    for (const std::size_t size : {IniFile::kMaxFileBytes, IniFile::kMaxFileBytes + 1}) {
        // Newlines pad the front so that the 8-byte tail ends exactly at the chosen size. At one
        // byte over the cap only the final newline is lost, yet k=v is dropped, because a line cut
        // by the cap can't be known to be complete. A short file without a last newline still
        // yields its value, as ReadsOrdinaryFiles checks.
        spit(file, std::string(size - tail.size(), '\n') + tail);
        const std::string expected = size == IniFile::kMaxFileBytes ? "v" : "-";
        EXPECT_EQ(IniFile::open(file).get("S", "k", "-"), expected) << size;
    }
}

TEST_F(IniTest, DamagedFilesGiveWayToTheNextWrite) {
    // The fixed seed makes a failure repeatable. The generator is captured by reference, so the
    // two garbage cases get different bytes.
    std::mt19937 gen(7);
    const auto garbage = [&gen](std::size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(gen() & 0xFF);
        return s;
    };
    // Stops at the first whole line that reaches the requested size, so the text may run slightly
    // over it.
    const auto manyKeys = [](std::string_view header, std::size_t bytes) {
        std::string s(header);
        for (int i = 0; s.size() < bytes; ++i) s += "key" + std::to_string(i) + "=some value\n";
        return s;
    };
    struct Case {
        const char* what;
        // A function, so that the multi-megabyte inputs are built one at a time as their case
        // runs.
        std::function<std::string()> make;
    };
    // Several inputs are valid but too big, so the write has to shed content and still keep the
    // new key. The last one is 6 + 1048576 - 16 = 1048566 bytes: it fits in a mebibyte as read but
    // grows once its control characters become escapes, so the limit must be applied to the
    // written form.
    const std::vector<Case> cases = {
        {"binary garbage", [&] { return garbage(64 << 10); }},
        {"garbage inside the section", [&] { return "[S]\nk=old\n" + garbage(4096) + "\nj=\x01\n"; }},
        {"NUL bytes in names", [] { return "[S\0]\nk\0=1\n[S]\nk=\0\n"s; }},
        {"cut in an escape", [] { return std::string("[S]\nk=\"abc\\x4"); }},
        {"brackets only", [] { return std::string("[[[[\n]]]]\n[\n]\n[]\n"); }},
        {"no sections", [] { return std::string("a=1\nb=2\nk=3\n"); }},
        {"duplicate keys", [] { return std::string("[S]\nk=1\nk=2\n[S]\nk=3\n"); }},
        {"huge, keys before any section", [&] { return manyKeys("", 2 << 20); }},
        {"huge, keys in the written section", [&] { return manyKeys("[S]\n", 2 << 20); }},
        {"huge single line", [] { return std::string(3 << 20, 'x'); }},
        {"huge control-character value", [] { return "[T]\nv=" + std::string((1 << 20) - 16, '\x01'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(file, c.make());
        IniFile ini = IniFile::open(file);
        // The result doesn't matter here; a lookup in damaged content just has to return.
        ini.get("S", "k", "-");
        ini.set("S", "k", "kept");
        ASSERT_TRUE(ini.close());
        const std::string written = slurp(file);
        EXPECT_LE(written.size(), IniFile::kMaxFileBytes);
        EXPECT_TRUE(std::none_of(written.begin(), written.end(), [](char ch) {
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters without this cast.
            const auto u = static_cast<unsigned char>(ch);
            return (u < 0x20 && u != '\n') || u == 0x7F;
        })) << "control characters are written only as escapes";
        EXPECT_EQ(IniFile::open(file).get("S", "k", "-"), "kept");

        // Well formed means it reads back as itself: a second write of the
        // same value changes no byte.
        IniFile again = IniFile::open(file);
        again.set("S", "k", "kept");
        ASSERT_TRUE(again.close());
        EXPECT_EQ(slurp(file), written);
    }
}

TEST_F(IniTest, UnwritableFolderFailsQuietly) {
    spit(dir / "plain", "a file, not a folder");
    spit(dir / "long.ini", "[S]\nk=old\n");
    struct Case {
        const char* what;
        fs::path file;
        std::string before;  // the file's bytes, which a failed write keeps
    };
    const std::vector<Case> cases = {
        {"folder under a plain file", dir / "plain" / "sub" / "user.ini", ""},
        {"folder that does not exist", dir / "absent" / "user.ini", ""},
        // Over the bound once written: the old file stays as it was.
        {"value too large for the file", dir / "long.ini", "[S]\nk=old\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini = IniFile::open(c.file);
        // The value alone fills the cap, so the header and key name push the file past it.
        const std::string value = c.file.filename() == "long.ini" ? std::string(IniFile::kMaxFileBytes, 'v') : "new";
        ini.set("S", "k", value);
        EXPECT_FALSE(ini.close());
        // A failed close loses nothing in memory: the object still answers with the new value
        // although the disk kept the old one.
        EXPECT_EQ(ini.get("S", "k", "-"), value);
        EXPECT_EQ(slurp(c.file), c.before);
    }
}

// Root reads any file: a test of a file the game may not read runs as
// nobody, in a child of its own. Returns what `body` returned.
bool withoutRoot(const fs::path& folder, const std::function<bool()>& body) {
    // Root ignores permission bits, so a file with no permissions would be readable and the case
    // would prove nothing. An ordinary user needs no child.
    if (::geteuid() != 0) return body();
    // The other user must be able to create and rename files in a folder that root owns.
    fs::permissions(folder, fs::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // Only a normal exit with code 0 counts as true. A crash, a failed id change (2) and a false
    // body (1) all give false. Test failures recorded inside the child would not reach the parent,
    // so the body has to report through its return value.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the reader cannot take whole is kept under a name of its own before
// the first write over it, and never written over; what it handles is not.
// Text in UTF-16 (with its byte order mark) and in old Macintosh line ends is
// read as the text it is.
TEST_F(IniTest, AFileTheReaderCannotTakeIsSetAsideNeverOverwritten) {
    struct Case {
        const char* what;
        std::string bytes;
        bool setAside;
        const char* k;  // the old key as the write keeps it
        fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    };
    const std::vector<Case> cases = {
        {"over the bound", "[S]\nk=old\n" + std::string(IniFile::kMaxFileBytes, '\n'), true, "old"},
        {"UTF-16", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\n\0"s, false, "\xC3\xA9"},
        {"UTF-16, big-endian", "\xFE\xFF\0[\0S\0]\0\n\0k\0=\xD8\x3D\xDE\x00"s, false, "\xF0\x9F\x98\x80"},
        {"UTF-16 without its mark", "[\0S\0]\0\n\0k\0=\0o\0\n\0"s, true, "-"},
        {"UTF-16 with half a pair", "\xFF\xFE[\0S\0]\0\n\0k\0=\0\x3D\xD8\n\0"s, true, "-"},
        {"old Mac line ends", "[S]\rk=old\r", false, "old"},
        {"may not be read", "[S]\nk=old\n", true, "-", fs::perms::none},
        {"duplicate key", "[S]\nk=1\nk=2\n", false, "1"},
        {"cut tail", "[S]\nk=1\nj=2\r", false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        spit(file, c.bytes);
        fs::permissions(file, c.perms);
        const fs::path f = file;
        ASSERT_TRUE(withoutRoot(dir, [f] {
            IniFile ini = IniFile::update(f);
            ini.set("S", "new", "1");
            return ini.close();
        }));
        EXPECT_EQ(IniFile::open(file).get("S", "new", "-"), "1");
        EXPECT_EQ(IniFile::open(file).get("S", "k", "-"), c.k);
        const fs::path aside = dir / "user.ini.unreadable-1";
        EXPECT_EQ(fs::exists(aside), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(slurp(aside), c.bytes);
        }
    }

    // A second one goes beside the first, which is never written over.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    for (const std::string& bytes : {"[S]\nk=first\0\n"s, "[S]\nk=second\0\n"s, "[S]\nk=fine\n"s}) {
        spit(file, bytes);
        IniFile ini = IniFile::update(file);
        ini.set("S", "new", "2");
        ASSERT_TRUE(ini.close());
    }
    EXPECT_EQ(slurp(dir / "user.ini.unreadable-1"), "[S]\nk=first\0\n"s);
    EXPECT_EQ(slurp(dir / "user.ini.unreadable-2"), "[S]\nk=second\0\n"s);
    EXPECT_FALSE(fs::exists(dir / "user.ini.unreadable-3"));
}

// Something other than a file under the save file's name (a FIFO would hold
// the first read for ever) is not read, and is kept aside when the game
// writes its file.
TEST_F(IniTest, AFifoInThePlaceOfTheFileIsNotRead) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    IniFile ini = IniFile::update(file);
    EXPECT_TRUE(ini.unusable());
    ini.set("S", "k", "v");
    ASSERT_TRUE(ini.close());
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(IniFile::open(file).get("S", "k", "-"), "v");
    EXPECT_TRUE(fs::is_fifo(dir / "user.ini.unreadable-1"));
}

// Two copies of the game updating their own keys of one file while a third
// reads it: every read is a whole file, the file is never missing, and
// neither writer's last change is lost to the other's.
TEST_F(IniTest, TwoWritersAndAReaderShareOneFile) {
    // The letter follows from the number, so a mix of two versions shows: n=27 must come with a
    // pad of 'b', since 27 % 26 is 1.
    const auto pad = [](long v) { return std::string(16 * 1024, static_cast<char>('a' + v % 26)); };
    // Rebuilds the full file from the two counters alone. It depends on the writer's exact layout,
    // including the blank line between sections.
    const auto whole = [&](const std::string& a, const std::string& b) {
        return "[A]\nn=" + a + "\npad=" + pad(std::atol(a.c_str())) + "\n\n[B]\nn=" + b + "\npad=" +
               pad(std::atol(b.c_str())) + "\n";
    };
    spit(file, whole("0", "0"));
    const auto writer = [&](const char* section, int out) {
        const pid_t child = ::fork();
        // The parent leaves here with the child's id. The child never returns from the lambda; it
        // ends through _exit, so it neither runs the remaining tests nor destroys the fixture,
        // which would delete the shared folder.
        if (child != 0) return child;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        long v = 0;
        while (std::chrono::steady_clock::now() < until) {
            IniFile ini = IniFile::update(file);
            ++v;
            ini.set(section, "n", std::to_string(v));
            ini.set(section, "pad", pad(v));
            if (!ini.close()) ::_exit(1);
        }
        const std::string last = std::to_string(v);
        ::_exit(::write(out, last.data(), last.size()) == static_cast<ssize_t>(last.size()) ? 0 : 1);
    };
    // Each pipe carries one writer's final counter back. Both must exist before the forks to be
    // inherited, and the parent has to close its own write ends, or reading from a writer that
    // sent nothing would block.
    int pipes[2][2];
    ASSERT_EQ(::pipe(pipes[0]), 0);
    ASSERT_EQ(::pipe(pipes[1]), 0);
    const pid_t writers[2] = {writer("A", pipes[0][1]), writer("B", pipes[1][1])};
    // A writer that fails writes nothing: its pipe then reads as empty.
    for (auto& p : pipes) ::close(p[1]);

    long reads = 0, missing = 0, torn = 0;
    for (int running = 2; running > 0;) {
        // Opened directly so that a missing file is told apart from an empty one. An open
        // descriptor keeps to the file it opened even if another is renamed over it, so the reads
        // below see one version through to its end.
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd < 0) {
            ++missing;
        } else {
            std::string text;
            char buf[65536];
            for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
            ::close(fd);
            const auto valueAfter = [&](const std::string& head) {
                const std::size_t at = text.find(head);
                if (at == std::string::npos) return std::string("?");
                // With "[A]\nn=12\n" at the start, the head is 6 long and the newline is at 8, so
                // the length is 8 - 0 - 6 = 2, giving "12". A missing head gives "?" instead,
                // which can't match the text and so counts as torn.
                return text.substr(at + head.size(), text.find('\n', at + head.size()) - at - head.size());
            };
            ++reads;
            if (text != whole(valueAfter("[A]\nn="), valueAfter("[B]\nn="))) ++torn;
        }
        for (const pid_t w : writers) {
            int status = 0;
            // WNOHANG keeps the reader going while writers run. A writer already collected makes
            // waitpid return -1, so it is not counted twice.
            if (::waitpid(w, &status, WNOHANG) == w) {
                --running;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            }
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    const IniFile last = IniFile::open(file);
    for (int i = 0; i < 2; ++i) {
        char buf[32] = {};
        // One byte is held back so that the zeroed buffer stays a terminated string.
        EXPECT_GT(::read(pipes[i][0], buf, sizeof buf - 1), 0);
        EXPECT_GT(std::atol(buf), 1);
        // A writer that saved from a stale copy would put back the other's older counter, and the
        // number in the file would then differ from the one sent through the pipe.
        EXPECT_EQ(last.get(i == 0 ? "A" : "B", "n", "-"), buf);
    }
    for (auto& p : pipes) ::close(p[0]);
}

// A process killed in the middle of a storm of writes, at random moments,
// leaves either the old file or the new one, whole: never a torn file, never
// an older one than a write that had finished. The same holds for writes
// made behind the frame, where the kill lands in the writer's thread.
TEST_F(IniTest, AWriteKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "written behind the frame" : "written in place");
        // What the kills of the first pass left behind is not this pass's.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".tmp") fs::remove(e.path());
        // Big enough that a write takes a while, so kills land inside writes.
        const auto payload = [](long v) { return std::string(256 * 1024, static_cast<char>('a' + v % 26)); };
        const fs::path reference = dir / "reference";
        fs::create_directories(reference);
        // The exact bytes of version v, as a write that finishes leaves them.
        const auto bytesOf = [&](long v) {
            IniFile ini = IniFile::open(reference / "user.ini");
            ini.set("Save", "version", std::to_string(v));
            ini.set("Save", "payload", payload(v));
            EXPECT_TRUE(ini.close());
            return slurp(reference / "user.ini");
        };
        spit(file, bytesOf(0));
        // Kills fall anywhere within a few writes' time, however slow the disk.
        const auto start = std::chrono::steady_clock::now();
        bytesOf(0);
        const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        std::uniform_int_distribution<long> delay(0, 3 * oneWrite.count() + 200);

        std::mt19937 random(7);
        long seen = 0;
        int landedInsideAWrite = 0;
        for (int round = 0; round < 60; ++round) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (behind) tr::writeIniBehind(true);
                for (long v = seen + 1;; ++v) {
                    IniFile ini = IniFile::open(file);
                    ini.set("Save", "version", std::to_string(v));
                    ini.set("Save", "payload", payload(v));
                    if (!ini.close()) ::_exit(3);
                    // One write in hand at a time: the kill lands in the writer.
                    if (behind) tr::flushIniWrites();
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

            const std::string text = slurp(file);
            const long version = std::atol(IniFile::open(file).get("Save", "version", "-1").c_str());
            ASSERT_GE(version, 0) << "round " << round << ": a torn file";
            ASSERT_EQ(text, bytesOf(version)) << "round " << round << ": a torn file";
            ASSERT_GE(version, seen) << "round " << round << ": an older file came back";
            const auto names = listing(dir);
            if (std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".tmp"); }))
                ++landedInsideAWrite;
            seen = version;
        }
        // The kills must have hit writes in progress, or the test shows nothing.
        EXPECT_GT(landedInsideAWrite, 0);
        EXPECT_GT(seen, 0);
    }
}

// A backend without a disk (the browser) keeps the documents of its own
// folder in a store: the INI layer reads and writes them there, and a write
// the store refuses is reported and leaves its old text, as a failed rename
// leaves the old file. Other paths are still files.
TEST_F(IniTest, AStoreKeepsTheDocumentsOfItsFolder) {
    struct MemoryStore final : tr::IniStore {
        std::map<fs::path, std::string> docs;
        bool refuse = false;
        bool owns(const fs::path& f) const override { return f.parent_path() == "/store"; }
        std::string read(const fs::path& f) const override {
            const auto it = docs.find(f);
            // An unknown document reads as empty text, which the INI layer treats like a missing
            // file.
            return it == docs.end() ? "" : it->second;
        }
        bool replace(const fs::path& f, std::string_view text) override {
            if (refuse) return false;
            // The view is copied because the store must hold the text after the call returns.
            docs[f] = std::string(text);
            return true;
        }
    } store;
    // The pointer is global and refers to a local object, so it has to be reset before the test
    // returns. That is why the checks up to the reset are EXPECT: a failing ASSERT would return
    // early and leave it dangling.
    tr::setIniStore(&store);
    const fs::path kept = "/store/user.ini";

    IniFile a = IniFile::open(kept);
    a.set("S", "k", "one");
    EXPECT_TRUE(a.close());
    EXPECT_EQ(store.docs[kept], "[S]\nk=one\n");
    EXPECT_EQ(IniFile::open(kept).get("S", "k", "-"), "one");

    store.refuse = true;
    IniFile b = IniFile::open(kept);
    b.set("S", "k", "two");
    EXPECT_FALSE(b.close());
    // As on disk, the refused value stays readable from the object that set it, while a new open
    // sees the old text.
    EXPECT_EQ(b.get("S", "k", "-"), "two");
    EXPECT_EQ(IniFile::open(kept).get("S", "k", "-"), "one");

    // The reading cap holds for a store too: the line cut there is dropped.
    store.docs[kept] = "[S]\nk=kept\n" + std::string(IniFile::kMaxFileBytes, 'x') + "=cut\n";
    EXPECT_EQ(IniFile::open(kept).get("S", "k", "-"), "kept");

    IniFile c = IniFile::open(file);
    c.set("S", "k", "disk");
    EXPECT_TRUE(c.close());
    tr::setIniStore(nullptr);
    EXPECT_EQ(slurp(file), "[S]\nk=disk\n");
    EXPECT_FALSE(store.docs.contains(file));
}

}  // namespace

namespace {

// Writing behind the frame: what was set is read back at once, the file holds
// it once flushed, and a copy sharing the folder that wrote meanwhile keeps
// what it wrote.
TEST_F(IniTest, WritesBehindTheFrameAreSeenAtOnceAndLandWhole) {
    spit(file, "[Other]\nkept=1\n");
    tr::writeIniBehind(true);
    // While another holder of the lock keeps the writer waiting, the
    // program reads its own writes and the disk still holds the old file.
    const int held = ::open((dir / "user.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    for (int i = 0; i < 3; ++i) {
        IniFile ini = IniFile::open(file);
        EXPECT_EQ(ini.get("Counts", "n", "0"), std::to_string(i));
        ASSERT_TRUE(ini.set("Counts", "n", std::to_string(i + 1)));
        ASSERT_TRUE(ini.close());
    }
    EXPECT_EQ(slurp(file), "[Other]\nkept=1\n");
    ::flock(held, LOCK_UN);
    ::close(held);
    for (int i = 3; i < 20; ++i) {
        IniFile ini = IniFile::update(file);
        EXPECT_EQ(ini.get("Counts", "n", "0"), std::to_string(i));  // the writes before, written or not
        ASSERT_TRUE(ini.set("Counts", "n", std::to_string(i + 1)));
        ASSERT_TRUE(ini.set("Counts", "k" + std::to_string(i), "x"));
        ASSERT_TRUE(ini.close());
        if (i == 10) {
            // Another copy of the game, writing the file under the lock itself.
            tr::flushIniWrites();
            spit(file, slurp(file) + "[Theirs]\nmine=yes\n");
        }
    }
    tr::writeIniBehind(false);
    const IniFile back = IniFile::open(file);
    EXPECT_EQ(back.get("Counts", "n", ""), "20");
    EXPECT_EQ(back.get("Counts", "k3", ""), "x");
    EXPECT_EQ(back.get("Counts", "k19", ""), "x");
    EXPECT_EQ(back.get("Other", "kept", ""), "1");
    EXPECT_EQ(back.get("Theirs", "mine", ""), "yes");
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"user.ini", "user.ini.lock"}));
}

}  // namespace
