// What a frame draws, as plain data: the game fills it in its drawing phase,
// a backend turns it into pixels (the window, or a PNG in the simulator), and
// the simulator reads its texts back. Reused frame to frame, so steady frames
// allocate nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/geometry.h"

namespace tr {

struct SpriteCmd {
    SpriteId sprite = kNoSprite;
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, opacity = 1;
    // Brightness the picture is drawn at: 1 as drawn, below 1 darker, 0 a
    // silhouette (a shadow).
    double shade = 1;
    friend bool operator==(const SpriteCmd&, const SpriteCmd&) = default;
};

struct TextStyle {
    double xscale = 1, yscale = 1;
    double opacity = 1;
    // Corner colours: top-left, top-right, bottom-right, bottom-left.
    std::array<Colour, 4> colours{};
    double lineSpacing = -1;  // room units from line to line; -1: the font's own
    double wrapWidth = -1;    // break lines wider than this; -1: never
    double angle = 0;

    static TextStyle solid(Colour c, double scale = 1, double opacity = 1) {
        TextStyle s;
        s.xscale = s.yscale = scale;
        s.opacity = opacity;
        s.colours = {c, c, c, c};
        return s;
    }
    // Top colour to bottom colour.
    static TextStyle vertical(Colour top, Colour bottom, double scale = 1, double opacity = 1) {
        TextStyle s = solid(top, scale, opacity);
        s.colours = {top, top, bottom, bottom};
        return s;
    }
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextCmd {
    double x = 0, y = 0;
    TextStyle style;
    std::uint32_t offset = 0, length = 0;  // into DrawList's text buffer
    friend bool operator==(const TextCmd&, const TextCmd&) = default;
};

struct RectCmd {
    Box box;
    Colour colour;
    double opacity = 1;
    friend bool operator==(const RectCmd&, const RectCmd&) = default;
};

class DrawList {
public:
    enum class Kind : std::uint8_t { Sprite, Text, Rect };
    struct Item {
        Kind kind;
        std::uint32_t index;
        friend bool operator==(const Item&, const Item&) = default;
    };

    void clear() {
        items_.clear();
        sprites_.clear();
        texts_.clear();
        rects_.clear();
        chars_.clear();
    }
    void sprite(const SpriteCmd& c) {
        items_.push_back({Kind::Sprite, static_cast<std::uint32_t>(sprites_.size())});
        sprites_.push_back(c);
    }
    void text(double x, double y, std::string_view s, const TextStyle& style) {
        items_.push_back({Kind::Text, static_cast<std::uint32_t>(texts_.size())});
        texts_.push_back({x, y, style, static_cast<std::uint32_t>(chars_.size()),
                          static_cast<std::uint32_t>(s.size())});
        chars_.append(s);
    }
    void rect(const RectCmd& c) {
        items_.push_back({Kind::Rect, static_cast<std::uint32_t>(rects_.size())});
        rects_.push_back(c);
    }

    // Copies of the sprites listed since item `from`, passed through `f` and
    // put under them all: a shadow of what one entity drew.
    template <class F>
    void underlay(std::size_t from, F&& f) {
        const std::size_t end = items_.size();
        for (std::size_t i = from; i < end; ++i) {
            if (items_[i].kind != Kind::Sprite) continue;
            SpriteCmd c = sprites_[items_[i].index];
            f(c);
            sprite(c);
        }
        std::rotate(items_.begin() + static_cast<std::ptrdiff_t>(from), items_.begin() + static_cast<std::ptrdiff_t>(end),
                    items_.end());
    }

    const std::vector<Item>& items() const { return items_; }
    const SpriteCmd& spriteAt(std::uint32_t i) const { return sprites_[i]; }
    const TextCmd& textAt(std::uint32_t i) const { return texts_[i]; }
    const RectCmd& rectAt(std::uint32_t i) const { return rects_[i]; }
    std::string_view chars(const TextCmd& t) const { return std::string_view(chars_).substr(t.offset, t.length); }
    std::size_t textCount() const { return texts_.size(); }

    Colour background{255, 255, 255};
    Vec2 view;  // top-left of the view in room units

    // The same picture: a backend need not draw a frame equal to the last.
    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    std::vector<Item> items_;
    std::vector<SpriteCmd> sprites_;
    std::vector<TextCmd> texts_;
    std::vector<RectCmd> rects_;
    std::string chars_;
};

}  // namespace tr
