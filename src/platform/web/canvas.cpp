/*
 * Draws a frame's DrawList, and an overlay over it, on the page's canvas through small JavaScript
 * calls to TR. render() lists the frame's items with their boxes in canvas pixels and lets
 * damage() compare them with the frame before; then either renderWhole() or renderDamage() sends
 * the items to drawItem(). The scale and viewport from setOutputSize() enter each position and
 * size, so that call comes before the first render. Laid-out texts are kept in blocks_ between
 * frames, and render() keeps a copy of what it drew for the next comparison.
 */
#include "platform/web/canvas.h"

#include "platform/draw_compare.h"
#include "platform/text_metrics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace tr {
namespace {

// EM_JS bodies lose their line breaks: one statement each, ended with ';'.
EM_JS(void, js_load_sprite, (int id, int frame, const char* path), { TR.loadSprite(id, frame, UTF8ToString(path)); });
EM_JS(void, js_load_font, (const char* path), { TR.loadFont(UTF8ToString(path)); });
EM_JS(int, js_loading, (), { return TR.pending; });
EM_JS(int, js_loaded, (int id), { return TR.loaded(id) ? 1 : 0; });
EM_JS(void, js_urgent, (int id), { TR.urgent(id); });
EM_JS(void, js_pump_sprites, (double ms), { TR.pumpSprites(ms); });
EM_JS(void, js_begin, (int r, int g, int b, double vx, double vy, double vw, double vh),
      { TR.begin(r, g, b, vx, vy, vw, vh); });
EM_JS(void, js_end, (), { TR.end(); });
EM_JS(void, js_clip_begin, (int x, int y, int w, int h, int r, int g, int b), { TR.clipBegin(x, y, w, h, r, g, b); });
// Reading the flag also clears it, so one clearing of the canvas is reported to one caller; a
// second reader would take it away from render().
EM_JS(int, js_take_cleared, (), {
    var c = TR.cleared;
    TR.cleared = false;
    return c ? 1 : 0;
});
EM_JS(void, js_rect, (double x, double y, double w, double h, int r, int g, int b, double a),
      { TR.rect(x, y, w, h, r, g, b, a); });
// Returns 0 when the picture was not drawn, which drawSprite() turns into missing_.
EM_JS(int, js_sprite,
      (int id, int frame, int rw, int rh, double sx, double sy, double w, double h, double ox, double oy,
       double angle, int flipX, int flipY, double alpha, double shade),
      { return TR.sprite(id, frame, rw, rh, sx, sy, w, h, ox, oy, angle, flipX, flipY, alpha, shade) ? 1 : 0; });
EM_JS(int, js_copy, (int id, int frame, int rw, int rh, int x, int y, int flipX, int flipY, double alpha, double shade),
      { return TR.copy(id, frame, rw, rh, x, y, flipX, flipY, alpha, shade) ? 1 : 0; });
EM_JS(void, js_raster, (int id, int frame, int rw, int rh), { TR.raster(id, frame, rw, rh); });
EM_JS(void, js_set_font_px, (int px), { TR.setFontPx(px); });
EM_JS(double, js_measure, (const char* text, int len), { return TR.measure(UTF8ToString(text, len)); });
// HEAP32 is indexed in ints, so the byte address is shifted right by 2; the 12 entries are red,
// green and blue for four colours. subarray() is a view of the module's memory, not a copy, and
// drawText() keeps the array on its stack, so the page may read it during this call but not hold
// on to it.
EM_JS(void, js_text_line,
      (const char* text, int len, double x, double y, double lineTop, double ascent, double xs, double ys,
       double angle,
       double alpha, double bw, double bh, const int* colours),
      {
          TR.textLine(UTF8ToString(text, len), x, y, lineTop, ascent, xs, ys, angle, alpha, bw, bh,
                      HEAP32.subarray(colours >> 2, (colours >> 2) + 12));
      });

}  // namespace

WebCanvas::WebCanvas(const AssetTables& assets) : assets_(assets) {}

void WebCanvas::load() {
    for (std::size_t s = 0; s < assets_.spriteCount(); ++s) {
        const SpriteInfo& info = assets_.spriteInfo(static_cast<SpriteId>(s));
        // The path's string is a temporary that lives until the call returns; UTF8ToString has
        // made the page its own copy by then.
        for (std::size_t f = 0; f < info.frames.size(); ++f)
            js_load_sprite(static_cast<int>(s), static_cast<int>(f), info.frames[f].string().c_str());
    }
    js_load_font(assets_.fontFile().string().c_str());
}

bool WebCanvas::ready() const { return js_loading() == 0; }

// No sprite counts as loaded, so a caller waiting for its pictures does not wait for one that does
// not exist.
bool WebCanvas::loaded(SpriteId s) const { return s == kNoSprite || js_loaded(s) != 0; }

void WebCanvas::setOutputSize(int width, int height) {
    // The members start at 800 by 1280, so a first call with that very size would look unchanged;
    // fontPx_ still being 0 lets it through to set the font.
    if (width == outW_ && height == outH_ && fontPx_ != 0) return;
    outW_ = width;
    outH_ = height;
    // The smaller ratio wins, so the whole view fits and the rest becomes bars. A canvas of 1080
    // by 1920 gives min(1.35, 1.5) = 1.35, a view of 1080 by 1728 pixels, and a bar of 96 pixels
    // above and below.
    scale_ = std::min(width / 800.0, height / 1280.0);
    const double vw = std::round(800 * scale_), vh = std::round(1280 * scale_);
    viewport_ = {std::floor((width - vw) / 2), std::floor((height - vh) / 2), vw, vh};
    // Canvas text is drawn as outlines under the transform, sharp at any
    // scale: one size serves every text.
    fontPx_ = std::max(4, static_cast<int>(std::lround(text::kFontSize * scale_)));
    js_set_font_px(fontPx_);
    // The cached widths were measured at the old font size and divided by the old scale, so they
    // do not hold for the new one.
    blocks_.clear();
}

void WebCanvas::pump() { js_pump_sprites(4); }

// Moves the sprite up the decoding queue, then asks for each frame at the size it will be drawn
// from.
void WebCanvas::preload(SpriteId s) {
    if (s == kNoSprite) return;
    js_urgent(s);
    const SpriteInfo& info = assets_.spriteInfo(s);
    // This size must be worked out exactly as in drawSprite(): a raster that differs by one pixel
    // is not the one the drawing asks for, and the work done here is lost.
    const double want = scale_ * info.detail;
    const int rw = std::max(1, static_cast<int>(std::lround(info.width * want)));
    const int rh = std::max(1, static_cast<int>(std::lround(info.height * want)));
    for (std::size_t f = 0; f < info.frames.size(); ++f) js_raster(s, static_cast<int>(f), rw, rh);
}

// The right and bottom edges are outside, so neighbouring areas share no pixel. With the port at y
// = 96 and scale 1.35, pixel (540, 960) becomes (400, 640). On false, vx and vy are left as they
// were.
bool WebCanvas::toView(double px, double py, double& vx, double& vy) const {
    if (px < viewport_.x || py < viewport_.y || px >= viewport_.x + viewport_.w || py >= viewport_.y + viewport_.h)
        return false;
    vx = (px - viewport_.x) / scale_;
    vy = (py - viewport_.y) / scale_;
    return true;
}

// The lines and their widths are the core's, measured from the font itself,
// as the desktop lays texts out; each line is drawn to exactly that width.
const WebCanvas::Block& WebCanvas::block(std::string_view text, double wrapWidth) {
    // The key is the raw bytes of the wrap width followed by the text. The width takes a fixed
    // number of bytes, so two different pairs cannot run together into one key; the member string
    // keeps its memory from call to call.
    key_.assign(reinterpret_cast<const char*>(&wrapWidth), sizeof wrapWidth);
    key_.append(text);
    auto it = blocks_.find(key_);
    if (it == blocks_.end()) {
        Block b;
        text::layout(text, wrapWidth, lines_);
        // lines_ holds views that borrow their characters, while a block outlives this call, so
        // each line is copied into a string of its own.
        for (std::string_view l : lines_) {
            Line line{std::string(l), text::width(l), 0};
            if (!line.text.empty())
                line.drawn = js_measure(line.text.data(), static_cast<int>(line.text.size())) / scale_;
            b.width = std::max(b.width, line.width);
            b.lines.push_back(std::move(line));
        }
        it = blocks_.emplace(key_, std::move(b)).first;
    }
    // The stamp is what evictTexts() goes by. The reference returned stays good while other blocks
    // are added, since an unordered_map does not move its elements, but not past an eviction or a
    // resize.
    it->second.used = frame_;
    return it->second;
}

void WebCanvas::drawText(const TextCmd& t, std::string_view text, Vec2 view) {
    const Block& b = block(text, t.style.wrapWidth);
    // A negative line spacing stands for the font's own.
    const double lineSkip = t.style.lineSpacing >= 0 ? t.style.lineSpacing : text::lineSkip();
    // The last line counts with the font's full height whatever the spacing: three lines spaced 30
    // apart in a font of 40 make 2 * 30 + 40 = 100. boxOf() reckons the height the same way.
    const double blockH = std::max(1.0, lineSkip * static_cast<double>(b.lines.size() - 1) + text::lineSkip());
    int colours[12];
    for (int k = 0; k < 4; ++k) {
        const Colour& c = t.style.colours[static_cast<std::size_t>(k)];
        colours[k * 3] = c.r, colours[k * 3 + 1] = c.g, colours[k * 3 + 2] = c.b;
    }
    const double sx = viewport_.x + (t.x - view.x) * scale_, sy = viewport_.y + (t.y - view.y) * scale_;
    const double alpha = std::clamp(t.style.opacity, 0.0, 1.0);
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        const Line& l = b.lines[i];
        // Besides having nothing to show, such a line would divide by zero in the stretch below.
        if (l.text.empty() || l.drawn <= 0) continue;
        // The browser's width for a line may differ from the core's, so the line is stretched by
        // width / drawn. A line of 100 units drawn as 80 is stretched by 1.25. The block's width
        // is passed shrunk by the inverse: 200 units at scale 1.35 go as 216, which the stretch
        // brings back to 270 pixels, so the colours run across the block as laid out.
        js_text_line(l.text.data(), static_cast<int>(l.text.size()), sx, sy,
                     lineSkip * static_cast<double>(i) * scale_, text::ascent() * scale_,
                     t.style.xscale * l.width / l.drawn, t.style.yscale, t.style.angle, alpha,
                     b.width * scale_ * l.drawn / l.width, blockH * scale_, colours);
    }
}

void WebCanvas::drawSprite(const SpriteCmd& c, Vec2 view) {
    const SpriteInfo& info = assets_.spriteInfo(c.sprite);
    const double ax = std::fabs(c.xscale), ay = std::fabs(c.yscale);
    // Squashed to nothing, it is not a missing picture: missing_ stays as it is, and boxOf() gives
    // an empty box for the same case.
    if (ax == 0 || ay == 0) return;
    // The raster's size follows the output scale and the sprite's detail, not the command's own
    // scale, so a sprite that grows or shrinks in play keeps using one raster.
    const double want = scale_ * info.detail;
    const int rw = std::max(1, static_cast<int>(std::lround(info.width * want)));
    const int rh = std::max(1, static_cast<int>(std::lround(info.height * want)));
    const double w = info.width * ax * scale_, h = info.height * ay * scale_;
    const double ox = info.origin.x * ax * scale_, oy = info.origin.y * ay * scale_;
    const double sx = viewport_.x + (c.x - view.x) * scale_, sy = viewport_.y + (c.y - view.y) * scale_;
    const double alpha = std::clamp(c.opacity, 0.0, 1.0), shade = std::clamp(c.shade, 0.0, 1.0);
    bool drawn = false;
    // Only here do w and h equal the raster's size before rounding, with no turn to resample for.
    // A mirrored picture lies on the other side of its origin: with w = 100, ox = 30 and sx = 200
    // its left edge is at 170, mirrored at 130.
    if (c.angle == 0 && ax == info.detail && ay == info.detail) {
        // At the size it was rasterised for, a picture is copied pixel for
        // pixel onto whole pixels, as the desktop does: crisp, and far
        // cheaper than resampling it at a fraction of a pixel.
        const double left = sx - (c.xscale < 0 ? w - ox : ox), top = sy - (c.yscale < 0 ? h - oy : oy);
        drawn = js_copy(c.sprite, c.frame, rw, rh, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                        c.xscale < 0, c.yscale < 0, alpha, shade) != 0;
    } else {
        drawn = js_sprite(c.sprite, c.frame, rw, rh, sx, sy, w, h, ox, oy, c.angle, c.xscale < 0, c.yscale < 0, alpha,
                          shade) != 0;
    }
    if (!drawn) missing_ = true;
}

// Positions are worked out here and in boxOf() separately. The two must agree: a box smaller than
// what is drawn leaves old pixels behind when only the damage is redrawn.
void WebCanvas::drawItem(const DrawList& list, const DrawList::Item& item) {
    switch (item.kind) {
        case DrawList::Kind::Sprite: drawSprite(list.spriteAt(item.index), list.view); break;
        case DrawList::Kind::Text: {
            const TextCmd& t = list.textAt(item.index);
            drawText(t, list.chars(t), list.view);
            break;
        }
        case DrawList::Kind::Rect: {
            const RectCmd& rc = list.rectAt(item.index);
            js_rect(viewport_.x + (rc.box.left - list.view.x) * scale_, viewport_.y + (rc.box.top - list.view.y) * scale_,
                    (rc.box.right - rc.box.left) * scale_, (rc.box.bottom - rc.box.top) * scale_, rc.colour.r,
                    rc.colour.g, rc.colour.b, std::clamp(rc.opacity, 0.0, 1.0));
            break;
        }
    }
}

void WebCanvas::drawList(const DrawList& list) {
    for (const DrawList::Item& item : list.items()) drawItem(list, item);
}

namespace {

// A box given about its point (sx, sy), turned counter-clockwise by `angle`
// degrees about that point as the page's canvas turns it: the pixels it
// covers.
PixelRect placed(double sx, double sy, double angle, double l, double t, double r, double b) {
    // Without a turn the edges are used as they are, free of the rounding that sine and cosine
    // bring.
    if (angle == 0) return pixelsOf(sx + l, sy + t, sx + r, sy + b);
    // The sign is turned because y grows downward: at 90 degrees the point (10, 0) lands at (0,
    // -10), straight up on screen.
    const double a = -angle * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // The turned box is bounded by its four corners; the starting limits lie so far out that the
    // first corner replaces them all.
    for (const double x : {l, r})
        for (const double y : {t, b}) {
            const double px = sx + x * c - y * s, py = sy + x * s + y * c;
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
    return pixelsOf(x0, y0, x1, y1);
}

}  // namespace

// The canvas pixels an item may touch, or an empty box for one that draws nothing. Not const,
// since a text not met before is laid out and cached on the way.
PixelRect WebCanvas::boxOf(const DrawList& list, const DrawList::Item& item) {
    const Vec2 view = list.view;
    switch (item.kind) {
        case DrawList::Kind::Sprite: {
            const SpriteCmd& c = list.spriteAt(item.index);
            const SpriteInfo& info = assets_.spriteInfo(c.sprite);
            const double ax = std::fabs(c.xscale), ay = std::fabs(c.yscale);
            if (ax == 0 || ay == 0) return {};
            const double w = info.width * ax * scale_, h = info.height * ay * scale_;
            const double ox = info.origin.x * ax * scale_, oy = info.origin.y * ay * scale_;
            // Mirrored about its origin.
            const double l = c.xscale < 0 ? ox - w : -ox, t = c.yscale < 0 ? oy - h : -oy;
            return placed(viewport_.x + (c.x - view.x) * scale_, viewport_.y + (c.y - view.y) * scale_, c.angle, l, t,
                          l + w, t + h);
        }
        case DrawList::Kind::Text: {
            const TextCmd& tc = list.textAt(item.index);
            const Block& b = block(list.chars(tc), tc.style.wrapWidth);
            // Without lines, size() - 1 would wrap round to a huge unsigned number below.
            if (b.lines.empty()) return {};
            const double lineSkip = tc.style.lineSpacing >= 0 ? tc.style.lineSpacing : text::lineSkip();
            const double blockH = lineSkip * static_cast<double>(b.lines.size() - 1) + text::lineSkip();
            const double xs = tc.style.xscale, ys = tc.style.yscale;
            const double w = b.width * scale_ * xs, h = blockH * scale_ * ys;
            // A glyph may reach past its advance and its line (an accent, a
            // swash): half a letter's size around the block takes that in.
            const double m = 0.5 * fontPx_ * std::max({std::fabs(xs), std::fabs(ys), 1.0});
            // A negative scale makes w or h negative, so the box is taken from whichever side of
            // the point the text falls on: w = -120 with m = 20 spans -140 to 20.
            return placed(viewport_.x + (tc.x - view.x) * scale_, viewport_.y + (tc.y - view.y) * scale_,
                          tc.style.angle, std::min(0.0, w) - m, std::min(0.0, h) - m, std::max(0.0, w) + m,
                          std::max(0.0, h) + m);
        }
        case DrawList::Kind::Rect: {
            const RectCmd& rc = list.rectAt(item.index);
            return pixelsOf(viewport_.x + (rc.box.left - view.x) * scale_, viewport_.y + (rc.box.top - view.y) * scale_,
                            viewport_.x + (rc.box.right - view.x) * scale_,
                            viewport_.y + (rc.box.bottom - view.y) * scale_);
        }
    }
    return {};
}

void WebCanvas::evictTexts() {
    // Texts that changed (a counting score) leave their old blocks behind.
    if (blocks_.size() < 64) return;
    // Runs after this frame's stamps are set: a block used now has age 0, one from the frame
    // before age 1, and both stay. The age test drops the rest, even if that leaves far fewer than
    // 64.
    std::erase_if(blocks_, [this](auto& kv) { return frame_ - kv.second.used >= 2; });
}

// The overlay's items come last and so lie on top. Entries point at the lists they were made from,
// which must stay alive and unchanged while the entries are in use.
void WebCanvas::entries(const DrawList& list, const DrawList* overlay, std::vector<Entry>& out) {
    out.clear();
    for (const DrawList::Item& i : list.items()) out.push_back({&list, i});
    if (overlay)
        for (const DrawList::Item& i : overlay->items()) out.push_back({overlay, i});
}

// Compares the frame with the one shown and gathers the changed boxes in damage_. False means draw
// it all, and damage_ may then be incomplete. Another view or background touches the whole
// picture, so no items are compared.
bool WebCanvas::damage() {
    damage_.clear();
    if (!shownValid_ || !(shownList_.view == nextList_->view) || !(shownList_.background == nextList_->background))
        return false;
    // Item by item in drawing order: a picture that moved damages where it
    // was and where it is; one drawn over or under another changes the order
    // from there on, and every item after it counts as changed.
    const std::size_t n = std::min(shownItems_.size(), nextItems_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& a = shownItems_[i];
        const Entry& b = nextItems_[i];
        // The overlay has a view of its own.
        if (!(a.list->view == b.list->view) || !sameItem(*a.list, a.item, *b.list, b.item))
            damage_.add(shownBoxes_[i]), damage_.add(nextBoxes_[i]);
    }
    // Past the shorter list there is no partner to compare with: items that went uncover what lay
    // beneath them, and new ones need drawing.
    for (std::size_t i = n; i < shownItems_.size(); ++i) damage_.add(shownBoxes_[i]);
    for (std::size_t i = n; i < nextItems_.size(); ++i) damage_.add(nextBoxes_[i]);
    // When most of the view changed (the view scrolled, a fade), one whole
    // drawing is cheaper than clipping every picture to the damage.
    const PixelRect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
                       static_cast<int>(viewport_.h)};
    // Half the view is the limit: of 1080 by 1728 pixels, up to 933120 may be redrawn in parts. A
    // frame without changes has an area of 0, so it comes back true and renderDamage() draws
    // nothing.
    return damage_.areaWithin(vp) * 2 <= static_cast<long>(vp.w) * vp.h;
}

void WebCanvas::renderWhole(const DrawList& list, const DrawList* overlay) {
    js_begin(list.background.r, list.background.g, list.background.b, viewport_.x, viewport_.y, viewport_.w,
             viewport_.h);
    drawList(list);
    if (overlay) drawList(*overlay);
    js_end();
}

// Inside each changed rectangle the background is laid again and every item
// meeting it drawn again in order, clipped to it: the same pixels a whole
// drawing puts there.
void WebCanvas::renderDamage() {
    // The port's numbers were rounded to whole pixels in setOutputSize(), so the casts lose
    // nothing.
    const PixelRect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
                       static_cast<int>(viewport_.h)};
    const Colour bg = nextList_->background;
    for (const PixelRect& d : damage_.rects()) {
        const PixelRect r = d.clip(vp);
        // Damage wholly on the letterbox bars or off the canvas shows nothing in the view.
        if (r.empty()) continue;
        // Each rectangle starts again from the background, so a translucent item is not blended
        // over its own earlier pixels. An item that meets several rectangles is drawn once in
        // each.
        js_clip_begin(r.x, r.y, r.w, r.h, bg.r, bg.g, bg.b);
        for (std::size_t i = 0; i < nextItems_.size(); ++i)
            if (Damage::overlap(nextBoxes_[i], r)) drawItem(*nextItems_[i].list, nextItems_[i].item);
        js_end();
    }
}

void WebCanvas::render(const DrawList& list, const DrawList* overlay) {
    ++frame_;
    // drawSprite() sets it again for a picture that is not in yet. The canvas then counts as not
    // valid, and the next frame is drawn whole; compared item by item, the picture would seem
    // unchanged and stay left out.
    missing_ = false;
    // Resized or lost, the canvas holds nothing to draw over.
    if (js_take_cleared()) shownValid_ = false;
    // damage() and renderDamage() read nextList_, nextItems_ and nextBoxes_, so all three are
    // filled before either runs, with one box per item in the same order.
    nextList_ = &list;
    entries(list, overlay, nextItems_);
    // Finding the boxes also stamps every text of the frame as used, so a text that is not redrawn
    // because nothing changed near it keeps its block.
    nextBoxes_.clear();
    for (const Entry& e : nextItems_) nextBoxes_.push_back(boxOf(*e.list, e.item));
    if (damage()) renderDamage();
    else renderWhole(list, overlay);
    // Only after the drawing, when no reference to a block is held any more.
    evictTexts();
    // The caller may refill its lists for the next frame, so the comparison needs copies.
    // shownItems_ is rebuilt to point into them, and only now, since damage() needed the old ones.
    shownList_ = list;
    if (overlay) shownOverlay_ = *overlay;
    else shownOverlay_.clear();
    entries(shownList_, &shownOverlay_, shownItems_);
    // The copies hold the same items in the same order, so the boxes just found fit them; swapping
    // keeps both vectors' memory for the next frame.
    std::swap(shownBoxes_, nextBoxes_);
    // A picture still on its way is drawn once it is in.
    shownValid_ = !missing_;
    // The caller's list is not held beyond this call.
    nextList_ = nullptr;
}

}  // namespace tr
