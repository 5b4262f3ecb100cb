// Drawing straight into a 32-bit surface (red in the third byte, alpha in the
// fourth), for the window's software path: copying a picture at the size it
// was rasterised for, mirrored or not, and filling a box, each over what is
// there with the usual "over" blend; and resampling a picture once into the
// stretched, turned or tinted form it is shown in. Done here rather than through SDL's
// renderer, whose blend of a picture on this path is a scalar loop per pixel
// and whose mirrored copies go through a temporary surface every call.
#pragma once

#include <cstdint>

namespace tr::pixels {

struct Target {
    std::uint32_t* px = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
};

// Pixels from x0 to x1 and y0 to y1 (ends excluded).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Picture {
    const std::uint32_t* px = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
    bool opaque = false;  // no see-through pixel at all
};


// The picture with its top-left pixel at (x, y), mirrored as asked, at an
// opacity of `alpha` out of 255, inside `clip`.
void drawPicture(const Target& to, Box clip, const Picture& p, int x, int y, bool flipX, bool flipY, int alpha);

// The box in one colour (0xRRGGBB) at an opacity of `alpha` out of 255.
void fill(const Target& to, Box clip, Box box, std::uint32_t rgb, int alpha);

// A picture resampled into `out` (w by h, straight alpha like its source):
// each output pixel's centre (x + 0.5, y + 0.5) is taken through `map` to a
// point of the source, in its pixels, and filtered bilinearly, each texel
// weighted by its alpha so that clear texels lend no colour to an edge.
// Outside the source is clear. The colour is then multiplied by a tint that
// runs bilinearly between the corners' (0xRRGGBB, top-left, top-right,
// bottom-right, bottom-left, over the source's own width and height): grey
// darkens a picture, a colour paints white glyphs. Done once per form a
// picture is shown in, so that drawing it is a plain copy or blend.
struct Affine {
    double xx = 1, xy = 0, x0 = 0;  // source x = xx * x + xy * y + x0
    double yx = 0, yy = 1, y0 = 0;  // source y = yx * x + yy * y + y0
};
void resample(const Picture& from, std::uint32_t* out, int w, int h, const Affine& map, const std::uint32_t tint[4]);
// The same form (w by h, its top-left pixel at (x, y)) resampled straight
// onto the target inside `clip`, at an opacity of `alpha`: for a form shown
// once (a picture whose size is animated), which is not worth keeping. Its
// pixels are those of the prepared form drawn there.
void drawResampled(const Target& to, Box clip, const Picture& from, int x, int y, int w, int h, const Affine& map,
                   const std::uint32_t tint[4], int alpha);

// With false, the widest paths this processor has are left unused: for tests
// that hold them to the narrower ones, pixel for pixel.
void useWidestPaths(bool use);

// One pixel of the blend, the reference for the wide paths: `a` is the
// source's weight out of 255, and the result's alpha is that of "over".
inline std::uint32_t over(std::uint32_t s, std::uint32_t d, unsigned a) {
    std::uint32_t out = 0;
    s |= 0xFF000000u;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned t = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a) + 128;
        out |= ((t + (t >> 8)) >> 8) << shift;
    }
    return out;
}

}  // namespace tr::pixels
