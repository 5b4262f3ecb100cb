// Turns a frame's DrawList into a picture on the page's canvas (2D context),
// as the desktop's Canvas does on an SDL renderer: the view letterboxed into
// the canvas at a fractional scale, sprites rasterised from their SVGs at the
// size they are shown, texts in our font with their corner colours. A frame
// that changed little from the one on the canvas redraws only the rectangles
// that changed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/damage.h"
#include "platform/draw_list.h"

namespace tr {

class WebCanvas {
public:
    explicit WebCanvas(const AssetTables& assets);

    // Starts decoding every sprite and the font; ready() once the font is
    // in, loaded() once a sprite's frames are.
    void load();
    bool ready() const;
    bool loaded(SpriteId s) const;
    // Starts decoding a few more of the pictures; called once a frame.
    void pump();

    // The canvas' backing store in pixels, read from the page.
    void setOutputSize(int width, int height);
    // Rasterises a sprite's frames at the current scale now, so a room's
    // first frame does not stall on them (or, still being decoded, puts
    // them first in line).
    void preload(SpriteId s);
    void render(const DrawList& list, const DrawList* overlay = nullptr);
    // The next frame is drawn whole, whatever the canvas shows.
    void invalidate() { shownValid_ = false; }
    // A picture of the last frame was still being decoded, so it was left
    // out: the frame is worth drawing again, even unchanged.
    bool missing() const { return missing_; }

    double scale() const { return scale_; }
    struct Port {
        double x = 0, y = 0, w = 800, h = 1280;
    };
    Port viewport() const { return viewport_; }
    // Canvas pixel to view units; false on a letterbox bar.
    bool toView(double px, double py, double& vx, double& vy) const;


private:
    struct Line {
        std::string text;
        double width = 0;  // room units, as the core measures it
        double drawn = 0;  // room units, as the browser's font draws it
    };
    struct Block {
        std::vector<Line> lines;
        double width = 1;  // of the widest line, room units
        std::uint64_t used = 0;
    };
    // An item of the frame: its list's, then the overlay's.
    struct Entry {
        const DrawList* list;
        DrawList::Item item;
    };
    static void entries(const DrawList& list, const DrawList* overlay, std::vector<Entry>& out);
    void drawList(const DrawList& list);
    void drawItem(const DrawList& list, const DrawList::Item& item);
    PixelRect boxOf(const DrawList& list, const DrawList::Item& item);
    // Whether the frame may be drawn over the last one, and if so what changed.
    bool damage();
    void renderWhole(const DrawList& list, const DrawList* overlay);
    void renderDamage();
    void drawSprite(const SpriteCmd& c, Vec2 view);
    void drawText(const TextCmd& t, std::string_view text, Vec2 view);
    const Block& block(std::string_view text, double wrapWidth);
    void evictTexts();

    const AssetTables& assets_;
    double scale_ = 1;
    Port viewport_;
    int outW_ = 800, outH_ = 1280;
    int fontPx_ = 0;
    std::vector<std::string_view> lines_;  // layout's scratch
    std::unordered_map<std::string, Block> blocks_;
    std::string key_;
    std::uint64_t frame_ = 0;
    // A picture of the last frame was still being decoded.
    bool missing_ = false;

    // What the canvas shows, and the frame being drawn, item by item with
    // their boxes in canvas pixels.
    DrawList shownList_, shownOverlay_;
    bool shownValid_ = false;
    std::vector<Entry> shownItems_, nextItems_;
    std::vector<PixelRect> shownBoxes_, nextBoxes_;
    const DrawList* nextList_ = nullptr;
    Damage damage_;
};

}  // namespace tr
