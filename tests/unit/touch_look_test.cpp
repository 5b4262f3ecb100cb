// The hand's feedback: a held button looks pressed, in pixels, and springs
// back when the finger slides off it; a piece that follows the finger is
// drawn lifted with a shadow; a kind whose trick needs it looks untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"
#include "sim_runner.h"

namespace tr {
namespace {

// Keeps the frame's picture and the box of one kind's first entity at the
// frames asked for.
class Keep final : public sim::FrameObserver {
public:
    Keep(std::string kind, std::vector<std::uint64_t> at) : kind_(std::move(kind)), at_(std::move(at)) {}
    void frame(const World& world) override {
        for (std::uint64_t f : at_)
            if (world.frameCount() == f) {
                lists[f] = world.drawList();
                auto& w = const_cast<World&>(world);
                if (Entity* e = w.find(kind_)) boxes[f] = w.box(*e);
            }
    }
    std::map<std::uint64_t, DrawList> lists;
    std::map<std::uint64_t, Box> boxes;

private:
    std::string kind_;
    std::vector<std::uint64_t> at_;
};

Keep play(const std::string& script, const std::string& kind, std::vector<std::uint64_t> at) {
    Keep keep(kind, std::move(at));
    std::ostringstream out, err;
    const sim::Status s = sim::runScript(testing::shippedGame(), script, "script", out, err, {}, nullptr, &keep);
    EXPECT_EQ(s, sim::kPassed) << err.str();
    return keep;
}

// The pixels inside a box of the view (the canvas is the view's size).
std::vector<std::uint32_t> pixelsIn(const DrawList& list, const Box& b) {
    OffscreenCanvas canvas(testing::shippedGame().assets);
    EXPECT_TRUE(canvas.render(list));
    const std::vector<std::uint32_t> all = canvas.pixels();
    std::vector<std::uint32_t> out;
    for (int y = static_cast<int>(b.top); y <= static_cast<int>(b.bottom); ++y)
        for (int x = static_cast<int>(b.left); x <= static_cast<int>(b.right); ++x)
            if (x >= 0 && y >= 0 && x < 800 && y < 1280) out.push_back(all[static_cast<std::size_t>(y) * 800 + x]);
    return out;
}

// How the sprites of a frame were drawn: shadows (shade 0), darkened ones.
struct Looks {
    int shadows = 0, darker = 0;
};
Looks looksOf(const DrawList& list) {
    Looks l;
    for (const DrawList::Item& item : list.items()) {
        if (item.kind != DrawList::Kind::Sprite) continue;
        const double shade = list.spriteAt(item.index).shade;
        if (shade == 0) ++l.shadows;
        else if (shade < 1) ++l.darker;
    }
    return l;
}

TEST(TouchLook, AHeldButtonIsNotDrawnAsItsIdleSelf) {
    // Frame 30 idle, 32 held on the button, 35 after the release.
    Keep k = play("start Tap\nframes 30\ndown @button_blue\nframes 2\nup\nframes 3\n", "button_blue", {30, 32, 35});
    ASSERT_EQ(k.lists.size(), 3u);
    const Box b = k.boxes[30];
    EXPECT_NE(pixelsIn(k.lists[32], b), pixelsIn(k.lists[30], b));
    EXPECT_EQ(looksOf(k.lists[35]).darker, 0);
}

TEST(TouchLook, EachKindOfTouchHasItsLook) {
    struct Case {
        const char* what;
        const char* script;
        std::uint64_t frame;
        int shadows, darker;
    };
    const Case cases[] = {
        {"a dragged piece is lifted, not pressed",
         "start Slide\nframe\ndown @button_blue\nframe\nmove @button_blue+60,-60\nframes 2\n", 4, 1, 0},
        {"a lifted piece lands plain", "start Slide\nframe\ndrag @button_blue @button_blue+60,-60 5\n", 8, 0, 0},
        {"the hiding button looks untouched", "start HideMe\nframe\ndown @button_pink\nframes 3\n", 4, 0, 0},
        {"a tap on nothing presses nothing", "start Tap\nframe\ndown 400 1200\nframes 2\n", 3, 0, 0},
        // Pieces whose look is the puzzle: a window lined up with its frame,
        // a size to compare.
        {"the hidden object's window slides as it is",
         "start HiddenObject\nframe\ndown 400 600\nframe\nmove 460 600\nframes 2\n", 4, 0, 0},
        {"a piece whose size is judged keeps it",
         "start SameSize\nframe\ndown @tree\nframe\nmove @tree+40,40\nframes 2\n", 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keep k = play(c.script, "decor", {c.frame});
        ASSERT_EQ(k.lists.count(c.frame), 1u);
        const Looks l = looksOf(k.lists[c.frame]);
        EXPECT_EQ(l.shadows, c.shadows);
        EXPECT_EQ(l.darker, c.darker);
    }
}

}  // namespace
}  // namespace tr
