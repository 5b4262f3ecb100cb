// Drawing straight into a surface: every wide path gives the pixels of the
// one-pixel blend, and pictures land where they are put, mirrored and
// clipped as asked.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tr
