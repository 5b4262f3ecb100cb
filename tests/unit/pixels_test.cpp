// Drawing straight into a surface: every wide path gives the pixels of the
// one-pixel blend, and pictures land where they are put, mirrored and
// clipped as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/pixels.h"

namespace tr {
namespace {

using pixels::Box;
using pixels::Picture;
using pixels::Target;

struct Image {
    int w, h;
    std::vector<std::uint32_t> px;
    Image(int w_, int h_, std::uint32_t fill) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), fill) {}
    std::uint32_t& at(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    Target target() { return {px.data(), w, w, h}; }
};

// A picture of every kind of pixel: clear, solid, and see-through at many levels.
Image picture(int w, int h) {
    Image p(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = (x * 37 + y * 11) % 5 == 0 ? 0 : (x * 29 + y * 53) % 3 == 0 ? 255 : (x * 41 + y * 7) % 256;
            p.at(x, y) = a << 24 | static_cast<std::uint32_t>((x * 13) % 256) << 16 |
                         static_cast<std::uint32_t>((y * 17) % 256) << 8 | static_cast<std::uint32_t>((x + y) * 5 % 256);
        }
    return p;
}

std::uint32_t background(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>((x * 3) % 256) << 16 | static_cast<std::uint32_t>((y * 5) % 256) << 8 | 0x40u;
}

TEST(Pixels, PicturesBlendAsTheOnePixelBlendMirroredAndClipped) {
    Image pic = picture(23, 9);  // wider than the wide path, with a ragged end
    struct Case {
        int x, y, alpha;
        bool flipX, flipY;
        Box clip;
    };
    const Case cases[] = {
        {3, 2, 255, false, false, {0, 0, 40, 20}},  {3, 2, 255, true, false, {0, 0, 40, 20}},
        {3, 2, 128, false, true, {0, 0, 40, 20}},   {3, 2, 77, true, true, {0, 0, 40, 20}},
        {-5, -3, 255, true, false, {0, 0, 40, 20}}, {30, 15, 200, false, false, {0, 0, 40, 20}},
        {3, 2, 255, true, false, {8, 4, 13, 7}},    {3, 2, 0, false, false, {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " alpha " << c.alpha << " flip " << c.flipX
                                        << c.flipY);
        Image got(40, 20, 0), want(40, 20, 0);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) got.at(x, y) = want.at(x, y) = background(x, y);
        pixels::drawPicture(got.target(), c.clip, Picture{pic.px.data(), pic.w, pic.w, pic.h, false}, c.x, c.y, c.flipX,
                            c.flipY, c.alpha);
        for (int y = std::max(c.clip.y0, c.y); y < std::min({c.clip.y1, c.y + pic.h, 20}); ++y)
            for (int x = std::max(c.clip.x0, c.x); x < std::min({c.clip.x1, c.x + pic.w, 40}); ++x) {
                const std::uint32_t s = pic.at(c.flipX ? pic.w - 1 - (x - c.x) : x - c.x, c.flipY ? pic.h - 1 - (y - c.y) : y - c.y);
                const unsigned a = ((s >> 24) * static_cast<unsigned>(c.alpha) * 2 + 255) / 510;  // rounded
                want.at(x, y) = pixels::over(s, want.at(x, y), a);
            }
        ASSERT_EQ(got.px, want.px);
    }
}

TEST(Pixels, OpaquePicturesAreCopiesAndBoxesFillOrBlend) {
    Image solid(6, 4, 0);
    for (int i = 0; i < 24; ++i) solid.px[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 9);
    Image got(10, 10, 0xFF123456u);
    pixels::drawPicture(got.target(), {0, 0, 10, 10}, Picture{solid.px.data(), 6, 6, 4, true}, 2, 3, true, false, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(got.at(2 + x, 3 + y), solid.at(5 - x, y));
    EXPECT_EQ(got.at(1, 3), 0xFF123456u);

    // 300 wide: the box is blended a stretch of a row at a time.
    Image box(300, 3, 0xFF808080u);
    pixels::fill(box.target(), {0, 0, 300, 3}, {-4, 1, 299, 2}, 0x00FF00u, 64);
    const std::uint32_t blended = pixels::over(0xFF00FF00u, 0xFF808080u, 64);
    EXPECT_EQ(box.at(0, 1), blended);
    EXPECT_EQ(box.at(298, 1), blended);
    EXPECT_EQ(box.at(299, 1), 0xFF808080u);
    EXPECT_EQ(box.at(5, 0), 0xFF808080u);
    pixels::fill(box.target(), {0, 0, 300, 3}, {0, 0, 300, 3}, 0x00FF00u, 255);
    EXPECT_EQ(box.at(150, 2), 0xFF00FF00u);
}


// Resampling prepares a picture's shown forms: at its own size it gives its
// own pixels back (mirrored or turned by quarter turns, exactly), stretched
// it keeps a clear edge from bleeding colour, and a tint paints it.
TEST(Pixels, ResampledFormsKeepThePicturesPixels) {
    Image pic = picture(7, 5);
    const Picture src{pic.px.data(), pic.w, pic.w, pic.h, false};
    const std::uint32_t white[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // Clear pixels come back as 0 whatever colour they had.
    auto seen = [](std::uint32_t p) { return (p >> 24) == 0 ? 0u : p; };
    struct Case {
        const char* what;
        int w, h;
        pixels::Affine map;
        int (*sx)(int x, int y), (*sy)(int x, int y);
    };
    const Case cases[] = {
        {"as it is", 7, 5, {}, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"mirrored", 7, 5, {-1, 0, 7, 0, 1, 0}, [](int x, int) { return 6 - x; }, [](int, int y) { return y; }},
        {"upside down", 7, 5, {1, 0, 0, 0, -1, 5}, [](int x, int) { return x; }, [](int, int y) { return 4 - y; }},
        {"a quarter turn", 5, 7, {0, 1, 0, -1, 0, 5}, [](int, int y) { return y; }, [](int x, int) { return 4 - x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.w * c.h));
        pixels::resample(src, out.data(), c.w, c.h, c.map, white);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(seen(out[static_cast<std::size_t>(y * c.w + x)]), seen(pic.at(c.sx(x, y), c.sy(x, y))))
                    << "at " << x << "," << y;
    }

    // Red beside clear, stretched four times: the edge fades in alpha only,
    // and nothing lands outside the box.
    Image edge(2, 1, 0);
    edge.at(0, 0) = 0xFFFF0000u;
    edge.at(1, 0) = 0x000000FFu;  // clear, but blue
    std::vector<std::uint32_t> wide(10);
    pixels::resample(Picture{edge.px.data(), 2, 2, 1, false}, wide.data(), 10, 1, {0.25, 0, -0.5, 0, 1, 0}, white);
    for (int x = 0; x < 10; ++x) {
        const std::uint32_t p = wide[static_cast<std::size_t>(x)];
        if (p >> 24) {
            EXPECT_EQ(p & 0xFFFFFFu, 0xFF0000u) << "at " << x;
        }
    }
    EXPECT_EQ(wide[0], 0u);          // left of the source
    EXPECT_EQ(wide[3] >> 24, 255u);  // inside the red texel
    EXPECT_LT(wide[5] >> 24, 255u);  // fading towards the clear one
    EXPECT_EQ(wide[9], 0u);

    // Tinted: white becomes the tint; grey corners darken evenly; corners
    // that differ run across the picture.
    Image whitePic(4, 1, 0xFFFFFFFFu);
    std::vector<std::uint32_t> painted(4);
    const std::uint32_t magenta[4] = {0xC0207A, 0xC0207A, 0xC0207A, 0xC0207A};
    pixels::resample(Picture{whitePic.px.data(), 4, 4, 1, true}, painted.data(), 4, 1, {}, magenta);
    EXPECT_EQ(painted[2], 0xFFC0207Au);
    const std::uint32_t ramp[4] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
    pixels::resample(Picture{whitePic.px.data(), 4, 4, 1, true}, painted.data(), 4, 1, {}, ramp);
    EXPECT_LT(painted[0] & 0xFF, painted[1] & 0xFF);
    EXPECT_LT(painted[1] & 0xFF, painted[3] & 0xFF);
}

// Turned, stretched, mirrored and partly outside the picture, plain and
// darkened: the eight-wide resampler gives the one-pixel loop's very pixels,
// in a picture of soft gradients (where the weighted mean and its quotients
// matter) with flat and clear patches.
TEST(Pixels, TheWidestResamplerKeepsThePlainOnesPixels) {
    Image pic(61, 47, 0);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const bool clear = (x / 9 + y / 7) % 4 == 0, flat = (x / 5 + y / 5) % 3 == 0;
            const std::uint32_t a = clear ? 0 : flat ? 255 : static_cast<std::uint32_t>(1 + (x * 7 + y * 3) % 255);
            pic.at(x, y) = a << 24 | (flat ? 0xFFE070u : static_cast<std::uint32_t>((x * 4) % 256) << 16 |
                                                            static_cast<std::uint32_t>((y * 5) % 256) << 8 | ((x * y) % 256));
        }
    const Picture src{pic.px.data(), pic.w, pic.w, pic.h, false};
    const std::uint32_t white[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    const std::uint32_t grey[4] = {0x8C8C8C, 0x8C8C8C, 0x8C8C8C, 0x8C8C8C};
    const int w = 93, h = 71;  // no multiple of eight
    for (const double degrees : {0.0, 0.2, 17.0, 90.0, 163.5, 271.3})
        for (const double scale : {0.66, 1.0, 1.5, 6.0})
            for (const double flip : {1.0, -1.0})
                for (const std::uint32_t* tint : {white, grey}) {
                    const double c = std::cos(degrees * 3.14159265358979 / 180) / scale;
                    const double s = std::sin(degrees * 3.14159265358979 / 180) / scale;
                    // About the form's centre to the picture's, overhanging it at the larger scales.
                    const pixels::Affine map{flip * c, s, pic.w / 2.0 - flip * c * w / 2 - s * h / 2,
                                             -s, c, pic.h / 2.0 + s * w / 2 - c * h / 2};
                    std::vector<std::uint32_t> wide(static_cast<std::size_t>(w * h)), plain(wide.size());
                    pixels::resample(src, wide.data(), w, h, map, tint);
                    pixels::useWidestPaths(false);
                    pixels::resample(src, plain.data(), w, h, map, tint);
                    pixels::useWidestPaths(true);
                    ASSERT_EQ(wide, plain) << degrees << " degrees at " << scale << (flip < 0 ? ", mirrored" : "")
                                           << (tint == grey ? ", darkened" : "");
                }
}

}  // namespace
}  // namespace tr
