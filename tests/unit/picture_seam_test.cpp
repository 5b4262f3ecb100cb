// Every full-window picture, rasterised as the window does at sizes from the
// smallest window to a tall screen, has no stray line through it: the
// rasteriser's own dashing once left one down the final challenge's
// background at 620 x 992 and not at 800 x 1280.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/assets.h"

namespace tr {
namespace {

// Columns that stand out from the columns four pixels either side along more
// than half the picture's height.
std::vector<int> seams(SDL_Surface* s) {
    auto lum = [s](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    };
    std::vector<int> out;
    for (int x = 4; x < s->w - 4; ++x) {
        int odd = 0;
        for (int y = 0; y < s->h; ++y)
            if (std::fabs(lum(x, y) - (lum(x - 4, y) + lum(x + 4, y)) / 2) > 10) ++odd;
        if (odd > s->h / 2) out.push_back(x);
    }
    return out;
}

TEST(FullWindowPictures, HaveNoStrayLineAtAnySize) {
    AssetTables assets;
    ASSERT_FALSE(assets.load(TR_ASSETS).has_value());
    const int widths[] = {400, 500, 563, 620, 700, 800, 1080};
    int checked = 0;
    for (std::size_t i = 0; i < assets.spriteCount(); ++i) {
        const SpriteInfo& info = assets.spriteInfo(static_cast<SpriteId>(i));
        if (info.width != 800 || info.height != 1280) continue;
        for (const auto& file : info.frames)
            for (int w : widths) {
                const int h = w * 1280 / 800;
                SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
                ASSERT_NE(rw, nullptr) << file;
                SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
                SDL_RWclose(rw);
                ASSERT_NE(raw, nullptr) << file;
                SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
                EXPECT_EQ(seams(s), std::vector<int>{}) << file.filename() << " at " << w << " x " << h;
                SDL_FreeSurface(s);
                ++checked;
            }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tr
