// The game's own measure of text: it must agree with the font as rendered,
// break lines where a reader expects, and the window must draw a line to that
// width at every window size, so nothing laid out by it overflows.
#include "platform/text_metrics.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sdl/canvas.h"

namespace tr {
namespace {

const char* const kSamples[] = {
    "A simple button... easy, right?",
    "FINAL SCORE: 5000 pts",
    "Well, you get the point...",
    "Didn't see these four coming.............",
    "WAVY AVATAR Tj ff",
};

// A stale table (the font changed, the tool was not run) shows here.
TEST(TextMeasure, AgreesWithTheFontAsRendered) {
    ASSERT_EQ(TTF_Init(), 0);
    // At a large size the renderer's whole-pixel rounding is negligible.
    constexpr int kPx = 280;
    TTF_Font* font = TTF_OpenFont((std::string(TR_ASSETS) + "/fonts/fnt_default.ttf").c_str(), kPx);
    ASSERT_NE(font, nullptr);
    for (const char* s : kSamples) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, s, &w, &h), 0);
        const double ours = text::width(s) * kPx / text::kFontSize;
        EXPECT_NEAR(ours, w, w * 0.01) << s;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(TextMeasure, LaysLinesOut) {
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::string> lines;
    };
    const double word = text::width("aaaa"), space = text::width(" ");
    const Case cases[] = {
        {"one#two##three", -1, {"one", "two", "", "three"}},
        // Two words fit, the third goes to the next line without its space.
        {"aaaa aaaa aaaa", 2 * word + space + 1, {"aaaa aaaa", "aaaa"}},
        // A word wider than the width stays whole on a line of its own.
        {"aaaaaaaaaaaa aa", word, {"aaaaaaaaaaaa", "aa"}},
        // Leading spaces belong to the line: they centre it.
        {"   aaaa aaaa#aaaa", word + 4 * space, {"   aaaa", "aaaa", "aaaa"}},
        {"short", 800, {"short"}},
    };
    std::vector<std::string_view> got;
    for (const Case& c : cases) {
        text::layout(c.text, c.wrap, got);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.text;
    }
    EXPECT_DOUBLE_EQ(text::blockWidth("aa#aaaa#a"), word);
    EXPECT_DOUBLE_EQ(text::width("aaaa", 1.5), word * 1.5);
}

// The ink of a text, drawn by the window's canvas at some output size, in
// room units: its left and right edge.
struct Ink {
    double left = 1e9, right = -1e9;
};

Ink inkOf(const AssetTables& assets, int outW, int outH, const std::string& s, double scale) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    Ink ink;
    {
        Canvas canvas(r, assets);
        canvas.setOutputSize(outW, outH);
        DrawList list;
        list.background = {255, 255, 255};
        list.text(100, 600, s, TextStyle::solid({0, 0, 0}, scale));
        canvas.render(list);
        SDL_RenderPresent(r);
        const SDL_Rect vp = canvas.viewport();
        for (int y = 0; y < surf->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
            for (int x = vp.x; x < vp.x + vp.w; ++x)
                if ((row[x] & 0xFF) < 128) {
                    ink.left = std::min(ink.left, (x - vp.x) / canvas.scale());
                    ink.right = std::max(ink.right, (x + 1 - vp.x) / canvas.scale());
                }
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    return ink;
}

TEST(TextDrawing, KeepsItsMeasuredWidthAtEveryWindowSize) {
    ASSERT_EQ(TTF_Init(), 0);
    AssetTables assets;
    ASSERT_FALSE(assets.load(TR_ASSETS).has_value());
    for (double scale : {1.0, 1.5, 0.8}) {
        const std::string s = "FINAL SCORE: 5000 pts";
        const double measured = text::width(s, scale);
        // From the minimum window to a tall fullscreen, and the default one.
        for (auto [w, h] : {std::pair{400, 640}, std::pair{620, 992}, std::pair{1600, 700}, std::pair{1600, 2560}}) {
            const Ink ink = inkOf(assets, w, h, s, scale);
            // The glyphs' ink lies within the advance, give or take a side
            // bearing and a pixel of the smallest window.
            EXPECT_NEAR(ink.left, 100, 4) << w << "x" << h << " scale " << scale;
            EXPECT_NEAR(ink.right, 100 + measured, 6) << w << "x" << h << " scale " << scale;
        }
    }
    TTF_Quit();
}

}  // namespace
}  // namespace tr
