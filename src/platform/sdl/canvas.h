// Turns a frame's DrawList into pixels on an SDL renderer: the game's window
// (accelerated) or an offscreen surface (the simulator's screenshots). SVG
// sprites and the font's glyphs are rasterised at the size they are shown, so
// the art stays crisp at any window size, and cached until the size changes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/damage.h"
#include "platform/draw_list.h"
#include "platform/sdl/pixels.h"

namespace tr {

class Canvas {
public:
    Canvas(SDL_Renderer* renderer, const AssetTables& assets);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The output in pixels; the view is letterboxed into it at a fractional scale.
    void setOutputSize(int width, int height);
    // On a software renderer, the surface it draws on: pictures copied at
    // the size they were rasterised for and plain boxes are then drawn
    // straight into it; null leaves all the drawing to the renderer.
    void drawInto(SDL_Surface* target);
    // Rasterises what the list needs now, so the first frame of a room does
    // not stall on it later.
    void preload(SpriteId s);
    // Pictures rasterised away from the frame (on another thread): what a
    // sprite still needs at the current size, and taking in a finished one
    // (the surface is freed; a picture made meanwhile, or at another size,
    // wins).
    struct Raster {
        SpriteId sprite = kNoSprite;
        int frame = 0;
        double scale = 0;
        std::filesystem::path file;
        int w = 0, h = 0;
        SDL_Surface* surface = nullptr;
    };
    void missing(SpriteId s, std::vector<Raster>& out);
    // Lets go of every picture that is not in `keep` and has not been drawn
    // for a while: a room left behind gives its memory back.
    void release(const std::vector<SpriteId>& keep);
    void adopt(Raster& r);
    // The pixel order of every picture: that of the windows and surfaces
    // drawn on (32-bit, red in the third byte).
    static constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;
    // The rasterising itself, safe on any thread.
    static SDL_Surface* rasterise(const std::filesystem::path& file, int w, int h, std::string* problem);
    void render(const DrawList& list, const DrawList* overlay = nullptr);
    // Redrawing only what changed. What one item of a list can touch, in
    // output pixels, and whether it must be drawn whole (the renderer's
    // stretched or turned pictures and texts' triangles sample from where
    // their clipping starts, so drawn in part they would not give a full
    // redraw's pixels; drawn straight, every form is copied and may be).
    struct ItemBox {
        PixelRect box;
        bool whole = false;
    };
    void bounds(const DrawList& list, std::vector<ItemBox>& out);
    // What differs between the frame on the target and the next one, item by
    // item; false when the whole view must be drawn (another view or
    // background).
    bool damage(const DrawList& shown, const std::vector<ItemBox>& shownBoxes, const DrawList& next,
                const std::vector<ItemBox>& nextBoxes, Damage& out) const;
    // Draws the damaged rectangles alone, each over the room's colour (or the
    // saved picture of the list's still start), with every item that meets
    // it, in order: the pixels of a full redraw. `still` items at the start
    // are the same as the frame before's, and were the time before too: worth
    // saving if no saved picture fits.
    void renderDamage(const DrawList& list, const std::vector<ItemBox>& boxes, const Damage& damage,
                      std::size_t still = 0);

    // The software path's redraw of a frame, given the frame on the target:
    // only the damaged rectangles; or, when most of the view changed but only
    // above a still part that the frame before had too (a veil fading over a
    // room that stands still), a saved picture of that part and what lies
    // above it; or everything. The damage is left as drawn, or empty when the
    // whole view was.
    enum class Redrawn { Damage, Above, All };
    Redrawn redrawChanges(const DrawList& shown, const std::vector<ItemBox>& shownBoxes, const DrawList& next,
                          const std::vector<ItemBox>& nextBoxes, Damage& damage);

    // Drops the rendered texts, the fonts and the pictures' prepared forms,
    // made again when next drawn: for a system short of memory, and for tests
    // that compare the heap over time.
    void forgetTexts();

    double scale() const { return scale_; }
    SDL_Rect viewport() const { return viewport_; }
    // Window pixel to view units; false when the point lies on a letterbox bar.
    bool toView(double px, double py, double& vx, double& vy) const;

    // Where a prepared picture lands, relative to a point of the output
    // rounded to a whole pixel, and how its pixels sample the source.
    struct Shape {
        int dx = 0, dy = 0, w = 0, h = 0;
        pixels::Affine map;
    };
    // A picture prepared in the form it is shown in: stretched, turned,
    // mirrored, darkened or painted, so that drawing it is a plain copy.
    struct Prepared {
        SDL_Surface* surf = nullptr;
        Shape shape;
        bool opaque = false;
        std::uint64_t used = 0;
        int asked = 0;  // times drawn
    };
    // Font metrics in room units at scale 1.
    static constexpr int kFontSize = 28;

private:
    struct TextForm {
        double bl = 0, bt = 0, bw = 0, bh = 0, angle = 0;
        bool flipX = false, flipY = false;
        std::uint32_t tint[4] = {};
        Prepared p;
    };
    struct FormKey {
        SpriteId sprite = kNoSprite;
        int frame = 0;
        double xscale = 1, yscale = 1, angle = 0;
        int shade = 255;
        bool operator==(const FormKey&) const = default;
    };
    struct FormHash {
        std::size_t operator()(const FormKey& k) const;
    };
    // Rendered lines of text, white, kept while they are drawn; the colours
    // and gradient are applied per vertex when the renderer draws them, or
    // painted into a prepared form when they are drawn straight.
    struct LineTex {
        SDL_Texture* tex = nullptr;
        // On a software renderer the glyphs themselves, painted and sized
        // once per look into `forms` and then copied like any picture.
        SDL_Surface* glyphs = nullptr;
        int w = 0, h = 0;   // of the rendered picture, pixels
        int advance = 0;    // the renderer's own width of the line, pixels
        double width = 0;   // the layout's width of the line, room units at scale 1
        std::vector<TextForm> forms;
    };
    // A text as laid out at one wrapping width: its lines, top to bottom.
    struct TextBlock {
        std::vector<LineTex> lines;
        double width = 1;  // of the widest line, room units
        int px = kFontSize;
        std::uint64_t used = 0;
    };
    void drawList(const DrawList& list);
    void clearAll(const DrawList& list);
    void renderAbove(const DrawList& list, std::size_t still);
    // How many of the list's first items the saved picture shows (0: none,
    // or it is out of date); saving `still` of them, how many it saved.
    std::size_t backdropShows(const DrawList& list) const;
    std::size_t saveBackdrop(const DrawList& list, std::size_t still);
    void drawItem(const DrawList& list, const DrawList::Item& item);
    ItemBox boxOf(const DrawList& list, const DrawList::Item& item);
    void drawSprite(const SpriteCmd& c, Vec2 view);
    void drawText(const TextCmd& t, std::string_view text, Vec2 view);
    SDL_Texture* texture(SpriteId s, int frame);
    SDL_Surface* picture(SpriteId s, int frame);
    void makePixels(SpriteId s, int frame);
    // SDL queues its drawing: what it queued is drawn before anything is
    // drawn straight into the surface.
    void queued() { queued_ = true; }
    void beforeDirect();
    void setClip(const SDL_Rect& r);
    void fillBox(int x0, int y0, int x1, int y1, Colour c, Uint8 alpha);
    SDL_Texture* takeSurface(SpriteId id, int frame, SDL_Surface* surf);
    void rebuildFont();
    void closeFonts();
    TTF_Font* font(int px);
    int pixelSize(const TextStyle& s) const;
    TextBlock& block(std::string_view text, double wrapWidth, int px);
    void destroy(const TextBlock& b);
    void lineTexture(LineTex& lt, SDL_Surface* surf);
    void evictTexts();

    SDL_Renderer* r_;
    const AssetTables& assets_;
    bool software_ = false;  // SDL's own software renderer
    SDL_Surface* direct_ = nullptr;
    pixels::Target target_;
    pixels::Box clip_;
    bool queued_ = false;
    // The saved picture of a frame's still part: its first `backdropItems_`
    // items, as the list `backdropList_` drew them.
    SDL_Surface* backdrop_ = nullptr;
    DrawList backdropList_;
    std::size_t backdropItems_ = 0, lastStill_ = 0;
    double scale_ = 1;
    SDL_Rect viewport_{0, 0, 800, 1280};
    int outW_ = 800, outH_ = 1280;
    struct SpriteTex {
        std::vector<SDL_Texture*> frames;
        // The pixels themselves, kept on a software renderer for drawing
        // straight into its surface; its texture is made only when needed.
        std::vector<SDL_Surface*> pixels;
        std::vector<bool> opaque;  // per frame: no see-through pixel
        double scale = 0;
        std::uint64_t used = 0;    // the last frame that drew it
    };
    void freeFrames(SpriteTex& st);
    // Sprites in the forms they were last shown in, a few MiB at most: a
    // spinning or growing picture leaves a trail of forms behind it.
    static constexpr std::size_t kFormBytes = 8u << 20;
    std::unordered_map<FormKey, Prepared, FormHash> forms_;
    std::size_t formBytes_ = 0;
    double formScale_ = 0;
    void forgetForms();
    void evictForms();
    void drawPrepared(const Prepared& p, int x, int y, Uint8 alpha);
    void drawForm(Prepared& p, SDL_Surface* from, const std::uint32_t tint[4], int x, int y, Uint8 alpha,
                  std::size_t* bytes);
    // The cache entry of a sprite at the current output size.
    SpriteTex& entry(SpriteId id);
    std::vector<SpriteTex> sprites_;

    // One font a pixel size in use, closed when the output's scale changes.
    std::vector<std::pair<int, TTF_Font*>> fonts_;
    double fontScale_ = 0;
    std::unordered_map<std::string, TextBlock> blocks_;
    std::uint64_t frame_ = 0;
    std::vector<std::string_view> lines_;  // layout's scratch
    std::string line_;
    std::string key_;
};

}  // namespace tr
