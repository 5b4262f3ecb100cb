// Turns a frame's DrawList into a picture on the page's canvas (2D context),
// as the desktop's Canvas does on an SDL renderer: the view letterboxed into
// the canvas at a fractional scale, sprites rasterised from their SVGs at the
// size they are shown, texts in our font with their corner colours.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/draw_list.h"

namespace tr {

class WebCanvas {
public:
    explicit WebCanvas(const AssetTables& assets);

    // Starts decoding every sprite and the font; ready() once they are in.
    void load();
    bool ready() const;

    // The canvas' backing store in pixels, read from the page.
    void setOutputSize(int width, int height);
    // Rasterises a sprite's frames at the current scale now, so a room's
    // first frame does not stall on them.
    void preload(SpriteId s);
    void render(const DrawList& list, const DrawList* overlay = nullptr);

    double scale() const { return scale_; }
    struct Port {
        double x = 0, y = 0, w = 800, h = 1280;
    };
    Port viewport() const { return viewport_; }
    // Canvas pixel to view units; false on a letterbox bar.
    bool toView(double px, double py, double& vx, double& vy) const;

    static constexpr int kFontSize = 28;  // as on the desktop

private:
    struct Block {
        std::vector<std::string> lines;
        double width = 1;  // of the widest line, room units
        std::uint64_t used = 0;
    };
    void drawList(const DrawList& list);
    void drawSprite(const SpriteCmd& c, Vec2 view);
    void drawText(const TextCmd& t, std::string_view text, Vec2 view);
    const Block& block(std::string_view text, double wrapWidth);
    double measure(const std::string& text) const;
    void evictTexts();

    const AssetTables& assets_;
    double scale_ = 1;
    Port viewport_;
    int outW_ = 800, outH_ = 1280;
    int fontPx_ = 0;
    double lineSkip_ = 0, fontHeight_ = 0;  // room units
    std::unordered_map<std::string, Block> blocks_;
    std::string key_;
    std::uint64_t frame_ = 0;
};

}  // namespace tr
