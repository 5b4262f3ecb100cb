// Bad assets stop the game with one message that names the file and what is
// wrong, never with a crash: a copy of the shipped assets, broken one file at
// a time.
#include "platform/assets.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless.h"
#include "platform/sdl/app.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/picture_check.h"
#include "tests/support/scratch_assets.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Replaces the file by default; passing std::ios::app adds to its end instead, which the table
// cases use to append a line to a shipped list. The stream is a temporary, so it is flushed and
// closed before the call returns and the next load reads the new bytes. A failed open or write
// goes unreported.
void spit(const fs::path& p, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream(p, std::ios::binary | mode).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps the bytes exact, so offsets into the string are offsets into the file. A file
// that cannot be opened comes back as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16-bit mono PCM WAV whose data chunk says `declared` bytes and holds
// `present`.
std::string wav(std::uint32_t declared, std::size_t present) {
    // Writes the low `bytes` bytes of v, lowest first, as RIFF numbers are stored: le(44100, 4)
    // gives 44 AC 00 00, since 44100 is 0xAC44.
    const auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header, so 36 plus the samples. The format fields agree with one another: 44100
    // samples of 2 bytes make 88200 bytes a second. Only `declared` goes into the sizes, so a
    // different `present` makes a header that lies, as wav(4000, 100) does.
    return "RIFF" + le(36 + declared, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) +
           le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(declared, 4) + std::string(present, '\x10');
}

// The same WAV with one 16-bit field of its format chunk changed (the
// offset is from the chunk's start: 0 the encoding, 2 the channels, 4 the
// rate, 8 the byte rate, 14 the sample size).
std::string wavWith(std::size_t field, std::uint32_t value, int bytes = 2) {
    // Starts from a WAV that adds up, 2000 bytes declared and present, so the changed field is the
    // only thing wrong with it.
    std::string w = wav(2000, 2000);
    // The format chunk's contents begin at byte 20: 12 for "RIFF", size and "WAVE", then 8 for the
    // chunk's own name and size. Field 14, the sample size, is therefore at byte 34. The rate and
    // the byte rate are four bytes wide and need bytes = 4; with the default 2 their upper half
    // would keep its old value.
    for (int i = 0; i < bytes; ++i) w[20 + field + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return w;
}

// An Ogg page's checksum made right again after a change, so that the
// damage is one only the headers' meaning shows.
void fixOggCrc(std::string& ogg, std::size_t page) {
    // This pointer looks into the string itself, so the loops below see the zeroed checksum. It
    // stays valid because bytes are overwritten in place and the string never changes length here.
    const auto* p = reinterpret_cast<const unsigned char*>(ogg.data() + page);
    // A page is a 27-byte fixed header whose last byte counts the entries of the segment table,
    // then that table, then a body as long as the entries' sum. `page` must be the offset of a
    // page's first byte, or these counts are read from the wrong place.
    std::size_t size = 27u + p[26];
    for (std::size_t i = 0; i < p[26]; ++i) size += p[27 + i];
    // The checksum covers the whole page with its own field, bytes 22 to 25, taken as zero.
    // Leaving the old value in would give a wrong result.
    for (int i = 0; i < 4; ++i) ogg[page + 22 + static_cast<std::size_t>(i)] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Ogg's CRC-32 starts from 0, takes the highest bit first and has no final inversion, so
        // the more common zlib crc32 would not give the same number.
        crc ^= static_cast<std::uint32_t>(p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    // The sum is stored lowest byte first, although it is computed from the highest bit down.
    for (int i = 0; i < 4; ++i) ogg[page + 22 + static_cast<std::size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
}

// Gives the distance from one page's start to the next, so adding it to `page` walks the stream. A
// page with one table entry of 30 is 27 + 1 + 30 = 58 bytes long, and the second page then begins
// at 58.
std::size_t oggPageSize(const std::string& ogg, std::size_t page) {
    const auto* p = reinterpret_cast<const unsigned char*>(ogg.data() + page);
    std::size_t size = 27u + p[26];
    for (std::size_t i = 0; i < p[26]; ++i) size += p[27 + i];
    return size;
}

// Every attribute value after the root's replaced with garbage: the SVG
// reader still takes the file, and draws nothing of it.
std::string garbled(std::string svg) {
    // The root must be the first tag in the text: the search starts after the first '>', which
    // leaves its width and height whole for the size check. If another tag came first, the root's
    // own values would be spoiled too and the file refused for a different reason.
    const std::size_t body = svg.find('>') + 1;
    // `at` is the position of the equals sign. The next search starts one past it, so the value
    // just put in is stepped over even though the text has changed length, and the loop ends.
    for (std::size_t at = svg.find("=\"", body); at != std::string::npos; at = svg.find("=\"", at + 1)) {
        // From the opening quote to the closing one: r="80" becomes r="#!%". Values in single
        // quotes are not matched and stay as they are.
        const std::size_t end = svg.find('"', at + 2);
        svg.replace(at + 2, end - at - 2, "#!%");
    }
    return svg;
}

// Each test gets a scratch copy of the assets to break, and loadProblem() turns a load of that
// copy into plain text: empty when nothing is wrong, the game's message when it refuses, or a line
// about the child when that ends badly. Because the load happens in a forked child, a crash in it
// becomes a failed expectation and leaves the remaining cases to run.
class BadAssets : public ::testing::Test {
protected:

    // The problem a fresh load reports, as a path relative to the copy. Root
    // reads any file, so the load runs as nobody, in a child of its own.
    std::string loadProblem() {
        // The child sends its message through this pipe, as memory it changes after the fork is
        // not seen by the parent: out[0] is the reading end, out[1] the writing end.
        int out[2];
        if (::pipe(out) != 0) return "no pipe";
        // The child leaves through _exit on each of its paths, so it neither returns into the test
        // framework nor flushes output buffers copied from the parent a second time.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            // The group is changed first, since a process that has given up root may no longer
            // change it. Without this step the case of the unreadable font folder would find no
            // fault when the tests run as root. A failure here leaves with 2 and is reported as a
            // crashed load.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            GameSetup g;
            auto e = g.load(root_);
            // The pictures are drawn as the game's start-up draws them.
            if (!e) e = PictureCheck(g.assets, 4).result();
            // An empty message stands for a load without problems. The picture check above runs
            // only when the tables loaded, so a fault found by the load is the one reported.
            const std::string m = e ? e->message : "";
            ::_exit(::write(out[1], m.data(), m.size()) == static_cast<ssize_t>(m.size()) ? 0 : 1);
        }
        ::close(out[1]);
        // The parent has closed its own writing end just above. While any writing end is open,
        // read() would wait for more instead of reporting the end of the message.
        std::string m;
        char buf[4096];
        // Reading comes before waitpid: a child with more to say than the pipe holds blocks until
        // someone reads, and waiting for it first would hang both. The loop ends at end of file
        // (0) or on a read error (below 0).
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) m.append(buf, static_cast<std::size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The number shown is the raw wait status, not the exit code: leaving with 2 shows as 512,
        // while a child killed by signal 11 without a core dump shows as 11. The text takes the
        // message's place, so a case expecting a message fails and prints it.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the load crashed: status " + std::to_string(status);
        const std::string prefix = root_.generic_string() + "/";
        // Each occurrence is removed, as a message may name more than one path. The prefix ends in
        // a slash and so is never empty, which means each round shortens the text and the loop
        // ends.
        for (std::size_t at; (at = m.find(prefix)) != std::string::npos;) m.erase(at, prefix.size());
        return m;
    }

    // The running test's name is part of the folder's name, so differently named tests ask for
    // different folders.
    testing::ScratchAssets scratch_{std::string("assets-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                    testing::ScratchAssets::Shipped::Copied};
    // A reference into scratch_, so it must stay declared after it: members are initialised in the
    // order they are declared.
    const fs::path& root_ = scratch_.root();
};

// The cases lean on the shipped files. "rooms/Tap.room:12" is right only while Tap.room has eleven
// lines, the appended one being the twelfth. The cuts at fixed lengths must fall short of the
// file's end, and the one at 240 bytes in Excellent.room must fall inside a line. Editing those
// assets can therefore fail a case here without the checks having changed.
TEST_F(BadAssets, EachBrokenFileIsNamedWithWhatIsWrong) {
    const struct {
        // Shown only when the case fails, through SCOPED_TRACE.
        const char* what;
        // Gets the root of the fresh copy and damages it in place; it must leave the fault on
        // disk, because the load that follows runs in another process.
        std::function<void(const fs::path&)> breakIt;
        // Looked for anywhere in the reported text, not compared whole, so a case may leave out
        // the parts that vary or are long, such as a name of 300 letters.
        const char* message;
    } cases[] = {
        {"sprite missing", [](const fs::path& r) { fs::remove(r / "sprites/star.svg"); },
         "sprites/star.svg: missing (named by sprites.txt)"},
        {"sprite not an SVG", [](const fs::path& r) { spit(r / "sprites/star.svg", "GIF89a"); },
         "sprites/star.svg: not an SVG with a numeric width and height"},
        {"sprite without its size", [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg viewBox=\"0 0 9 9\"/>"); },
         "sprites/star.svg: not an SVG with a numeric width and height"},
        {"sprite sized infinite",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg width=\"inf\" height=\"10\"></svg>"); },
         "sprites/star.svg: not an SVG with a numeric width and height"},
        {"sprite absurdly large",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg width=\"1e9\" height=\"10\"></svg>"); },
         "sprites/star.svg: larger than 16384 units a side"},
        {"sprite line without a file",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_none \"\" origin=center\n", std::ios::app); },
         "a frame's file name is empty in "},
        {"frame list with a hole",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_gap star.svg,,star.svg origin=center\n", std::ios::app); },
         "a frame's file name is empty in star.svg,,star.svg"},
        {"sprite listed twice",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_star star.svg origin=center\n", std::ios::app); },
         "sprite spr_star is listed twice"},
        {"sound missing", [](const fs::path& r) { fs::remove(r / "sounds/click.wav"); },
         "sounds/click.wav: missing (named by sounds.txt)"},
        {"sound not a sound", [](const fs::path& r) { spit(r / "sounds/click.wav", "ID3 not a wave"); },
         "sounds/click.wav: not a WAV or Ogg Vorbis file"},
        {"sound cut short", [&](const fs::path& r) { spit(r / "sounds/click.wav", "RIFF\x10\0\0\0WAVEfmt "s); },
         "sounds/click.wav: not a WAV or Ogg Vorbis file"},
        {"sound without a format chunk",
         [](const fs::path& r) { spit(r / "sounds/click.wav", "RIFF\x24\0\0\0WAVEdata\x10\0\0\0"s + std::string(32, '\0')); },
         "sounds/click.wav: a WAV without a format chunk before its samples"},
        {"sound with no samples",
         [](const fs::path& r) { spit(r / "sounds/click.wav", wav(0, 0)); },
         "sounds/click.wav: has no samples"},
        {"sound shorter than its header says",
         [](const fs::path& r) { spit(r / "sounds/click.wav", wav(4000, 100)); },
         "sounds/click.wav: shorter than its header says: 100 of 4000 bytes of samples"},
        {"music with garbage after its headers",
         [](const fs::path& r) {
             // The start of the real file is kept, so it is still recognised as Ogg and the fault
             // lies further in.
             std::string ogg = slurp(r / "sounds/music.ogg").substr(0, 4096);
             // Fixed arithmetic gives the same bytes on each run. 7919 is 239 modulo 256, so each
             // byte is 17 below the one before, wrapping round: 0, 239, 222, 205. Such a run
             // cannot contain "OggS", so no false page start appears inside the garbage.
             for (int i = 0; i < 8192; ++i) ogg += static_cast<char>((i * 7919) & 0xFF);
             spit(r / "sounds/music.ogg", ogg);
         },
         "sounds/music.ogg: damaged Ogg"},
        {"music cut short",
         [](const fs::path& r) { spit(r / "sounds/music.ogg", slurp(r / "sounds/music.ogg").substr(0, 100000)); },
         "sounds/music.ogg: Ogg stream cut short"},
        {"sprite cut short",
         [](const fs::path& r) { spit(r / "sprites/star.svg", slurp(r / "sprites/star.svg").substr(0, 300)); },
         "sprites/star.svg: cut short"},
        {"sprite body garbage",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg width=\"10\" height=\"10\">\x89<\x01\xFE>>"); },
         "sprites/star.svg: not well-formed"},
        {"sprite that draws nothing",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg width=\"10\" height=\"10\"><g></g></svg>"); },
         "sprites/star.svg: draws nothing"},
        {"sprite only in a comment",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<!-- <svg width=\"10\" height=\"10\"> --><nothing/>"); },
         "sprites/star.svg: cut short: <svg> is never closed"},
        {"sprite name too long for the file system",
         [](const fs::path& r) {
             // The name comes to 304 characters with its ending, past the 255 bytes that common
             // file systems allow. The system then answers with an error other than "no such
             // file", and the message must pass that reason on instead of saying the file is
             // missing.
             spit(r / "sprites/sprites.txt", "spr_long " + std::string(300, 'n') + ".svg origin=center\n", std::ios::app);
         },
         ".svg: cannot be read: File name too long"},
        {"sound name too long for the file system",
         [](const fs::path& r) { spit(r / "sounds/sounds.txt", "snd_long " + std::string(300, 'n') + ".wav\n", std::ios::app); },
         ".wav: cannot be read: File name too long"},
        {"sprite that is a loop of links",
         [](const fs::path& r) {
             // The real file has to go first: creating a link where a file already exists fails.
             fs::remove(r / "sprites/star.svg");
             // A relative target is resolved from the link's own folder, so the link names itself
             // and following it never ends.
             fs::create_symlink("star.svg", r / "sprites/star.svg");
         },
         "sprites/star.svg: cannot be read: Too many levels of symbolic links"},
        {"font folder that may not be read",
         [](const fs::path& r) { fs::permissions(r / "fonts", fs::perms::none); },
         "fonts/fnt_default.ttf: cannot be read: Permission denied"},
        {"sprite table missing", [](const fs::path& r) { fs::remove(r / "sprites/sprites.txt"); },
         "sprites/sprites.txt: cannot read the sprite table: missing"},
        {"room of the order that does not load",
         [](const fs::path& r) { spit(r / "rooms/Cool.room", "global_controller 0 0\n\nnonsense 1 2\n"); },
         "rooms/Cool.room:3: unknown entity kind: nonsense"},
        {"font missing", [](const fs::path& r) { fs::remove(r / "fonts/fnt_default.ttf"); },
         "fonts/fnt_default.ttf: the game's font is missing"},
        {"font not a font", [](const fs::path& r) { spit(r / "fonts/fnt_default.ttf", "<html>"); },
         "fonts/fnt_default.ttf: not a TrueType or OpenType font"},
        {"room in the order without a file", [](const fs::path& r) { fs::remove(r / "rooms/Cool.room"); },
         "rooms/order.txt: names Cool, which has no room file rooms/Cool.room"},
        {"room order empty", [](const fs::path& r) { spit(r / "rooms/order.txt", "# nothing\n"); },
         "rooms/order.txt: the room order is empty"},
        {"room order a folder",
         [](const fs::path& r) { fs::remove(r / "rooms/order.txt"), fs::create_directory(r / "rooms/order.txt"); },
         "rooms/order.txt: cannot read the room order: a folder, not a file"},
        // Sounds whose headers are whole but say what no player plays.
        {"WAV in an unknown encoding", [](const fs::path& r) { spit(r / "sounds/click.wav", wavWith(0, 0x9999)); },
         "sounds/click.wav: a WAV in an encoding the game cannot play (format 0x9999)"},
        {"WAV without channels", [](const fs::path& r) { spit(r / "sounds/click.wav", wavWith(2, 0)); },
         "sounds/click.wav: a WAV with 0 channels"},
        {"WAV at no rate", [](const fs::path& r) { spit(r / "sounds/click.wav", wavWith(4, 0, 4)); },
         "sounds/click.wav: a WAV at 0 samples a second"},
        {"WAV of odd sample size", [](const fs::path& r) { spit(r / "sounds/click.wav", wavWith(14, 13)); },
         "sounds/click.wav: a WAV with 13-bit samples"},
        {"WAV whose sizes disagree", [](const fs::path& r) { spit(r / "sounds/click.wav", wavWith(8, 1234, 4)); },
         "sounds/click.wav: a WAV whose header does not add up"},
        {"Ogg without channels",
         [](const fs::path& r) {
             // The whole file is read, changed in memory and written back, so the rest of the
             // stream stays as shipped.
             std::string ogg = slurp(r / "sounds/music.ogg");
             // 28 skips the first page's 27-byte header and a segment table of one entry. In the
             // identification header the channel count comes after the type byte, the six letters
             // "vorbis" and a four-byte version: 1 + 6 + 4 = 11.
             ogg[28 + 11] = 0;
             fixOggCrc(ogg, 0);
             spit(r / "sounds/music.ogg", ogg);
         },
         "sounds/music.ogg: an Ogg stream whose Vorbis identification header gives 0 channels"},
        {"Ogg whose comment header is damaged",
         [](const fs::path& r) {
             std::string ogg = slurp(r / "sounds/music.ogg");
             // The first page starts at 0, so its size is also the offset of the second, where the
             // comment header begins.
             const std::size_t page = oggPageSize(ogg, 0);
             // Skips the fixed header and as many table entries as byte 26 counts, landing on the
             // packet's type byte. A comment header has type 3, and 9 is none of the Vorbis header
             // types. The cast matters for counts above 127, which a signed char would turn
             // negative.
             ogg[page + 27 + static_cast<unsigned char>(ogg[page + 26])] = 9;
             fixOggCrc(ogg, page);
             spit(r / "sounds/music.ogg", ogg);
         },
         "sounds/music.ogg: an Ogg stream whose Vorbis comment header is missing or damaged"},
        {"Ogg with a page taken out",
         [](const fs::path& r) {
             std::string ogg = slurp(r / "sounds/music.ogg");
             // The sizes of the first two pages added together. The inner call gives the second
             // page's offset, the outer one its size.
             const std::size_t third = oggPageSize(ogg, 0) + oggPageSize(ogg, oggPageSize(ogg, 0));
             // A whole page is removed, so the remaining pages keep valid checksums and only their
             // sequence numbers show the gap: numbered from 0, they run 0, 1, 3. No checksum needs
             // repairing here.
             ogg.erase(third, oggPageSize(ogg, third));
             spit(r / "sounds/music.ogg", ogg);
         },
         "sounds/music.ogg: an Ogg stream with a page missing or out of order"},
        // Pictures the SVG reader takes that draw nothing.
        {"SVG with garbage attribute values",
         [](const fs::path& r) { spit(r / "sprites/button_blue.svg", garbled(slurp(r / "sprites/button_blue.svg"))); },
         "sprites/button_blue.svg: draws nothing"},
        {"SVG whose shapes lie outside it",
         [](const fs::path& r) {
             // The circle covers x from -580 to -420, while the picture covers 0 to 180. The file
             // is well-formed and has a shape with a fill, so only drawing it shows that nothing
             // lands inside.
             spit(r / "sprites/button_blue.svg",
                  "<svg width=\"180\" height=\"180\"><circle cx=\"-500\" cy=\"90\" r=\"80\" fill=\"#2A69C4\"/></svg>");
         },
         "sprites/button_blue.svg: draws nothing"},
        {"SVG of a frame that is not meant blank",
         [](const fs::path& r) { fs::copy_file(r / "sprites/ttt_empty.svg", r / "sprites/ttt_x.svg", fs::copy_options::overwrite_existing); },
         "sprites/ttt_x.svg: draws nothing"},
        {"blank names no frame of its sprite",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_blank star.svg origin=center blank=1\n", std::ios::app); },
         "blank must name frames of the sprite, from 0: blank=1"},
        // Fonts cut short.
        {"font cut in half",
         [](const fs::path& r) { spit(r / "fonts/fnt_default.ttf", slurp(r / "fonts/fnt_default.ttf").substr(0, 48000)); },
         "fonts/fnt_default.ttf: a font cut short: its "},
        {"font cut in its table of contents",
         [](const fs::path& r) { spit(r / "fonts/fnt_default.ttf", slurp(r / "fonts/fnt_default.ttf").substr(0, 100)); },
         "fonts/fnt_default.ttf: a font cut short in its table of contents"},
        // Rooms: every file the game can enter, whole and with its way on.
        {"room emptied", [](const fs::path& r) { spit(r / "rooms/Excellent.room", ""); },
         "rooms/Excellent.room: holds no entity"},
        {"room cut mid-line",
         [](const fs::path& r) { spit(r / "rooms/Excellent.room", slurp(r / "rooms/Excellent.room").substr(0, 240)); },
         "rooms/Excellent.room: cut short: its last line does not end"},
        {"room of the run cut before its controller",
         [](const fs::path& r) {
             const std::string room = slurp(r / "rooms/Excellent.room");
             // Keeps what stands before the controller's name. If the room did not contain the
             // name, find() would give npos, the room would be written back whole and the case
             // would fail for want of a message.
             spit(r / "rooms/Excellent.room", room.substr(0, room.find("global_controller")));
         },
         "rooms/Excellent.room: has no global_controller; a room of the run needs one to end"},
        {"secret level without its controller",
         [](const fs::path& r) {
             std::string room = slurp(r / "rooms/ElebirdVsSpidarms.room");
             // 17 is the length of "global_controller". Only the word is exchanged and the rest of
             // its line stays. A room without the word would make replace() throw, as npos lies
             // past the end of the text.
             room.replace(room.find("global_controller"), 17, "decor");
             spit(r / "rooms/ElebirdVsSpidarms.room", room);
         },
         "rooms/ElebirdVsSpidarms.room: has no global_controller"},
        {"settings screen broken",
         [](const fs::path& r) { spit(r / "rooms/rm_settings.room", "nonsense 1 2\n", std::ios::app); },
         "rooms/rm_settings.room:"},
        {"about screen emptied", [](const fs::path& r) { spit(r / "rooms/rm_about.room", "# nothing\n"); },
         "rooms/rm_about.room: holds no entity"},
        {"placement scaled past what a room shows",
         [](const fs::path& r) { spit(r / "rooms/Tap.room", "button_blue 400 620 scale=15\n", std::ios::app); },
         "rooms/Tap.room:12: scaled so, spr_button_blue is 2700 units across; nothing in this room may be drawn "
         "larger than 2560"},
        {"placement scaled absurdly",
         [](const fs::path& r) { spit(r / "rooms/Tap.room", "button_blue 400 620 scale=60\n", std::ios::app); },
         "rooms/Tap.room:12: a scale must lie from -16 to 16"},
        {"placement scaled absurdly the other way",
         [](const fs::path& r) { spit(r / "rooms/Tap.room", "button_blue 400 620 yscale=-99999\n", std::ios::app); },
         "rooms/Tap.room:12: a scale must lie from -16 to 16"},
        {"placement far outside its room",
         [](const fs::path& r) { spit(r / "rooms/Tap.room", "button_blue 400 1e9\n", std::ios::app); },
         "rooms/Tap.room:12: the place 400 1000000000 lies more than 10000 units outside the room"},
        {"room of absurd size", [](const fs::path& r) { spit(r / "rooms/Tap.room", "size 1e7 1280\n", std::ios::app); },
         "rooms/Tap.room:12: a room may be at most 20000 units a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before each breakage. Without it the damage would add up, and a case could be
        // answered with the message of an earlier one.
        scratch_.reset();
        c.breakIt(root_);
        // An expectation that does not abort, so one wrong case does not hide the rest. The second
        // loadProblem() runs only when the first did not match, to print what was reported
        // instead.
        EXPECT_NE(loadProblem().find(c.message), std::string::npos) << loadProblem();
    }
}

// The browser fetches the sounds behind the first rooms: a sound listed as
// arriving later loads with the length it was staged with, its file unread;
// the same file missing and unlisted is still refused.
TEST_F(BadAssets, ASoundArrivingLaterLoadsWithItsStagedLength) {
    // With the file gone, whatever the tables later say about this sound's length cannot have been
    // read from it.
    fs::remove(root_ / "sounds/music.ogg");
    EXPECT_NE(loadProblem().find("sounds/music.ogg: missing"), std::string::npos) << loadProblem();
    GameSetup g;
    // Has to come before load(), which would otherwise refuse the missing file as it did just
    // above. The entry is matched to the sound by its path, so it is built from the same root that
    // load() is given.
    g.assets.arriveLater({{root_ / "sounds/music.ogg", 27.5}});
    // Loaded in the test's own process this time, because the tables are inspected afterwards.
    // ASSERT ends the test on a failure, before the lookups below use tables that did not load.
    ASSERT_FALSE(g.load(root_).has_value());
    const SoundInfo& music = g.assets.soundInfo(g.assets.sound("snd_music"));
    // An exact comparison is sound here: 27.5 has an exact binary form and is meant to come
    // through unchanged.
    EXPECT_EQ(music.seconds, 27.5);
    EXPECT_TRUE(music.stream);
    // The others are read as ever.
    EXPECT_GT(g.assets.soundInfo(g.assets.sound("snd_click")).seconds, 0);
}

// What is found only when it is used stops the game there, naming the file.
class BadAssetsInUse : public BadAssets {
protected:
    // Loads the copy while it is still whole, so tests break a file after calling this. The world
    // is handed pointers to the fixture's members and is built from g, so g must outlive it; the
    // tests declare g first for that reason. EXPECT is used because ASSERT works only in functions
    // returning void.
    std::unique_ptr<World> world(GameSetup& g) {
        EXPECT_FALSE(g.load(root_).has_value());
        audio_ = std::make_unique<HeadlessAudio>(g.assets);
        return g.makeWorld({audio_.get(), &ads_, &analytics_, &pages_}, log_);
    }
    // Empty until world() fills it, since it is built from a GameSetup that lives in the test. A
    // second call to world() would destroy the one given to the first world, so a test calls it
    // once.
    std::unique_ptr<HeadlessAudio> audio_;
    HeadlessAds ads_{false};
    MemoryAnalytics analytics_;
    NoPages pages_;
    EventLog log_;
};

// Every room is checked at start-up; one broken under a running game stops
// it when entered.
TEST_F(BadAssetsInUse, ABrokenRoomStopsTheGameWhenEntered) {
    GameSetup g;
    // The load inside takes Extra.room as shipped; the file is overwritten only afterwards, which
    // leaves enterRoom as the step that meets the damage.
    auto w = world(g);
    spit(root_ / "rooms/Extra.room", "global_controller 0 0\n\nnonsense 1 2\n");
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test and the
    // next line finds w as it was before. The text is a pattern looked for in what the child
    // writes to standard error.
    EXPECT_EXIT(w->enterRoom("Extra"), ::testing::ExitedWithCode(1), "rooms/Extra.room:3: unknown entity kind: nonsense");
    EXPECT_EXIT(w->enterRoom("Nowhere"), ::testing::ExitedWithCode(1), "rooms/Nowhere.room: no such room");
}

TEST_F(BadAssetsInUse, AnSvgThatCannotBeDrawnStopsTheGameWhenDrawn) {
    GameSetup g;
    auto w = world(g);
    // Broken after the start-up check, as a file changed under a running
    // game would be: the size is there for the tables, in a comment the SVG
    // reader skips.
    spit(root_ / "sprites/star.svg", "<!-- <svg width=\"10\" height=\"10\"> --><nothing/>");
    // Entering the room and stepping a frame happen in the test's own process, with the broken
    // picture already on disk. If either stopped the game it would take the test program with it,
    // so the refusal has to come from the drawing inside EXPECT_EXIT.
    w->enterRoom("Tap");
    w->frame({});
    EXPECT_EXIT(
        {
            OffscreenCanvas canvas(g.assets);
            canvas.render(w->drawList());
        },
        ::testing::ExitedWithCode(1), "sprites/star.svg: not a drawable SVG");
}

TEST_F(BadAssetsInUse, ASoundThatCannotBeDecodedStopsTheGameWhenPlayed) {
    GameSetup g;
    // The sound has to pass the load as shipped; the damaged file is put in its place afterwards,
    // so that playing is what discovers it.
    ASSERT_FALSE(g.load(root_).has_value());
    // Changed after the start-up check: a WAV header over data in a format
    // no decoder here knows.
    std::string wav = "RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x55\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0data"s;
    // The sizes are consistent: the data chunk says 0x0800 = 2048 bytes and holds 2048, and the
    // RIFF size 0x0824 = 2084 is 36 + 2048. That leaves the format code as the fault. The s suffix
    // keeps the zero bytes, at which a plain literal would end. In this test the local name wav
    // hides the helper function.
    wav += "\0\x08\0\0"s + std::string(2048, '\x7F');
    spit(root_ / "sounds/click.wav", wav);
    // The exit codes tell the outcomes apart: 1 with the message is the refusal wanted, 0 means
    // the sound was accepted, and 2 that no audio device opened. The dummy driver makes the test
    // independent of sound hardware.
    EXPECT_EXIT(
        {
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            SDL_Init(SDL_INIT_AUDIO);
            SdlAudio audio(g.assets);
            if (audio.ok()) audio.play(g.assets.sound("snd_click"), false, 1, 1);
            std::exit(audio.ok() ? 0 : 2);
        },
        ::testing::ExitedWithCode(1), "sounds/click.wav: not a playable sound");
}

// The window's start-up draws every picture beside the splash: one that
// draws nothing stops the game there, naming it, before any room of play.
TEST_F(BadAssetsInUse, APictureThatDrawsNothingStopsTheGameDuringTheSplash) {
    // Broken before the game loads, unlike the other tests in use: the root keeps its size, so
    // what is wrong shows only once the picture is drawn.
    spit(root_ / "sprites/button_blue.svg", garbled(slurp(root_ / "sprites/button_blue.svg")));
    // The environment is changed inside the child, so later tests do not inherit the dummy drivers
    // or the save folder. If runDesktop returns, the child leaves with 0 and the test fails; the
    // exit with 1 must come from within the run.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The player's own save folder is left alone.
            setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
            GameSetup g;
            DesktopGame game;
            game.load = [&](const fs::path&) -> std::optional<std::string> {
                // The path the desktop game passes in is ignored in favour of the scratch copy, so
                // the broken picture is the one loaded.
                if (auto e = g.load(root_)) return e->message;
                return std::nullopt;
            };
            game.assets = [&]() -> const AssetTables& { return g.assets; };
            game.makeWorld = [&](Services s, EventLog& log) { return g.makeWorld(s, log); };
            // The splash lasts longer than this; the game must not get past it.
            game.afterFrame = [](World& w) { return w.frameCount() < 120 && w.roomName() == "rm_init"; };
            runDesktop(game);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "sprites/button_blue.svg: draws nothing");
}

// The resampler makes a pitched copy of any sound, however short: one with
// no samples at all (emptied after the start-up check) plays at every pitch
// without reading outside its buffer.
TEST_F(BadAssetsInUse, AnEmptySoundPlaysAtAnyPitch) {
    GameSetup g;
    // Loaded once, with the shipped click.wav, because a load refuses a sound without samples.
    // Each child below starts from a copy of these tables.
    ASSERT_FALSE(g.load(root_).has_value());
    // With 16-bit samples these are no sample, half a sample, one and a half, and two and a half:
    // the empty sound and the lengths that leave an odd byte over.
    for (const std::size_t bytes : {0, 1, 3, 5}) {
        SCOPED_TRACE(bytes);
        // Declared and present sizes agree, so the file is short but its header is truthful.
        spit(root_ / "sounds/click.wav", wav(static_cast<std::uint32_t>(bytes), bytes));
        // Here the game must carry on: a crash, or a stop with code 1, fails the case. The three
        // pitches make a copy shorter than the sound at 2.0 and 1.5 and a longer one at 0.5. The
        // empty pattern accepts whatever the child prints.
        EXPECT_EXIT(
            {
                SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
                SDL_Init(SDL_INIT_AUDIO);
                SdlAudio audio(g.assets);
                for (const double pitch : {2.0, 0.5, 1.5}) audio.play(g.assets.sound("snd_click"), false, 1, pitch);
                std::exit(audio.ok() ? 0 : 2);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace tr
