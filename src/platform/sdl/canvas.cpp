// Drawing a DrawList with SDL, top to bottom:
//
//   Output ....... the letterboxed view in the output's pixels
//   Sprites ...... SVGs rasterised at the size shown, cached per scale
//   Text ......... fonts per pixel size, laid-out blocks cached, gradients per
//                  vertex
//   Items ........ one sprite, text or box; a whole list
//   Damage ....... each item's box in pixels, what changed between two frames,
//                  drawing only the damaged rectangles
//   Frame ........ the full redraw: clear, bars, the list and the overlay
#include "platform/sdl/canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw_compare.h"
#include "platform/fatal.h"
#include "platform/text_metrics.h"

namespace tr {
namespace {

// A picture without a single see-through pixel (a room's background) is drawn
// without blending, which spares a software renderer reading back every pixel
// beneath it.
bool isOpaque(SDL_Surface* surf) {
    if (!surf->format->Amask) return true;
    if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surf->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(surf->pixels) + static_cast<std::ptrdiff_t>(y) * surf->pitch;
        for (int x = 0; x < surf->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * surf->format->BytesPerPixel,
                        surf->format->BytesPerPixel);
            if ((pixel & surf->format->Amask) != surf->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    return opaque;
}

constexpr double kPi = 3.14159265358979323846;

// A picture of sw by sh pixels filling a box of w by h output pixels, its
// corner on a whole pixel: the form copies the same pixels wherever it lands.
Canvas::Shape boxShape(double w, double h, bool flipX, bool flipY, int sw, int sh) {
    Canvas::Shape s;
    s.w = std::max(1, static_cast<int>(std::lround(w)));
    s.h = std::max(1, static_cast<int>(std::lround(h)));
    const double kx = static_cast<double>(sw) / s.w, ky = static_cast<double>(sh) / s.h;
    s.map.xx = flipX ? -kx : kx;
    s.map.x0 = flipX ? sw : 0;
    s.map.yy = flipY ? -ky : ky;
    s.map.y0 = flipY ? sh : 0;
    return s;
}

// The same picture in a box (bl, bt, bw, bh) about a point, turned about it
// counter-clockwise by `angle` degrees; the form lies around that point
// rounded to a whole pixel, so it too is the same wherever it lands.
Canvas::Shape turnedShape(double bl, double bt, double bw, double bh, double angle, bool flipX, bool flipY, int sw,
                          int sh) {
    const double rad = angle * kPi / 180.0, ca = std::cos(rad), sa = std::sin(rad);
    const double corners[4][2] = {{bl, bt}, {bl + bw, bt}, {bl + bw, bt + bh}, {bl, bt + bh}};
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const auto& c : corners) {
        const double rx = c[0] * ca + c[1] * sa, ry = -c[0] * sa + c[1] * ca;
        x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
    }
    Canvas::Shape s;
    s.dx = static_cast<int>(std::floor(x0));
    s.dy = static_cast<int>(std::floor(y0));
    s.w = std::max(1, static_cast<int>(std::ceil(x1)) - s.dx);
    s.h = std::max(1, static_cast<int>(std::ceil(y1)) - s.dy);
    // Each pixel turned back into the box, and from there into the source.
    const double kx = bw != 0 ? sw / bw : 0, ky = bh != 0 ? sh / bh : 0;
    s.map.xx = kx * ca;
    s.map.xy = -kx * sa;
    s.map.x0 = kx * (ca * s.dx - sa * s.dy - bl);
    s.map.yx = ky * sa;
    s.map.yy = ky * ca;
    s.map.y0 = ky * (sa * s.dx + ca * s.dy - bt);
    if (flipX) s.map.xx = -s.map.xx, s.map.xy = -s.map.xy, s.map.x0 = sw - s.map.x0;
    if (flipY) s.map.yx = -s.map.yx, s.map.yy = -s.map.yy, s.map.y0 = sh - s.map.y0;
    return s;
}

Canvas::Prepared prepare(SDL_Surface* from, const Canvas::Shape& shape, const std::uint32_t tint[4]) {
    Canvas::Prepared p;
    p.shape = shape;
    p.surf = SDL_CreateRGBSurfaceWithFormat(0, shape.w, shape.h, 32, Canvas::kPictureFormat);
    if (!p.surf) return p;
    const pixels::Picture src{static_cast<const std::uint32_t*>(from->pixels), from->pitch / 4, from->w, from->h, false};
    pixels::resample(src, static_cast<std::uint32_t*>(p.surf->pixels), shape.w, shape.h, shape.map, tint);
    p.opaque = isOpaque(p.surf);
    return p;
}

}  // namespace

std::size_t Canvas::FormHash::operator()(const FormKey& k) const {
    std::size_t h = std::hash<int>()(static_cast<int>(k.sprite)) * 31 + std::hash<int>()(k.frame);
    for (double d : {k.xscale, k.yscale, k.angle}) h = h * 1000003u ^ std::hash<double>()(d);
    return h * 31 + std::hash<int>()(k.shade);
}

void Canvas::drawForm(Prepared& p, SDL_Surface* from, const std::uint32_t tint[4], int x, int y, Uint8 alpha,
                      std::size_t* bytes) {
    // A form shown once (a picture whose size is animated) is drawn straight
    // from the picture; shown again, it is kept. Either way the pixels are
    // the same.
    if (!p.surf && p.asked++ == 0) {
        beforeDirect();
        const pixels::Picture src{static_cast<const std::uint32_t*>(from->pixels), from->pitch / 4, from->w, from->h,
                                  false};
        pixels::drawResampled(target_, clip_, src, x, y, p.shape.w, p.shape.h, p.shape.map, tint, alpha);
        return;
    }
    if (!p.surf) {
        const std::uint64_t used = p.used;
        const int asked = p.asked;
        p = prepare(from, p.shape, tint);
        p.used = used, p.asked = asked;
        *bytes += static_cast<std::size_t>(p.shape.w) * static_cast<std::size_t>(p.shape.h) * 4;
    }
    drawPrepared(p, x, y, alpha);
}

void Canvas::drawPrepared(const Prepared& p, int x, int y, Uint8 alpha) {
    if (!p.surf) return;
    beforeDirect();
    const pixels::Picture pic{static_cast<const std::uint32_t*>(p.surf->pixels), p.surf->pitch / 4, p.surf->w, p.surf->h,
                              p.opaque};
    pixels::drawPicture(target_, clip_, pic, x, y, false, false, alpha);
}

void Canvas::forgetForms() {
    for (auto& [key, p] : forms_)
        if (p.surf) SDL_FreeSurface(p.surf);
    forms_.clear();
    formBytes_ = 0;
}

void Canvas::evictForms() {
    // Forms seen once keep no pixels, only their count; a few thousand at most.
    if (forms_.size() > 4096)
        std::erase_if(forms_, [this](const auto& kv) { return !kv.second.surf && kv.second.used != frame_; });
    if (formBytes_ <= kFormBytes) return;
    // The longest unused go first, down to three quarters of the budget; what
    // this frame drew stays. Rare, so a plain search each time, which needs
    // no memory of its own.
    while (formBytes_ > kFormBytes / 4 * 3) {
        auto oldest = forms_.end();
        for (auto it = forms_.begin(); it != forms_.end(); ++it) {
            const Prepared& p = it->second;
            if (p.surf && p.used != frame_ && (oldest == forms_.end() || p.used < oldest->second.used)) oldest = it;
        }
        if (oldest == forms_.end()) break;
        const Shape& shape = oldest->second.shape;
        formBytes_ -= static_cast<std::size_t>(shape.w) * static_cast<std::size_t>(shape.h) * 4;
        SDL_FreeSurface(oldest->second.surf);
        forms_.erase(oldest);
    }
}

Canvas::Canvas(SDL_Renderer* renderer, const AssetTables& assets) : r_(renderer), assets_(assets) {
    sprites_.resize(assets.spriteCount());
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

Canvas::~Canvas() {
    if (backdrop_) SDL_FreeSurface(backdrop_);
    forgetForms();
    for (auto& s : sprites_) freeFrames(s);
    forgetTexts();
    closeFonts();
}

void Canvas::freeFrames(SpriteTex& st) {
    for (SDL_Texture*& t : st.frames)
        if (t) SDL_DestroyTexture(t), t = nullptr;
    for (SDL_Surface*& p : st.pixels)
        if (p) SDL_FreeSurface(p), p = nullptr;
}

void Canvas::drawInto(SDL_Surface* target) {
    // Only a surface of the pictures' own pixel order, which nothing has to lock.
    if (!software_ || (target && (target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target) ||
                                  target->format->Rmask != 0x00FF0000 || target->format->Bmask != 0x000000FF)))
        target = nullptr;
    direct_ = target;
    target_ = target ? pixels::Target{static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h}
                     : pixels::Target{};
}

void Canvas::beforeDirect() {
    if (queued_) SDL_RenderFlush(r_), queued_ = false;
}

void Canvas::setClip(const SDL_Rect& r) {
    SDL_RenderSetClipRect(r_, &r);
    clip_ = {r.x, r.y, r.x + r.w, r.y + r.h};
}

void Canvas::fillBox(int x0, int y0, int x1, int y1, Colour c, Uint8 alpha) {
    if (direct_) {
        beforeDirect();
        pixels::fill(target_, clip_, {x0, y0, x1, y1}, (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b, alpha);
        return;
    }
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, alpha);
    SDL_SetRenderDrawBlendMode(r_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(r_, &rect);
    queued();
}

void Canvas::setOutputSize(int width, int height) {
    outW_ = width;
    outH_ = height;
    scale_ = std::min(width / 800.0, height / 1280.0);
    if (formScale_ != scale_) forgetForms(), formScale_ = scale_;
    const int vw = static_cast<int>(std::lround(800 * scale_));
    const int vh = static_cast<int>(std::lround(1280 * scale_));
    viewport_ = {(width - vw) / 2, (height - vh) / 2, vw, vh};
}

bool Canvas::toView(double px, double py, double& vx, double& vy) const {
    if (px < viewport_.x || py < viewport_.y || px >= viewport_.x + viewport_.w || py >= viewport_.y + viewport_.h)
        return false;
    vx = (px - viewport_.x) / scale_;
    vy = (py - viewport_.y) / scale_;
    return true;
}

Canvas::SpriteTex& Canvas::entry(SpriteId id) {
    SpriteTex& st = sprites_[static_cast<std::size_t>(id)];
    const SpriteInfo& info = assets_.spriteInfo(id);
    const double want = scale_ * info.detail;
    if (st.scale != want) {
        freeFrames(st);
        st.frames.assign(info.frames.size(), nullptr);
        st.pixels.assign(info.frames.size(), nullptr);
        st.opaque.assign(info.frames.size(), false);
        st.scale = want;
    }
    return st;
}

SDL_Surface* Canvas::rasterise(const std::filesystem::path& file, int w, int h, std::string* problem) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        *problem = file.generic_string() + ": cannot open the sprite";
        return nullptr;
    }
    SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!surf) {
        *problem = file.generic_string() + ": not a drawable SVG (" + IMG_GetError() + ")";
        return nullptr;
    }
    // In the window's own byte order: blending a picture whose red and blue
    // lie the other way round costs a software renderer a swap per pixel on
    // every frame, and takes it off its fast path.
    if (surf->format->format != kPictureFormat) {
        SDL_Surface* same = SDL_ConvertSurfaceFormat(surf, kPictureFormat, 0);
        SDL_FreeSurface(surf);
        surf = same;
        if (!surf) *problem = file.generic_string() + ": cannot convert the picture (" + SDL_GetError() + ")";
    }
    return surf;
}

SDL_Texture* Canvas::takeSurface(SpriteId id, int frame, SDL_Surface* surf) {
    SpriteTex& st = sprites_[static_cast<std::size_t>(id)];
    const bool opaque = isOpaque(surf);
    const auto f = static_cast<std::size_t>(frame);
    if (software_) {
        st.opaque[f] = opaque;
        st.pixels[f] = surf;
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, surf);
    SDL_FreeSurface(surf);
    if (!tex)
        fatal(assets_.spriteInfo(id).frames[static_cast<std::size_t>(frame)].generic_string() +
              ": cannot make a texture (" + SDL_GetError() + ")");
    st.opaque[static_cast<std::size_t>(frame)] = opaque;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    st.frames[static_cast<std::size_t>(frame)] = tex;
    return tex;
}

SDL_Texture* Canvas::texture(SpriteId id, int frame) {
    SpriteTex& st = entry(id);
    st.used = frame_;
    const auto f = static_cast<std::size_t>(frame);
    if (SDL_Texture* tex = st.frames[f]) return tex;
    if (software_) {
        // Made from the pixels kept, which stay for drawing straight.
        SDL_Surface* p = picture(id, frame);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, p);
        if (!tex)
            fatal(assets_.spriteInfo(id).frames[f].generic_string() + ": cannot make a texture (" + SDL_GetError() + ")");
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return st.frames[f] = tex;
    }
    makePixels(id, frame);
    return st.frames[f];
}

SDL_Surface* Canvas::picture(SpriteId id, int frame) {
    SpriteTex& st = entry(id);
    st.used = frame_;
    const auto f = static_cast<std::size_t>(frame);
    if (!st.pixels[f]) makePixels(id, frame);
    return st.pixels[f];
}

void Canvas::makePixels(SpriteId id, int frame) {
    SpriteTex& st = entry(id);
    const SpriteInfo& info = assets_.spriteInfo(id);
    const auto& file = info.frames[static_cast<std::size_t>(frame)];
    const int w = std::max(1, static_cast<int>(std::lround(info.width * st.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(info.height * st.scale)));
    std::string problem;
    SDL_Surface* surf = rasterise(file, w, h, &problem);
    if (!surf) fatal(problem);
    takeSurface(id, frame, surf);
}

void Canvas::missing(SpriteId s, std::vector<Raster>& out) {
    if (s == kNoSprite) return;
    SpriteTex& st = entry(s);
    const SpriteInfo& info = assets_.spriteInfo(s);
    // A sprite that several rooms ahead show is asked for once per room: it
    // is rasterised once.
    auto asked = [&](std::size_t f) {
        return std::any_of(out.begin(), out.end(),
                           [&](const Raster& r) { return r.sprite == s && r.frame == static_cast<int>(f); });
    };
    for (std::size_t f = 0; f < info.frames.size(); ++f)
        if (!st.frames[f] && !st.pixels[f] && !asked(f))
            out.push_back({s, static_cast<int>(f), st.scale, info.frames[f],
                           std::max(1, static_cast<int>(std::lround(info.width * st.scale))),
                           std::max(1, static_cast<int>(std::lround(info.height * st.scale))), nullptr});
}

void Canvas::release(const std::vector<SpriteId>& keep) {
    for (std::size_t id = 0; id < sprites_.size(); ++id) {
        SpriteTex& st = sprites_[id];
        if (frame_ - st.used < 120) continue;
        if (std::find(keep.begin(), keep.end(), static_cast<SpriteId>(id)) != keep.end()) continue;
        freeFrames(st);
    }
    std::erase_if(forms_, [this](auto& kv) {
        if (frame_ - kv.second.used < 120) return false;
        if (kv.second.surf) {
            formBytes_ -= static_cast<std::size_t>(kv.second.shape.w) * static_cast<std::size_t>(kv.second.shape.h) * 4;
            SDL_FreeSurface(kv.second.surf);
        }
        return true;
    });
}

void Canvas::adopt(Raster& r) {
    SpriteTex& st = entry(r.sprite);
    const auto f = static_cast<std::size_t>(r.frame);
    if (r.surface && st.scale == r.scale && !st.frames[f] && !st.pixels[f])
        takeSurface(r.sprite, r.frame, r.surface);
    else if (r.surface)
        SDL_FreeSurface(r.surface);
    r.surface = nullptr;
}

void Canvas::preload(SpriteId s) {
    if (s == kNoSprite) return;
    for (std::size_t f = 0; f < assets_.spriteInfo(s).frames.size(); ++f)
        if (software_) picture(s, static_cast<int>(f));
        else texture(s, static_cast<int>(f));
}

void Canvas::rebuildFont() {
    if (fontScale_ == scale_) return;
    forgetTexts();
    fontScale_ = scale_;
}

void Canvas::closeFonts() {
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

TTF_Font* Canvas::font(int px) {
    for (auto& [size, f] : fonts_)
        if (size == px) return f;
    TTF_Font* f = TTF_OpenFont(assets_.fontFile().string().c_str(), px);
    if (!f) fatal(assets_.fontFile().generic_string() + ": not a usable font (" + TTF_GetError() + ")");
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace_back(px, f);
    return f;
}

int Canvas::pixelSize(const TextStyle& s) const {
    // Glyphs are made at the size they are shown, the text's own scale
    // included, so an enlarged text is as sharp as a plain one. Sizes come
    // from a short ladder, each drawn at most a little smaller than made, so a
    // text whose scale is animated does not make a font for every frame.
    static constexpr double kSteps[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.12, 1.25, 1.4, 1.6, 1.8, 2, 2.25, 2.5, 3, 3.5, 4, 5, 6, 8};
    const double want = std::max(std::fabs(s.xscale), std::fabs(s.yscale));
    double step = kSteps[std::size(kSteps) - 1];
    for (double k : kSteps)
        if (k >= want - 1e-6) {
            step = k;
            break;
        }
    return std::clamp(static_cast<int>(std::lround(kFontSize * scale_ * step)), 4, 720);
}

Canvas::TextBlock& Canvas::block(std::string_view text, double wrapWidth, int px) {
    // Keyed by the wrapping width's and the size's bytes and the text: a
    // lookup builds no new string once the key's buffer has grown to the
    // longest text.
    key_.assign(reinterpret_cast<const char*>(&wrapWidth), sizeof wrapWidth);
    key_.append(reinterpret_cast<const char*>(&px), sizeof px);
    key_.append(text);
    auto it = blocks_.find(key_);
    if (it == blocks_.end()) {
        TTF_Font* f = font(px);
        TextBlock b;
        b.px = px;
        text::layout(text, wrapWidth, lines_);
        for (std::string_view l : lines_) {
            LineTex lt;
            lt.width = text::width(l);
            line_.assign(l);
            int advance = 0, h = 0;
            if (!line_.empty() && TTF_SizeUTF8(f, line_.c_str(), &advance, &h) == 0 && advance > 0) {
                SDL_Surface* surf = TTF_RenderUTF8_Blended(f, line_.c_str(), SDL_Color{255, 255, 255, 255});
                if (surf && software_ && surf->format->format != kPictureFormat) {
                    SDL_Surface* same = SDL_ConvertSurfaceFormat(surf, kPictureFormat, 0);
                    SDL_FreeSurface(surf);
                    surf = same;
                }
                if (surf) {
                    lt.w = surf->w;
                    lt.h = surf->h;
                    lt.advance = advance;
                    // A software renderer's texture would be a second copy
                    // of the glyphs: made only if ever drawn through it.
                    if (software_) lt.glyphs = surf;
                    else lineTexture(lt, surf), SDL_FreeSurface(surf);
                }
            }
            b.width = std::max(b.width, lt.width);
            b.lines.push_back(lt);
        }
        it = blocks_.emplace(key_, std::move(b)).first;
    }
    it->second.used = frame_;
    return it->second;
}

void Canvas::lineTexture(LineTex& lt, SDL_Surface* surf) {
    lt.tex = SDL_CreateTextureFromSurface(r_, surf);
    if (lt.tex) {
        SDL_SetTextureBlendMode(lt.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(lt.tex, SDL_ScaleModeLinear);
    }
}

void Canvas::drawText(const TextCmd& t, std::string_view text, Vec2 view) {
    TextBlock& b = block(text, t.style.wrapWidth, pixelSize(t.style));
    const double lineSkip = t.style.lineSpacing >= 0 ? t.style.lineSpacing : text::lineSkip();
    const double blockH = std::max(1.0, lineSkip * static_cast<double>(b.lines.size() - 1) + text::lineSkip());
    const double blockW = b.width;
    // Room units per pixel of the rendered glyphs.
    const double unit = kFontSize / static_cast<double>(b.px);
    const auto& c = t.style.colours;
    const double a = std::clamp(t.style.opacity, 0.0, 1.0);
    const double rad = t.style.angle * 3.14159265358979323846 / 180.0, ca = std::cos(rad), sa = std::sin(rad);
    // Corner colours are spread over the whole block, so a gradient runs
    // across every line of a multi-line text.
    auto colourAt = [&](double u, double v) {
        auto mix = [&](int ch) {
            auto get = [&](const Colour& col) {
                return ch == 0 ? col.r : ch == 1 ? col.g : col.b;
            };
            const double top = get(c[0]) * (1 - u) + get(c[1]) * u;
            const double bottom = get(c[3]) * (1 - u) + get(c[2]) * u;
            return static_cast<Uint8>(std::lround(top * (1 - v) + bottom * v));
        };
        return SDL_Color{mix(0), mix(1), mix(2), static_cast<Uint8>(std::lround(a * 255))};
    };
    const double anchorX = viewport_.x + (t.x - view.x) * scale_, anchorY = viewport_.y + (t.y - view.y) * scale_;
    const auto alpha = static_cast<Uint8>(std::lround(a * 255));
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        LineTex& lt = b.lines[i];
        if (lt.w <= 0) continue;
        // The line is drawn to the width the layout measured, whatever the
        // renderer's rounding at this size made of it.
        const double fit = lt.width / (lt.advance * unit);
        const double lw = lt.w * unit * fit * t.style.xscale, lh = lt.h * unit * t.style.yscale;
        const double ox = 0, oy = lineSkip * static_cast<double>(i) * t.style.yscale;
        if (direct_ && lt.glyphs) {
            // Painted and sized once per look, then copied: per-pixel
            // triangles cost a software renderer several times more.
            TextForm want;
            const double lwp = lw * scale_, lhp = lh * scale_;
            want.bl = std::min(0.0, lwp), want.bt = oy * scale_ + std::min(0.0, lhp);
            want.bw = std::fabs(lwp), want.bh = std::fabs(lhp), want.angle = t.style.angle;
            want.flipX = lwp < 0, want.flipY = lhp < 0;
            const double corners[4][2] = {{ox, oy}, {ox + lw, oy}, {ox + lw, oy + lh}, {ox, oy + lh}};
            for (int k = 0; k < 4; ++k) {
                const SDL_Color col = colourAt(std::clamp(corners[k][0] / (blockW * t.style.xscale), 0.0, 1.0),
                                               std::clamp(corners[k][1] / (blockH * t.style.yscale), 0.0, 1.0));
                want.tint[k] = std::uint32_t{col.r} << 16 | std::uint32_t{col.g} << 8 | col.b;
            }
            auto same = [&](const TextForm& f) {
                return f.bl == want.bl && f.bt == want.bt && f.bw == want.bw && f.bh == want.bh && f.angle == want.angle &&
                       f.flipX == want.flipX && f.flipY == want.flipY && std::equal(f.tint, f.tint + 4, want.tint);
            };
            auto it = std::find_if(lt.forms.begin(), lt.forms.end(), same);
            if (it == lt.forms.end()) {
                // A few looks a line: a text whose size or colour is animated
                // replaces its oldest.
                if (lt.forms.size() >= 4) {
                    it = std::min_element(lt.forms.begin(), lt.forms.end(),
                                          [](const TextForm& x, const TextForm& y) { return x.p.used < y.p.used; });
                    if (it->p.surf) SDL_FreeSurface(it->p.surf);
                    lt.forms.erase(it);
                }
                want.p.shape = want.angle == 0 ? boxShape(want.bw, want.bh, want.flipX, want.flipY, lt.w, lt.h)
                                               : turnedShape(want.bl, want.bt, want.bw, want.bh, want.angle, want.flipX,
                                                             want.flipY, lt.w, lt.h);
                lt.forms.push_back(want);
                it = lt.forms.end() - 1;
            }
            it->p.used = frame_;
            const Shape& shape = it->p.shape;
            std::size_t bytes = 0;  // the text's own: they go with it
            if (want.angle == 0)
                drawForm(it->p, lt.glyphs, want.tint, static_cast<int>(std::lround(anchorX + want.bl)),
                         static_cast<int>(std::lround(anchorY + want.bt)), alpha, &bytes);
            else
                drawForm(it->p, lt.glyphs, want.tint, static_cast<int>(std::lround(anchorX)) + shape.dx,
                         static_cast<int>(std::lround(anchorY)) + shape.dy, alpha, &bytes);
            continue;
        }
        if (!lt.tex && lt.glyphs) lineTexture(lt, lt.glyphs);
        if (!lt.tex) continue;
        const double corners[4][2] = {{ox, oy}, {ox + lw, oy}, {ox + lw, oy + lh}, {ox, oy + lh}};
        const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            const double lx = corners[k][0], ly = corners[k][1];
            const double rx = lx * ca + ly * sa, ry = -lx * sa + ly * ca;
            const double sx = viewport_.x + (t.x + rx - view.x) * scale_;
            const double sy = viewport_.y + (t.y + ry - view.y) * scale_;
            v[k].position = {static_cast<float>(sx), static_cast<float>(sy)};
            v[k].color = colourAt(std::clamp(lx / (blockW * t.style.xscale), 0.0, 1.0),
                                  std::clamp(ly / (blockH * t.style.yscale), 0.0, 1.0));
            v[k].tex_coord = {tex[k][0], tex[k][1]};
        }
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, lt.tex, v, 4, idx, 6);
        queued();
    }
}

void Canvas::drawSprite(const SpriteCmd& c, Vec2 view) {
    const SpriteInfo& info = assets_.spriteInfo(c.sprite);
    const double ax = std::fabs(c.xscale), ay = std::fabs(c.yscale);
    if (ax == 0 || ay == 0) return;
    const double w = info.width * ax * scale_, h = info.height * ay * scale_;
    // Where the origin lands inside the destination box, mirrored with the sprite.
    const double ox = (c.xscale < 0 ? info.width - info.origin.x : info.origin.x) * ax * scale_;
    const double oy = (c.yscale < 0 ? info.height - info.origin.y : info.origin.y) * ay * scale_;
    const double sx = viewport_.x + (c.x - view.x) * scale_;
    const double sy = viewport_.y + (c.y - view.y) * scale_;
    const SDL_FRect dst{static_cast<float>(sx - ox), static_cast<float>(sy - oy), static_cast<float>(w),
                        static_cast<float>(h)};
    const int flip = (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(c.opacity, 0.0, 1.0) * 255));
    const auto f = static_cast<std::size_t>(c.frame);
    // A picture at the size it was rasterised for is copied pixel for pixel
    // onto whole pixels: crisp, cheap, and the same pixels however it is
    // clipped; mirrored, it is read the other way round.
    const bool copied = c.angle == 0 && ax == info.detail && ay == info.detail;
    const auto shade = static_cast<Uint8>(std::lround(std::clamp(c.shade, 0.0, 1.0) * 255));
    if (copied && direct_ && shade == 255) {
        SDL_Surface* p = picture(c.sprite, c.frame);
        beforeDirect();
        const pixels::Picture pic{static_cast<const std::uint32_t*>(p->pixels), p->pitch / 4, p->w, p->h,
                                  sprites_[static_cast<std::size_t>(c.sprite)].opaque[f]};
        pixels::drawPicture(target_, clip_, pic, static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                            (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0, alpha);
        return;
    }
    if (direct_) {
        // Stretched, turned or darkened: the form is made once and copied from
        // then on, where SDL's software renderer would stretch and turn into
        // a temporary surface on every call.
        // Turned a whole turn further is the same form.
        double angle = std::fmod(c.angle, 360.0);
        if (angle < 0) angle += 360;
        const FormKey key{c.sprite, c.frame, c.xscale, c.yscale, angle, shade};
        Prepared& p = forms_[key];
        p.used = frame_;
        const std::uint32_t grey = 0x010101u * shade, tint[4] = {grey, grey, grey, grey};
        SDL_Surface* from = p.surf ? nullptr : picture(c.sprite, c.frame);
        if (from && p.asked == 0)
            p.shape = angle == 0 ? boxShape(w, h, c.xscale < 0, c.yscale < 0, from->w, from->h)
                                 : turnedShape(-ox, -oy, w, h, angle, c.xscale < 0, c.yscale < 0, from->w, from->h);
        const int px = angle == 0 ? static_cast<int>(std::lround(sx - ox)) : static_cast<int>(std::lround(sx)) + p.shape.dx;
        const int py = angle == 0 ? static_cast<int>(std::lround(sy - oy)) : static_cast<int>(std::lround(sy)) + p.shape.dy;
        drawForm(p, from, tint, px, py, alpha, &formBytes_);
        evictForms();
        return;
    }
    SDL_Texture* tex = texture(c.sprite, c.frame);
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_SetTextureColorMod(tex, shade, shade, shade);
    const bool opaque = alpha == 255 && sprites_[static_cast<std::size_t>(c.sprite)].opaque[f];
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    queued();
    if (copied) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), tw, th};
        SDL_RenderCopyEx(r_, tex, nullptr, &at, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
    // Our angles turn counter-clockwise; SDL's turn clockwise.
    SDL_RenderCopyExF(r_, tex, nullptr, &dst, -c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Canvas::drawItem(const DrawList& list, const DrawList::Item& item) {
    switch (item.kind) {
        case DrawList::Kind::Sprite: drawSprite(list.spriteAt(item.index), list.view); break;
        case DrawList::Kind::Text: {
            const TextCmd& t = list.textAt(item.index);
            drawText(t, list.chars(t), list.view);
            break;
        }
        case DrawList::Kind::Rect: {
            const RectCmd& rc = list.rectAt(item.index);
            const SDL_FRect rect{static_cast<float>(viewport_.x + (rc.box.left - list.view.x) * scale_),
                                 static_cast<float>(viewport_.y + (rc.box.top - list.view.y) * scale_),
                                 static_cast<float>((rc.box.right - rc.box.left) * scale_),
                                 static_cast<float>((rc.box.bottom - rc.box.top) * scale_)};
            const auto alpha = static_cast<Uint8>(std::lround(std::clamp(rc.opacity, 0.0, 1.0) * 255));
            if (direct_) {
                // Whole pixels, each edge rounded to the nearest.
                fillBox(static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                        static_cast<int>(std::lround(rect.x + rect.w)), static_cast<int>(std::lround(rect.y + rect.h)),
                        rc.colour, alpha);
                break;
            }
            queued();
            SDL_SetRenderDrawColor(r_, rc.colour.r, rc.colour.g, rc.colour.b, alpha);
            // An opaque fill is a copy: blending it would cost a software
            // renderer a multiply per channel and give the very same pixels.
            SDL_SetRenderDrawBlendMode(r_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderFillRectF(r_, &rect);
            break;
        }
    }
}

void Canvas::drawList(const DrawList& list) {
    for (const DrawList::Item& item : list.items()) drawItem(list, item);
}

namespace {

// A box turned about a point by any angle stays inside the circle through
// its furthest corner.
PixelRect turned(double cx, double cy, double l, double t, double r, double b) {
    const double dx = std::max(std::fabs(l - cx), std::fabs(r - cx)), dy = std::max(std::fabs(t - cy), std::fabs(b - cy));
    const double radius = std::sqrt(dx * dx + dy * dy);
    return pixelsOf(cx - radius, cy - radius, cx + radius, cy + radius);
}

}  // namespace

Canvas::ItemBox Canvas::boxOf(const DrawList& list, const DrawList::Item& item) {
    const Vec2 view = list.view;
    switch (item.kind) {
        case DrawList::Kind::Sprite: {
            const SpriteCmd& c = list.spriteAt(item.index);
            const SpriteInfo& info = assets_.spriteInfo(c.sprite);
            const double ax = std::fabs(c.xscale), ay = std::fabs(c.yscale);
            const double ox = (c.xscale < 0 ? info.width - info.origin.x : info.origin.x) * ax * scale_;
            const double oy = (c.yscale < 0 ? info.height - info.origin.y : info.origin.y) * ay * scale_;
            const double sx = viewport_.x + (c.x - view.x) * scale_, sy = viewport_.y + (c.y - view.y) * scale_;
            const double l = sx - ox, t = sy - oy, r = l + info.width * ax * scale_, b = t + info.height * ay * scale_;
            // Only a picture copied pixel for pixel may be drawn in part:
            // drawn straight into the surface, every form of it is.
            const bool whole = !direct_ && (c.angle != 0 || ax != info.detail || ay != info.detail || c.shade < 1);
            return {c.angle != 0 ? turned(sx, sy, l, t, r, b) : pixelsOf(l, t, r, b), whole};
        }
        case DrawList::Kind::Text: {
            const TextCmd& tc = list.textAt(item.index);
            const std::string_view text = list.chars(tc);
            const TextBlock& blk = block(text, tc.style.wrapWidth, pixelSize(tc.style));
            const double lineSkip = tc.style.lineSpacing >= 0 ? tc.style.lineSpacing : text::lineSkip();
            const double unit = kFontSize / static_cast<double>(blk.px);
            double w = 0, h = 0;
            for (std::size_t i = 0; i < blk.lines.size(); ++i) {
                const LineTex& lt = blk.lines[i];
                if (lt.w <= 0) continue;
                const double fit = lt.width / (lt.advance * unit);
                w = std::max(w, std::fabs(lt.w * unit * fit * tc.style.xscale));
                h = std::max(h, std::fabs(lineSkip * static_cast<double>(i) * tc.style.yscale) +
                                    std::fabs(lt.h * unit * tc.style.yscale));
            }
            const double sx = viewport_.x + (tc.x - view.x) * scale_, sy = viewport_.y + (tc.y - view.y) * scale_;
            // A mirrored text grows the other way from its point.
            const double l = tc.style.xscale < 0 ? sx - w * scale_ : sx, r = tc.style.xscale < 0 ? sx : sx + w * scale_;
            const double t = tc.style.yscale < 0 ? sy - h * scale_ : sy, b = tc.style.yscale < 0 ? sy : sy + h * scale_;
            // Triangles interpolate from where their clipping starts: whole,
            // unless the text is copied as a prepared picture.
            return {tc.style.angle != 0 ? turned(sx, sy, l, t, r, b) : pixelsOf(l, t, r, b), !direct_};
        }
        case DrawList::Kind::Rect: {
            const RectCmd& rc = list.rectAt(item.index);
            return {pixelsOf(viewport_.x + (rc.box.left - view.x) * scale_, viewport_.y + (rc.box.top - view.y) * scale_,
                             viewport_.x + (rc.box.right - view.x) * scale_,
                             viewport_.y + (rc.box.bottom - view.y) * scale_),
                    false};
        }
    }
    return {};
}

void Canvas::bounds(const DrawList& list, std::vector<ItemBox>& out) {
    rebuildFont();
    out.clear();
    for (const DrawList::Item& item : list.items()) out.push_back(boxOf(list, item));
}

bool Canvas::damage(const DrawList& shown, const std::vector<ItemBox>& shownBoxes, const DrawList& next,
                    const std::vector<ItemBox>& nextBoxes, Damage& out) const {
    out.clear();
    if (!(shown.view == next.view) || !(shown.background == next.background)) return false;
    const auto& a = shown.items();
    const auto& b = next.items();
    const std::size_t n = std::min(a.size(), b.size());
    // Item by item in drawing order: a picture that moved damages where it
    // was and where it is; one drawn over or under another changes the order
    // from there on, and every item after it counts as changed.
    for (std::size_t i = 0; i < n; ++i)
        if (!sameItem(shown, a[i], next, b[i])) out.add(shownBoxes[i].box), out.add(nextBoxes[i].box);
    for (std::size_t i = n; i < a.size(); ++i) out.add(shownBoxes[i].box);
    for (std::size_t i = n; i < b.size(); ++i) out.add(nextBoxes[i].box);
    // A picture that must be drawn whole takes in its whole box wherever the
    // damage meets it, which may reach further pictures in turn.
    const PixelRect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    for (bool grew = !out.empty(); grew;) {
        grew = false;
        for (const ItemBox& ib : nextBoxes)
            if (ib.whole && out.takeInWhole(ib.box.clip(vp))) grew = true;
    }
    return true;
}

void Canvas::renderDamage(const DrawList& list, const std::vector<ItemBox>& boxes, const Damage& damage,
                          std::size_t still) {
    ++frame_;
    rebuildFont();
    const PixelRect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    const auto& items = list.items();
    // Under a swarm that moves over a still scene (a sky of many layers), the
    // scene is saved once and each damaged rectangle starts from its pixels.
    std::size_t from = backdropShows(list);
    if (from == 0 && still > 0 && !damage.empty()) from = saveBackdrop(list, still);
    for (const PixelRect& d : damage.rects()) {
        const PixelRect r = d.clip(vp);
        if (r.empty()) continue;
        const SDL_Rect clip{r.x, r.y, r.w, r.h};
        setClip(clip);
        if (from > 0) {
            beforeDirect();
            for (int y = r.y; y < r.bottom(); ++y)
                std::memcpy(target_.px + static_cast<std::ptrdiff_t>(y) * target_.pitch + r.x,
                            static_cast<const Uint8*>(backdrop_->pixels) + static_cast<std::ptrdiff_t>(y) * backdrop_->pitch +
                                static_cast<std::ptrdiff_t>(r.x) * 4,
                            static_cast<std::size_t>(r.w) * 4);
        } else {
            fillBox(r.x, r.y, r.right(), r.bottom(), list.background, 255);
        }
        for (std::size_t i = from; i < items.size(); ++i)
            if (Damage::overlap(boxes[i].box, r)) drawItem(list, items[i]);
    }
    evictTexts();
}

void Canvas::destroy(const TextBlock& b) {
    for (const LineTex& l : b.lines) {
        if (l.tex) SDL_DestroyTexture(l.tex);
        if (l.glyphs) SDL_FreeSurface(l.glyphs);
        for (const TextForm& f : l.forms)
            if (f.p.surf) SDL_FreeSurface(f.p.surf);
    }
}

void Canvas::evictTexts() {
    // Texts that changed (a counting score) leave their old blocks behind.
    if (blocks_.size() < 64) return;
    std::erase_if(blocks_, [this](auto& kv) {
        if (frame_ - kv.second.used < 2) return false;
        destroy(kv.second);
        return true;
    });
}

void Canvas::forgetTexts() {
    for (auto& [key, b] : blocks_) destroy(b);
    blocks_.clear();
    closeFonts();
    forgetForms();
}

void Canvas::clearAll(const DrawList& list) {
    // One clear in the room's colour, and black bars only where the window's
    // shape leaves them: every full-window fill costs a software renderer.
    setClip({0, 0, outW_, outH_});
    fillBox(0, 0, outW_, outH_, list.background, 255);
    const SDL_Rect bars[4] = {{0, 0, viewport_.x, outH_},
                              {viewport_.x + viewport_.w, 0, outW_ - viewport_.x - viewport_.w, outH_},
                              {viewport_.x, 0, viewport_.w, viewport_.y},
                              {viewport_.x, viewport_.y + viewport_.h, viewport_.w, outH_ - viewport_.y - viewport_.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) fillBox(bar.x, bar.y, bar.x + bar.w, bar.y + bar.h, Colour{0, 0, 0}, 255);
    setClip(viewport_);
}

void Canvas::render(const DrawList& list, const DrawList* overlay) {
    ++frame_;
    rebuildFont();
    clearAll(list);
    drawList(list);
    if (overlay) drawList(*overlay);
    evictTexts();
}

namespace {

void copyPixels(SDL_Surface* from, SDL_Surface* to) {
    for (int y = 0; y < to->h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch,
                    static_cast<const Uint8*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch,
                    static_cast<std::size_t>(to->w) * 4);
}

}  // namespace

std::size_t Canvas::backdropShows(const DrawList& list) const {
    if (!backdrop_ || !direct_ || backdropItems_ == 0 || backdrop_->w != direct_->w || backdrop_->h != direct_->h)
        return 0;
    if (!(backdropList_.view == list.view) || !(backdropList_.background == list.background) ||
        list.items().size() < backdropItems_)
        return 0;
    for (std::size_t i = 0; i < backdropItems_; ++i)
        if (!sameItem(backdropList_, backdropList_.items()[i], list, list.items()[i])) return 0;
    return backdropItems_;
}

std::size_t Canvas::saveBackdrop(const DrawList& list, std::size_t still) {
    if (backdrop_ && (backdrop_->w != direct_->w || backdrop_->h != direct_->h))
        SDL_FreeSurface(backdrop_), backdrop_ = nullptr;
    if (!backdrop_) backdrop_ = SDL_CreateRGBSurfaceWithFormat(0, direct_->w, direct_->h, 32, direct_->format->format);
    backdropItems_ = 0;
    if (!backdrop_) return 0;
    // Drawn straight into the saved picture, as into the window: the window
    // keeps what it shows meanwhile.
    const pixels::Target window = target_;
    target_ = {static_cast<std::uint32_t*>(backdrop_->pixels), backdrop_->pitch / 4, backdrop_->w, backdrop_->h};
    clearAll(list);
    for (std::size_t i = 0; i < still; ++i) drawItem(list, list.items()[i]);
    target_ = window;
    backdropList_ = list;
    backdropItems_ = still;
    return still;
}

void Canvas::renderAbove(const DrawList& list, std::size_t still) {
    ++frame_;
    rebuildFont();
    const auto& items = list.items();
    std::size_t from = backdropShows(list);
    if (from == 0) from = saveBackdrop(list, still);
    if (from > 0) {
        copyPixels(backdrop_, direct_);
        setClip(viewport_);
    } else {
        clearAll(list);
    }
    for (std::size_t i = from; i < items.size(); ++i) drawItem(list, items[i]);
    evictTexts();
}

Canvas::Redrawn Canvas::redrawChanges(const DrawList& shown, const std::vector<ItemBox>& shownBoxes, const DrawList& next,
                                      const std::vector<ItemBox>& nextBoxes, Damage& damage) {
    const PixelRect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    const bool comparable = this->damage(shown, shownBoxes, next, nextBoxes, damage);
    std::size_t still = 0;
    if (comparable)
        while (still < shown.items().size() && still < next.items().size() &&
               sameItem(shown, shown.items()[still], next, next.items()[still]))
            ++still;
    // The still part is saved the second time running it is the same length:
    // a part that lasts a single frame is not worth a copy.
    const bool settled = direct_ && still > 0 && still == lastStill_;
    lastStill_ = still;
    // When most of the view changed (a swarm all over the screen), one whole
    // drawing is cheaper than clipping every picture to the damage. Drawn
    // straight, a clipped picture costs little more than its pixels, and a
    // saved still part spares the layers under the damage: more of the view
    // may change before a whole drawing pays.
    const long view = static_cast<long>(vp.w) * vp.h;
    if (comparable && damage.areaWithin(vp) <= (direct_ ? view / 4 * 3 : view / 2)) {
        renderDamage(next, nextBoxes, damage, settled ? still : 0);
        return Redrawn::Damage;
    }
    damage.clear();
    if (settled) {
        renderAbove(next, still);
        return Redrawn::Above;
    }
    render(next);
    return Redrawn::All;
}

}  // namespace tr
