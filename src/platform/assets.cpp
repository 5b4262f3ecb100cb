// The asset tables and the checks made on every file at start-up:
//
//   SVG .......... the root's size, a body that parses and draws something
//   Sound ........ WAV and Ogg headers, a length that holds samples
//   Tables ....... sprites.txt and sounds.txt, line by line, every file named
//                  in a message; lookups by name
#include "platform/assets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/data_lines.h"

namespace tr {
namespace {

// Only a match that starts the tag or follows white space counts as the attribute, so asking for
// `width` passes over the `width` inside `stroke-width`, which follows a hyphen. The first
// whole-name match followed by `=` decides the result, even when its value turns out to be
// unquoted or unclosed: then the answer is nothing, not a later match. The view may lack the
// closing `>`, as the one svgSize passes does.
std::optional<double> attribute(std::string_view tag, std::string_view name) {
    // Enough of XML for the root element of our own SVGs: name="number[px]".
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const bool boundary = pos == 0 || tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                              tag[pos - 1] == '\t' || tag[pos - 1] == '\r';
        std::size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
            const char quote = tag[p++];
            const std::size_t end = tag.find(quote, p);
            if (end == std::string_view::npos) return std::nullopt;
            std::string_view v = tag.substr(p, end - p);
            // The unit is cut off before the number is parsed, so "64px" and "64" both give 64.
            // Other units stay in the text handed to parseNumber.
            if (v.ends_with("px")) v.remove_suffix(2);
            return parseNumber(v);
        }
        // Reached when the name was part of a longer one or had no `=` after it; the search
        // resumes just past this match.
        pos += name.size();
    }
    return std::nullopt;
}

// Splits at the first comma, so a second one would end up in the text of the second number. Both
// halves are parsed before either output is written: on false, `a` and `b` keep what they held.
bool parsePair(std::string_view s, double& a, double& b) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    auto x = parseNumber(s.substr(0, comma));
    auto y = parseNumber(s.substr(comma + 1));
    if (!x || !y) return false;
    a = *x;
    b = *y;
    return true;
}

// Reads four bytes, least significant first, whatever the machine's own byte order: 44 AC 00 00 in
// hex gives 0xAC44, or 44100. The top byte is widened to unsigned before its shift, since a value
// of 0x80 or more would not fit in an int at bit 24. The caller must have checked that four bytes
// are there.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte of 0x80 or more is
// where char is signed. The colon belongs to the name, so a prefixed element must be closed with
// the same prefix.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Enough of XML to tell a whole document from a damaged one: every element
// after the root's start closes, in order, and nothing but comments follows
// the root. Returns what is wrong, or nothing.
std::optional<std::string> svgBodyProblem(std::string_view text, std::size_t rootStart) {
    static constexpr std::string_view kDrawing[] = {"path", "rect",    "circle", "ellipse", "line",
                                                    "polyline", "polygon", "text", "use", "image"};
    // The elements still open, outermost first. They are views into `text`, so nothing is copied
    // for each tag. With `<svg><g><path/></g></svg>` the stack grows to svg, g; the path is
    // counted in `drawn` but not pushed; the two closing tags then empty the stack and end the
    // loop.
    std::vector<std::string_view> open;
    int drawn = 0;
    std::size_t pos = rootStart;
    auto at = [&](std::size_t where) { return " at byte " + std::to_string(where); };
    while (pos < text.size()) {
        const std::size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) break;
        if (open.empty() && lt > rootStart && text.substr(pos, lt - pos).find_first_not_of(" \t\r\n") != std::string_view::npos)
            return "text after the svg element" + at(pos);
        const std::string_view rest = text.substr(lt);
        // Moves `pos` just past the next `end` found from this `<` onward. When there is none,
        // `pos` stays put and the caller reports the file as cut short.
        auto skipTo = [&](std::string_view end) -> bool {
            const std::size_t e = text.find(end, lt);
            if (e == std::string_view::npos) return false;
            pos = e + end.size();
            return true;
        };
        // Comments and CDATA sections are tested before the general `<!` case below, which they
        // would also match. That case stops at the first `>`, and one inside a comment would end
        // it early and leave the rest to be read as markup.
        if (rest.starts_with("<!--")) {
            if (!skipTo("-->")) return "cut short in a comment" + at(lt);
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            if (!skipTo("]]>")) return "cut short in a CDATA section" + at(lt);
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            if (!skipTo(">")) return "cut short" + at(lt);
            continue;
        }
        const bool closing = rest.starts_with("</");
        std::size_t i = lt + (closing ? 2 : 1);
        const std::size_t nameStart = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        if (name.empty()) return "not well-formed" + at(lt);
        // To the end of the tag; quoted attribute values may hold '>'.
        char quote = 0;
        // Three things matter here: the quote that opened a value is the only one that closes it,
        // so an apostrophe inside double quotes is plain text; a `>` inside quotes does not end
        // the tag; and a bare `<` outside quotes means the tag before it was never finished.
        while (i < text.size() && (quote || text[i] != '>')) {
            if (quote && text[i] == quote) quote = 0;
            else if (!quote && (text[i] == '"' || text[i] == '\'')) quote = text[i];
            else if (!quote && text[i] == '<') return "not well-formed" + at(i);
            ++i;
        }
        // Running out of text covers a value whose quote never closes as well, since the scan then
        // swallows everything to the end.
        if (i >= text.size()) return "cut short in <" + std::string(name) + ">" + at(lt);
        // An element such as `<path d="..."/>` closes itself, known by the slash right before the
        // `>`. It may count as drawing but must not be pushed, as no closing tag will come to pop
        // it.
        const bool empty = !closing && text[i - 1] == '/';
        pos = i + 1;
        if (closing) {
            // Closing tags must match the innermost open element, so `<g><text></g>` is refused at
            // `</g>`, because `text` is on top of the stack.
            if (open.empty() || open.back() != name)
                return "</" + std::string(name) + "> closes nothing open" + at(lt);
            open.pop_back();
            if (open.empty()) break;  // the root is closed
            continue;
        }
        if (open.empty() && lt != rootStart) return "a second root element" + at(lt);
        // Counts elements by name wherever they stand in the tree. Whether they have any visible
        // effect is not examined.
        if (std::find(std::begin(kDrawing), std::end(kDrawing), name) != std::end(kDrawing)) ++drawn;
        if (!empty) open.push_back(name);
        else if (open.empty()) break;  // <svg .../>
    }
    // The loop can also end by finding no further `<`, as in a file cut off inside plain text.
    // Names the innermost open element, the one nearest to the cut.
    if (!open.empty()) return "cut short: <" + std::string(open.back()) + "> is never closed";
    const std::size_t tail = text.find_first_not_of(" \t\r\n", pos);
    if (tail != std::string_view::npos && !text.substr(tail).starts_with("<!--"))
        return "text after the svg element" + at(tail);
    if (drawn == 0) return std::string("draws nothing: no path, shape, text or image in it");
    return std::nullopt;
}

}  // namespace

// Two results in one call. No size means the file is unusable and `problem` says why. A size with
// a non-empty `problem` means the root is good but the body is damaged, so a caller that needs a
// drawable file must test both, as loadSprites does. `problem` may be null; the body is then not
// examined at all.
std::optional<std::pair<double, double>> svgSize(const std::filesystem::path& file, std::string* problem) {
    auto fail = [&](std::string what) -> std::optional<std::pair<double, double>> {
        if (problem) *problem = std::move(what);
        return std::nullopt;
    };
    const std::size_t limit = 16u << 20;
    // Asks for one byte more than the limit, so that a text of 16,777,217 bytes tells an oversized
    // file from one of exactly 16 MiB, which is accepted.
    auto text = readWholeFile(file, limit + 1);
    if (!text) return fail("cannot be read");
    if (text->size() > limit) return fail("larger than 16 MiB");
    // Whatever stands before the root, such as an XML declaration or a comment, is skipped unread.
    // The same offset is handed to svgBodyProblem as the place where the root begins.
    const std::size_t start = text->find("<svg");
    if (start == std::string::npos) return fail("not an SVG with a numeric width and height");
    const std::size_t end = text->find('>', start);
    if (end == std::string::npos) return fail("not an SVG with a numeric width and height");
    std::string_view tag(text->data() + start, end - start);
    auto w = attribute(tag, "width");
    auto h = attribute(tag, "height");
    if (!w || !h || *w <= 0 || *h <= 0) return fail("not an SVG with a numeric width and height");
    // The size is good for the tables even so; the caller decides.
    if (problem) *problem = svgBodyProblem(*text, start).value_or("");
    return std::pair{*w, *h};
}

namespace {

// The CRC of Ogg pages: polynomial 0x04C11DB7, not reflected, no final xor.
std::uint32_t oggCrc(std::uint32_t crc, const unsigned char* p, std::size_t n) {
    // Built on the first call and kept. Entry i is what eight single-bit steps make of the byte i
    // placed in the top bits, so the loop below can take a whole byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    // The running value comes in as `crc` and goes out as the result, so a run of bytes can be fed
    // in pieces: the caller passes each result into the next call and gets the same value as for
    // one unbroken run.
    for (std::size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// What a player's sound library cannot play, read from a WAV's format
// chunk: the encoding, the channels, the rate and the sample size, and the
// sizes derived from them, which a damaged header no longer agrees with.
std::optional<std::string> wavFormatProblem(const unsigned char* f, std::size_t size) {
    // The caller must provide at least 16 readable bytes at `f`; `size` tells how many more there
    // are, and only the extensible form needs them.
    std::uint32_t tag = le16(f);
    const std::uint32_t channels = le16(f + 2), rate = le32(f + 4), byteRate = le32(f + 8);
    const std::uint32_t blockAlign = le16(f + 12), bits = le16(f + 14);
    auto hex = [](std::uint32_t v) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string s = "0x";
        // Four hexadecimal digits, highest first, so format 2 reads as 0x0002.
        for (int shift = 12; shift >= 0; shift -= 4) s += kHex[(v >> shift) & 0xF];
        return s;
    };
    // The extensible form names its encoding in the first two bytes of its
    // sub-format.
    if (tag == 0xFFFE) {
        if (size < 40) return "a WAV whose extensible format chunk is cut short";
        tag = le16(f + 24);
    }
    // Format 1 is whole-number PCM and 3 is floating point. The message shows the outer tag, so an
    // extensible file with a sub-format refused here is reported as 0xFFFE.
    if (tag != 1 && tag != 3) return "a WAV in an encoding the game cannot play (format " + hex(le16(f)) + ")";
    // Whole-number samples may have 8, 16, 24 or 32 bits, floating point ones only 32. All of
    // these are whole bytes, which keeps the division by 8 further down exact.
    const bool bitsFit = tag == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : bits == 32;
    if (!bitsFit) return "a WAV with " + std::to_string(bits) + "-bit samples, which the game cannot play";
    if (channels < 1 || channels > 8) return "a WAV with " + std::to_string(channels) + " channels";
    if (rate < 8000 || rate > 192000) return "a WAV at " + std::to_string(rate) + " samples a second";
    // For 16-bit stereo at 44100 the block must be 2 * 16 / 8 = 4 bytes and the byte rate 44100 *
    // 4 = 176400. As channels, bits and rate are already within their ranges, passing this test
    // also means neither size is zero, and soundFileSeconds relies on that when it divides by the
    // byte rate.
    if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
        return std::string("a WAV whose header does not add up (its sizes disagree with its rate and channels)");
    return std::nullopt;
}

// The three headers every Vorbis stream opens with, in order: the
// identification (channels, rate, block sizes), the comment and the setup.
// A stream without them, or with values no decoder takes, would stop the
// game when the music starts.
std::optional<std::string> vorbisHeaderProblem(int index, const std::string& packet) {
    static constexpr int kTypes[] = {1, 3, 5};
    const std::string_view names[] = {"identification", "comment", "setup"};
    const std::string what = "an Ogg stream whose Vorbis " + std::string(names[index]) + " header ";
    if (packet.size() < 7 || static_cast<unsigned char>(packet[0]) != kTypes[index] || packet.compare(1, 6, "vorbis") != 0)
        return what + "is missing or damaged";
    if (index != 0) return std::nullopt;
    if (packet.size() < 30) return what + "is cut short";
    const auto* h = reinterpret_cast<const unsigned char*>(packet.data());
    // One byte holds both block sizes as powers of two, the small one in the low half. 0xB8 gives
    // 8 and 11, that is 256 and 2048 samples. Exponents from 6 to 13 are accepted, with the small
    // one no larger than the large one.
    const unsigned small = h[28] & 0x0F, large = h[28] >> 4;
    if (le32(h + 7) != 0) return what + "names an unknown Vorbis version";
    if (h[11] < 1 || h[11] > 8) return what + "gives " + std::to_string(h[11]) + " channels";
    if (le32(h + 12) < 8000 || le32(h + 12) > 192000) return what + "gives a rate of " + std::to_string(le32(h + 12));
    // The lowest bit of byte 29 is the framing bit that ends the identification header; a header
    // with it clear is refused.
    if (small < 6 || large > 13 || small > large || (h[29] & 1) == 0) return what + "is damaged";
    return std::nullopt;
}

}  // namespace

// Returns the length in seconds, or nothing with the reason in `problem`, which may be null. The
// length comes from header values and no sound is decoded: a WAV's data size over its byte rate,
// or an Ogg's last sample position over its rate.
std::optional<double> soundFileSeconds(const std::filesystem::path& file, std::string* problem) {
    auto fail = [&](std::string what) -> std::optional<double> {
        if (problem) *problem = std::move(what);
        return std::nullopt;
    };
    const std::string notSound = "not a WAV or Ogg Vorbis file";
    auto data = readWholeFile(file, 64u << 20);
    if (!data) return fail("cannot be read");
    // 44 bytes is the smallest plain WAV: 12 of RIFF header, 24 of format chunk and 8 of data
    // chunk header. The test also covers the fixed offsets read below before any loop checks its
    // own bounds.
    if (data->size() < 44) return fail(notSound);
    const auto* p = reinterpret_cast<const unsigned char*>(data->data());
    const std::size_t n = data->size();
    if (std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) {
        std::uint32_t byteRate = 0, blockAlign = 0;
        bool haveFormat = false;
        std::size_t pos = 12;
        // Walks the chunks by their stated sizes and passes over the kinds it does not know. The
        // format chunk must come before the data chunk, since the length needs its byte rate.
        while (pos + 8 <= n) {
            const std::uint32_t size = le32(p + pos + 4);
            if (std::memcmp(p + pos, "fmt ", 4) == 0) {
                if (size < 16 || pos + 8 + 16 > n) return fail("a WAV whose format chunk is cut short");
                // The size passed on is the smaller of what the chunk claims and what the file
                // holds, so a false claim cannot send the check past the end of the file.
                if (auto why = wavFormatProblem(p + pos + 8, std::min<std::size_t>(size, n - pos - 8)))
                    return fail(*why);
                // Counted from the chunk's start: 8 bytes of chunk header, then 8 into the format
                // for the byte rate and 12 into it for the block size.
                byteRate = le32(p + pos + 16);
                blockAlign = le16(p + pos + 20);
                haveFormat = true;
            }
            if (std::memcmp(p + pos, "data", 4) == 0) {
                if (!haveFormat) return fail("a WAV without a format chunk before its samples");
                const std::size_t there = n - pos - 8;
                // Tested against the bytes really present, so a half-copied file is refused
                // instead of being given its full length.
                if (size > there)
                    return fail("shorter than its header says: " + std::to_string(there) + " of " +
                                std::to_string(size) + " bytes of samples");
                if (size < blockAlign) return fail("has no samples");
                // 352800 bytes at 176400 a second make 2 seconds. The walk ends at the first data
                // chunk; later chunks are not looked at.
                return static_cast<double>(size) / byteRate;
            }
            // Chunks start at even offsets, so an odd size is followed by a padding byte: one of
            // 25 bytes moves the walk on by 8 + 25 + 1 = 34.
            pos += 8 + std::size_t{size} + (size & 1);
        }
        return fail(notSound);
    }
    if (std::memcmp(p, "OggS", 4) == 0) {
        // Every page whole, in order, with its checksum right, up to the
        // one that ends the stream: damage anywhere would play as noise or
        // stop the music part-way. The first page's identification header
        // carries the rate; the last page's granule position is the count
        // of samples.
        std::uint32_t rate = 0;
        std::uint64_t granule = 0;
        std::size_t pos = 0;
        bool ended = false;
        std::uint32_t serial = 0, sequence = 0;
        // The first three packets, put together across pages; a packet ends
        // at the first segment shorter than 255 bytes.
        std::string packet;
        int headers = 0;
        while (pos < n) {
            auto at = [&] { return " at byte " + std::to_string(pos); };
            // `ended` is set by the page before, so a single byte after the last page is enough to
            // refuse the file.
            if (ended) return fail("data after the end of the Ogg stream" + at());
            // 27 bytes is the fixed part of a page header, up to and including the segment count
            // at offset 26. The segment table and the body are checked for room separately, each
            // before it is read.
            if (n - pos < 27 || std::memcmp(p + pos, "OggS", 4) != 0 || p[pos + 4] != 0)
                return fail("damaged Ogg stream" + at());
            const std::size_t segments = p[pos + 26];
            if (n - pos < 27 + segments) return fail("Ogg stream cut short" + at());
            std::size_t body = 0;
            for (std::size_t i = 0; i < segments; ++i) body += p[pos + 27 + i];
            const std::size_t pageSize = 27 + segments + body;
            if (n - pos < pageSize) return fail("Ogg stream cut short" + at());
            // The checksum covers the page with its own field read as zero.
            static constexpr unsigned char kZero[4] = {};
            // Three chained calls stand for one run over the page: the 22 bytes before the
            // checksum field, four zeros in its place, and everything from offset 26. The page in
            // memory is left as it was.
            const std::uint32_t crc =
                oggCrc(oggCrc(oggCrc(0, p + pos, 22), kZero, 4), p + pos + 26, pageSize - 26);
            if (crc != le32(p + pos + 22))
                return fail("damaged Ogg page" + at());
            const unsigned char* first = p + pos + 27 + segments;
            if (pos == 0) {
                // The 16 byte minimum covers the rate read below, which lies at bytes 12 to 15 of
                // the body.
                if (body < 16 || first[0] != 0x01 || std::memcmp(first + 1, "vorbis", 6) != 0)
                    return fail("an Ogg file without Vorbis sound");
                if ((p[5] & 0x02) == 0) return fail("an Ogg stream without its first page");
                rate = le32(first + 12);
                serial = le32(p + 14);
                // Numbering is taken from wherever the first page starts, not from zero. Each
                // later page of the same stream must be one higher, which the increment in the
                // comparison below both checks and records.
                sequence = le32(p + 18);
            } else if (le32(p + pos + 14) != serial) {
                return fail("an Ogg file with more than one stream" + at());
            } else if (le32(p + pos + 18) != ++sequence) {
                return fail("an Ogg stream with a page missing or out of order" + at());
            }
            // A packet of 300 bytes is stored as segments of 255 and 45, one of 510 as 255, 255
            // and 0. `packet` lives outside the page loop, so a header that runs over the page's
            // end goes on growing with the next page. Once three headers have passed, no more
            // bytes are copied.
            for (std::size_t i = 0, off = 0; i < segments && headers < 3; ++i) {
                const std::size_t lace = p[pos + 27 + i];
                packet.append(reinterpret_cast<const char*>(first + off), lace);
                off += lace;
                if (lace == 255) continue;
                if (auto why = vorbisHeaderProblem(headers, packet)) return fail(*why);
                ++headers;
                packet.clear();
            }
            std::uint64_t g = 0;
            // The granule position is eight bytes, least significant first, so the loop takes them
            // from the highest down.
            for (int b = 7; b >= 0; --b) g = (g << 8) | p[pos + 6 + static_cast<std::size_t>(b)];
            // All ones marks a page on which no packet ends. It carries no position, so the last
            // real one is kept.
            if (g != ~std::uint64_t{0}) granule = g;
            ended = (p[pos + 5] & 0x04) != 0;
            pos += pageSize;
        }
        if (rate == 0) return fail(notSound);
        if (!ended) return fail("Ogg stream cut short: no last page");
        if (headers < 3) return fail("an Ogg stream without all three Vorbis headers");
        if (granule == 0) return fail("has no samples");
        // A last position of 88200 at 44100 samples a second gives 2 seconds. The rate cannot be
        // zero here, having been tested above.
        return static_cast<double>(granule) / rate;
    }
    return fail(notSound);
}

namespace {

// The font counterpart of le32, most significant byte first: 00 01 00 00 gives 65536.
std::uint32_t be32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

}  // namespace

// Returns what is wrong, or nothing. It looks at the table directory and at where each table lies,
// not at what the tables contain.
std::optional<std::string> fontProblem(const std::filesystem::path& file) {
    const std::string notFont = "not a TrueType or OpenType font";
    const auto data = readWholeFile(file, 64u << 20);
    if (!data) return std::string("cannot be read");
    const auto* p = reinterpret_cast<const unsigned char*>(data->data());
    const std::size_t n = data->size();
    if (n < 12) return notFont;
    // Where the font's directory starts: 0 for a single font, or the first offset listed in a
    // collection. Both paths leave at least 12 bytes from `dir` on, enough for the tag and the
    // table count read below.
    std::size_t dir = 0;
    if (std::memcmp(p, "ttcf", 4) == 0) {
        // A collection: the game uses its first font.
        if (n < 16) return std::string("a font collection cut short");
        dir = be32(p + 12);
        if (dir > n - 12) return std::string("a font collection cut short");
    }
    // The first tag begins with a zero byte, so its length has to be given; built from the literal
    // alone the view would be empty.
    static constexpr std::string_view kTags[] = {std::string_view("\0\1\0\0", 4), "OTTO", "true"};
    if (std::find(std::begin(kTags), std::end(kTags), std::string_view(data->data() + dir, 4)) == std::end(kTags))
        return notFont;
    const std::size_t tables = (p[dir + 4] << 8) | p[dir + 5];
    // The directory is 12 bytes and then 16 for each table, so 17 tables need 12 + 272 = 284 bytes
    // after `dir`.
    if (tables == 0 || dir + 12 + 16 * tables > n) return std::string("a font cut short in its table of contents");
    // The tables every text needs: the character map, the metrics and the
    // outlines, whole within the file.
    std::vector<std::string_view> present;
    for (std::size_t t = 0; t < tables; ++t) {
        const unsigned char* rec = p + dir + 12 + 16 * t;
        const std::string_view tag(reinterpret_cast<const char*>(rec), 4);
        // Offsets count from the start of the file, in a collection too, so `dir` is not added.
        // The values are held in 64 bits because the sum of two large 32-bit numbers could wrap
        // round and pass the test.
        const std::uint64_t offset = be32(rec + 8), length = be32(rec + 12);
        if (offset + length > n)
            return "a font cut short: its " + std::string(tag) + " table runs past the end of the file";
        present.push_back(tag);
    }
    auto has = [&](std::string_view tag) { return std::find(present.begin(), present.end(), tag) != present.end(); };
    for (std::string_view needed : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!has(needed)) return "a font without its " + std::string(needed) + " table";
    // Outlines come in either of two forms: `glyf`, which needs `loca` to find each glyph, or one
    // of the CFF tables. The tag "CFF " is padded with a space to four characters.
    if (!(has("glyf") && has("loca")) && !has("CFF ") && !has("CFF2")) return std::string("a font without outlines");
    return std::nullopt;
}

// An empty result means the file can be used. `namedBy` appears only in the message for a missing
// file, to tell which table asked for it.
std::string unusableFile(const std::filesystem::path& file, std::string_view namedBy) {
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    // Tested before `ec`, because status() may set an error code for a missing file as well, and
    // "missing" is the more useful answer.
    if (st.type() == std::filesystem::file_type::not_found)
        return "missing (named by " + std::string(namedBy) + ")";
    if (ec) return "cannot be read: " + ec.message();
    if (std::filesystem::is_directory(st)) return "a folder, not a file";
    // One byte is asked for just to learn whether the file can be opened and read. errno is used
    // at once, before another call can change it.
    if (!readWholeFile(file, 1)) return "cannot be read: " + std::string(std::strerror(errno));
    return {};
}

// Starts from empty tables each time and stops at the first problem, which it returns. Rows
// accepted before that stay in the tables, so after an error they are incomplete. `later_` is not
// cleared: loadSounds still consults what it holds.
std::optional<AssetError> AssetTables::load(const std::filesystem::path& root) {
    root_ = root;
    sprites_.clear();
    sounds_.clear();
    spriteByName_.clear();
    soundByName_.clear();
    if (auto e = loadSprites(root / "sprites" / "sprites.txt")) return e;
    if (auto e = loadSounds(root / "sounds" / "sounds.txt")) return e;
    // No table names the font, so the "missing (named by ...)" wording is replaced by one that
    // fits.
    if (auto why = unusableFile(fontFile(), ""); !why.empty())
        return AssetError{located(fontFile(), 0, why.starts_with("missing") ? "the game's font is missing" : why)};
    // The font is opened only when the first text is drawn; a file that is
    // no font at all, or one cut short, is better refused now, with the
    // other assets.
    if (auto why = fontProblem(fontFile())) return AssetError{located(fontFile(), 0, *why)};
    return std::nullopt;
}

// Each line is checked in full, files included, before its sprite is added. A message about the
// line carries the table's name and line number; one about a picture names that file instead.
std::optional<AssetError> AssetTables::loadSprites(const std::filesystem::path& table) {
    const std::string why = unusableFile(table, "the asset folder");
    auto text = why.empty() ? readWholeFile(table) : std::nullopt;
    if (!text) return AssetError{located(table, 0, "cannot read the sprite table: " + (why.empty() ? "read error" : why))};
    int bad = 0;
    auto lines = splitDataLines(*text, &bad);
    if (bad) return AssetError{located(table, bad, "unterminated quote")};
    for (const DataLine& line : lines) {
        auto fail = [&](std::string_view what) { return AssetError{located(table, line.number, what)}; };
        if (line.words.size() < 3) return fail("expected NAME FILES origin=X,Y");
        SpriteInfo info;
        info.name = line.words[0];
        if (spriteByName_.count(info.name)) return fail("sprite " + info.name + " is listed twice");
        std::string_view files = line.words[1];
        // "a.svg,b.svg" gives two frames, in that order. A trailing or doubled comma leaves an
        // empty name and is refused. File names are taken relative to the table's own folder.
        for (bool more = true; more;) {
            const std::size_t comma = files.find(',');
            const std::string_view name = files.substr(0, comma);
            if (name.empty()) return fail("a frame's file name is empty in " + line.words[1]);
            info.frames.push_back(table.parent_path() / std::string(name));
            more = comma != std::string_view::npos;
            if (more) files.remove_prefix(comma + 1);
        }
        bool haveOrigin = false, haveBox = false, centre = false;
        for (std::size_t i = 2; i < line.words.size(); ++i) {
            std::string_view w = line.words[i];
            // Must come before the general `origin=` test, which would try to read "center" as a
            // pair of numbers. Only a flag is set here, as the size is not known until the first
            // frame has been read.
            if (w == "origin=center") {
                centre = haveOrigin = true;
            } else if (w.starts_with("origin=")) {
                if (!parsePair(w.substr(7), info.origin.x, info.origin.y)) return fail("bad origin: " + std::string(w));
                haveOrigin = true;
            } else if (w.starts_with("bbox=")) {
                double l, t, r, b;
                std::string_view v = w.substr(5);
                // Finds the second comma, so "0,0,32,48" splits into "0,0" and "32,48". With no
                // comma at all the inner search gives npos, adding 1 wraps it to 0, and the outer
                // search finds nothing either. A box of zero width or height is accepted.
                const std::size_t mid = v.find(',', v.find(',') + 1);
                if (mid == std::string_view::npos || !parsePair(v.substr(0, mid), l, t) ||
                    !parsePair(v.substr(mid + 1), r, b) || r < l || b < t)
                    return fail("bad bbox: " + std::string(w));
                info.box = {l, t, r, b};
                haveBox = true;
            } else if (w.starts_with("blank=")) {
                std::string_view v = w.substr(6);
                for (bool more = true; more;) {
                    const std::size_t comma = v.find(',');
                    auto f = parseNumber(v.substr(0, comma));
                    // With three frames, 0, 1 and 2 are accepted, while 3, -1 and 1.5 are refused.
                    if (!f || *f < 0 || *f != static_cast<int>(*f) || *f >= static_cast<double>(info.frames.size()))
                        return fail("blank must name frames of the sprite, from 0: " + std::string(w));
                    // Resizing to the same length again leaves earlier marks alone, so a list such
                    // as "0,2" adds up.
                    info.blank.resize(info.frames.size());
                    info.blank[static_cast<std::size_t>(*f)] = true;
                    more = comma != std::string_view::npos;
                    if (more) v.remove_prefix(comma + 1);
                }
            } else if (w.starts_with("detail=")) {
                auto d = parseNumber(w.substr(7));
                if (!d || *d < 1 || *d > 16) return fail("detail must be a number from 1 to 16");
                info.detail = *d;
            } else {
                return fail("unknown key: " + std::string(w));
            }
        }
        if (!haveOrigin) return fail("sprite " + info.name + " has no origin");
        for (std::size_t f = 0; f < info.frames.size(); ++f) {
            if (auto unusable = unusableFile(info.frames[f], table.filename().string()); !unusable.empty())
                return AssetError{located(info.frames[f], 0, unusable)};
            std::string problem;
            auto size = svgSize(info.frames[f], &problem);
            if (!size) return AssetError{located(info.frames[f], 0, problem)};
            // Comes before the test of `problem`, so a picture that is both too large and damaged
            // is reported as too large.
            if (size->first > kMaxSpriteSide || size->second > kMaxSpriteSide) {
                const std::string most = std::to_string(static_cast<int>(kMaxSpriteSide));
                return AssetError{located(info.frames[f], 0, "larger than " + most + " units a side")};
            }
            if (!problem.empty()) return AssetError{located(info.frames[f], 0, problem)};
            // The sprite takes its size from frame 0. Later frames pass the same checks but are
            // not compared with it.
            if (f == 0) {
                info.width = size->first;
                info.height = size->second;
            }
        }
        info.blank.resize(info.frames.size());
        // Possible only now that the size is known: a 32 by 48 sprite gets its origin at 16, 24.
        // Without a `bbox` key the box is the whole picture.
        if (centre) info.origin = {info.width / 2, info.height / 2};
        if (!haveBox) info.box = {0, 0, info.width, info.height};
        // The id is the index the sprite is about to get, so it is taken before push_back, and the
        // name is used before `info` is moved away.
        spriteByName_.emplace(info.name, static_cast<SpriteId>(sprites_.size()));
        sprites_.push_back(std::move(info));
    }
    return std::nullopt;
}

// Follows the same pattern as loadSprites: one sound a line, names unique, and the first problem
// ends the load.
std::optional<AssetError> AssetTables::loadSounds(const std::filesystem::path& table) {
    const std::string why = unusableFile(table, "the asset folder");
    auto text = why.empty() ? readWholeFile(table) : std::nullopt;
    if (!text) return AssetError{located(table, 0, "cannot read the sound table: " + (why.empty() ? "read error" : why))};
    int bad = 0;
    auto lines = splitDataLines(*text, &bad);
    if (bad) return AssetError{located(table, bad, "unterminated quote")};
    for (const DataLine& line : lines) {
        auto fail = [&](std::string_view what) { return AssetError{located(table, line.number, what)}; };
        if (line.words.size() < 2 || line.words.size() > 3) return fail("expected NAME FILE [stream]");
        SoundInfo info;
        info.name = line.words[0];
        if (soundByName_.count(info.name)) return fail("sound " + info.name + " is listed twice");
        info.file = table.parent_path() / line.words[1];
        if (line.words.size() == 3) {
            if (line.words[2] != "stream") return fail("unknown key: " + line.words[2]);
            info.stream = true;
        }
        // A file found in `later_` takes its length from there and is neither opened nor checked
        // here. The key is the path as built above, the table's folder joined with the name in the
        // line.
        if (auto later = later_.find(info.file); later != later_.end()) {
            info.seconds = later->second;
        } else {
            if (auto unusable = unusableFile(info.file, table.filename().string()); !unusable.empty())
                return AssetError{located(info.file, 0, unusable)};
            std::string problem;
            auto seconds = soundFileSeconds(info.file, &problem);
            if (!seconds) return AssetError{located(info.file, 0, problem)};
            info.seconds = *seconds;
        }
        soundByName_.emplace(info.name, static_cast<SoundId>(sounds_.size()));
        sounds_.push_back(std::move(info));
    }
    return std::nullopt;
}

// An unknown name is not an error here: it gives kNoSprite, which callers must test for before
// using the id as an index.
SpriteId AssetTables::sprite(std::string_view name) const {
    auto it = spriteByName_.find(name);
    return it == spriteByName_.end() ? kNoSprite : it->second;
}

// Gives -1 for a name that is not in the table; valid ids start at 0.
SoundId AssetTables::sound(std::string_view name) const {
    auto it = soundByName_.find(name);
    return it == soundByName_.end() ? -1 : it->second;
}

}  // namespace tr
