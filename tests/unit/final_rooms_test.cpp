// The final challenge's HUD in its room: what the simulator's text list does
// not show, the colour of each counter as the placements and hammers run low.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/headless_game.h"
#include "puzzles/final_challenge.h"
#include "run/game_state.h"
#include "sim_runner.h"

namespace tr {
namespace {

constexpr Colour kWhite{255, 255, 255}, kRed{238, 75, 67}, kGrey{150, 146, 164};

// Each test gets a world of its own, built from the shipped game and already in the final
// challenge's room. No frame has run yet, so a test runs one before it looks for text.
class FinalHud : public ::testing::Test {
protected:
    static const GameSetup& game() { return testing::shippedGame(); }
    void SetUp() override {
        headless_ = std::make_unique<HeadlessGame>(game(), ::testing::TempDir());
        // The world belongs to headless_, so this pointer is good only as long as headless_ lives.
        world_ = &headless_->world();
        world_->enterRoom("FinalChallenge");
    }

    // The text of the last frame that reads s.
    const TextCmd* text(const std::string& s) {
        const DrawList& list = world_->drawList();
        for (const auto& item : list.items()) {
            if (item.kind != DrawList::Kind::Text) continue;
            const TextCmd& t = list.textAt(item.index);
            // The whole string must match: a search for "4 moves" passes over the other counter's
            // "10 moves".
            if (list.chars(t) == s) return &t;
        }
        return nullptr;
    }

    std::unique_ptr<HeadlessGame> headless_;
    World* world_ = nullptr;
};

TEST_F(FinalHud, CountersTurnRedAsTheyRunLow) {
    struct Case {
        int pxpieces, popieces, pxbombs, pobombs;
        std::string text;
        double x, y, scale;
        Colour top, bottom;
    };
    // Each row brings one counter to its limit and keeps the others well above theirs. Placements
    // are white at 4 and red from 3 down; hammers are white at 2 and red from 1 down. At no
    // placements the words change and the lower colour turns red as well, while "0 x" keeps its
    // grey.
    const Case cases[] = {
        {4, 10, 5, 5, "4 moves", 240, 248, 1, kWhite, kGrey},
        {3, 10, 5, 5, "3 moves", 240, 248, 1, kRed, kGrey},
        {1, 10, 5, 5, "1 moves", 240, 248, 1, kRed, kGrey},
        {0, 10, 5, 5, "Out of moves", 240, 248, 1, kRed, kRed},
        {10, 4, 5, 5, "4 moves", 480, 1125, 1, kWhite, kGrey},
        {10, 3, 5, 5, "3 moves", 480, 1125, 1, kRed, kGrey},
        {10, 0, 5, 5, "Out of moves", 420, 1125, 1, kRed, kRed},
        {10, 10, 2, 5, "2 x", 580, 239, 1.5, kWhite, kGrey},
        {10, 10, 1, 5, "1 x", 580, 239, 1.5, kRed, kGrey},
        {10, 10, 0, 5, "0 x", 580, 239, 1.5, kRed, kGrey},
        {10, 10, 5, 2, "x 2", 160, 1110, 1.5, kWhite, kGrey},
        {10, 10, 5, 1, "x 1", 160, 1110, 1.5, kRed, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.x));
        // All four counters are written in every case, so nothing carries over from the row
        // before. They go in before the frame, whose drawing is what gets checked.
        fc::Board& b = world_->globals<finalchallenge::MatchGlobals>().board;
        b.pxpieces = c.pxpieces;
        b.popieces = c.popieces;
        b.pxbombs = c.pxbombs;
        b.pobombs = c.pobombs;
        world_->frame({});
        const TextCmd* t = text(c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->y, c.y);
        // The first two colours are the upper edge of the text and the last two the lower.
        EXPECT_EQ(t->style.colours[0], c.top);
        EXPECT_EQ(t->style.colours[1], c.top);
        EXPECT_EQ(t->style.colours[2], c.bottom);
        EXPECT_EQ(t->style.colours[3], c.bottom);
        EXPECT_EQ(t->style.xscale, c.scale);
    }
}

}  // namespace
}  // namespace tr
