#include "platform/assets.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/data_lines.h"

namespace tr {
namespace {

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
            if (v.ends_with("px")) v.remove_suffix(2);
            return parseNumber(v);
        }
        pos += name.size();
    }
    return std::nullopt;
}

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

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::optional<std::pair<double, double>> svgSize(const std::filesystem::path& file) {
    auto text = readWholeFile(file, 1u << 20);
    if (!text) return std::nullopt;
    const std::size_t start = text->find("<svg");
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = text->find('>', start);
    if (end == std::string::npos) return std::nullopt;
    std::string_view tag(text->data() + start, end - start);
    auto w = attribute(tag, "width");
    auto h = attribute(tag, "height");
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<double> soundFileSeconds(const std::filesystem::path& file) {
    auto data = readWholeFile(file, 64u << 20);
    if (!data || data->size() < 44) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data->data());
    const std::size_t n = data->size();
    if (std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) {
        std::uint32_t byteRate = 0;
        std::size_t pos = 12;
        while (pos + 8 <= n) {
            const std::uint32_t size = le32(p + pos + 4);
            if (std::memcmp(p + pos, "fmt ", 4) == 0 && pos + 20 <= n) byteRate = le32(p + pos + 16);
            if (std::memcmp(p + pos, "data", 4) == 0) {
                if (byteRate == 0) return std::nullopt;
                const std::size_t bytes = std::min<std::size_t>(size, n - pos - 8);
                return static_cast<double>(bytes) / byteRate;
            }
            pos += 8 + size + (size & 1);
        }
        return std::nullopt;
    }
    if (std::memcmp(p, "OggS", 4) == 0) {
        // The identification header carries the rate; the last page's
        // granule position is the count of samples.
        const char* id = static_cast<const char*>(std::memchr(p, 0x01, std::min<std::size_t>(n, 200)));
        std::uint32_t rate = 0;
        for (std::size_t i = 0; i + 16 < std::min<std::size_t>(n, 300); ++i) {
            if (p[i] == 0x01 && std::memcmp(p + i + 1, "vorbis", 6) == 0) {
                rate = le32(p + i + 12);
                break;
            }
        }
        (void)id;
        if (rate == 0) return std::nullopt;
        for (std::size_t i = n - 14; i > 0; --i) {
            if (std::memcmp(p + i, "OggS", 4) == 0) {
                std::uint64_t granule = 0;
                for (int b = 7; b >= 0; --b) granule = (granule << 8) | p[i + 6 + static_cast<std::size_t>(b)];
                return static_cast<double>(granule) / rate;
            }
        }
    }
    return std::nullopt;
}

std::optional<AssetError> AssetTables::load(const std::filesystem::path& root) {
    root_ = root;
    sprites_.clear();
    sounds_.clear();
    spriteByName_.clear();
    soundByName_.clear();
    if (auto e = loadSprites(root / "sprites" / "sprites.txt")) return e;
    if (auto e = loadSounds(root / "sounds" / "sounds.txt")) return e;
    if (!std::filesystem::is_regular_file(fontFile()))
        return AssetError{located(fontFile(), 0, "the game's font is missing")};
    // The font is opened only when the first text is drawn; a file that is
    // no font at all is better refused now, with the other assets.
    const auto head = readWholeFile(fontFile(), 4);
    static constexpr std::string_view kFontTags[] = {std::string_view("\0\1\0\0", 4), "OTTO", "true", "ttcf"};
    if (!head || std::find(std::begin(kFontTags), std::end(kFontTags), *head) == std::end(kFontTags))
        return AssetError{located(fontFile(), 0, "not a TrueType or OpenType font")};
    return std::nullopt;
}

std::optional<AssetError> AssetTables::loadSprites(const std::filesystem::path& table) {
    auto text = readWholeFile(table);
    if (!text) return AssetError{located(table, 0, "cannot read the sprite table")};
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
            if (w == "origin=center") {
                centre = haveOrigin = true;
            } else if (w.starts_with("origin=")) {
                if (!parsePair(w.substr(7), info.origin.x, info.origin.y)) return fail("bad origin: " + std::string(w));
                haveOrigin = true;
            } else if (w.starts_with("bbox=")) {
                double l, t, r, b;
                std::string_view v = w.substr(5);
                const std::size_t mid = v.find(',', v.find(',') + 1);
                if (mid == std::string_view::npos || !parsePair(v.substr(0, mid), l, t) ||
                    !parsePair(v.substr(mid + 1), r, b) || r < l || b < t)
                    return fail("bad bbox: " + std::string(w));
                info.box = {l, t, r, b};
                haveBox = true;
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
            auto size = svgSize(info.frames[f]);
            if (!size)
                return AssetError{located(info.frames[f], 0,
                                          std::filesystem::exists(info.frames[f])
                                              ? "not an SVG with a numeric width and height"
                                              : "missing (named by " + table.filename().string() + ")")};
            if (size->first > kMaxSpriteSide || size->second > kMaxSpriteSide) {
                const std::string most = std::to_string(static_cast<int>(kMaxSpriteSide));
                return AssetError{located(info.frames[f], 0, "larger than " + most + " units a side")};
            }
            if (f == 0) {
                info.width = size->first;
                info.height = size->second;
            }
        }
        if (centre) info.origin = {info.width / 2, info.height / 2};
        if (!haveBox) info.box = {0, 0, info.width, info.height};
        spriteByName_.emplace(info.name, static_cast<SpriteId>(sprites_.size()));
        sprites_.push_back(std::move(info));
    }
    return std::nullopt;
}

std::optional<AssetError> AssetTables::loadSounds(const std::filesystem::path& table) {
    auto text = readWholeFile(table);
    if (!text) return AssetError{located(table, 0, "cannot read the sound table")};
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
        auto seconds = soundFileSeconds(info.file);
        if (!seconds)
            return AssetError{located(info.file, 0,
                                      std::filesystem::exists(info.file) ? "not a WAV or Ogg Vorbis file"
                                                                         : "missing (named by sounds.txt)")};
        info.seconds = *seconds;
        soundByName_.emplace(info.name, static_cast<SoundId>(sounds_.size()));
        sounds_.push_back(std::move(info));
    }
    return std::nullopt;
}

SpriteId AssetTables::sprite(std::string_view name) const {
    auto it = spriteByName_.find(name);
    return it == spriteByName_.end() ? kNoSprite : it->second;
}

SoundId AssetTables::sound(std::string_view name) const {
    auto it = soundByName_.find(name);
    return it == soundByName_.end() ? -1 : it->second;
}

}  // namespace tr
