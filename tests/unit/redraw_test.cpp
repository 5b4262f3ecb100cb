// Drawing only what changed gives, frame after frame, the very pixels of a
// full redraw: over every room's solution script, at a window size whose
// scale is fractional.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/data_lines.h"
#include "platform/sdl/offscreen.h"
#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

class BothWays final : public sim::FrameObserver {
public:
    BothWays(const AssetTables& assets, int w, int h) : part_(assets, w, h) {}
    void frame(const World& world) override {
        redrawn += part_.renderChanges(world.drawList());
        ++frames;
        const long at = part_.differenceFromFullRedraw(world.drawList());
        if (at >= 0 && firstBad.empty())
            firstBad = world.roomName() + " frame " + std::to_string(world.frameCount()) + " pixel " + std::to_string(at);
    }
    long frames = 0, redrawn = 0;
    std::string firstBad;

private:
    OffscreenCanvas part_;
};

TEST(ChangedRegions, RedrawTheVeryPixelsOfAFullRedraw) {
    const GameSetup& game = testing::shippedGame();
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(TR_SOURCE_DIR "/tests/rooms/solutions"))
        if (e.path().extension() == ".sim") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    constexpr int kW = 372, kH = 600;  // a scale of 0.465: every picture is resampled
    long frames = 0, redrawn = 0;
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        BothWays both(game.assets, kW, kH);
        std::ostringstream out, err;
        const auto text = readWholeFile(script);
        ASSERT_TRUE(text.has_value());
        sim::runScript(game, *text, script.string(), out, err, {}, nullptr, &both);
        EXPECT_EQ(both.firstBad, "");
        frames += both.frames;
        redrawn += both.redrawn;
    }
    // What it saves, for the reader (the benchmarks measure it).
    const double share = static_cast<double>(redrawn) / (static_cast<double>(frames) * kW * kH);
    std::printf("%ld frames, %.1f%% of the pixels redrawn\n", frames, share * 100);
}

}  // namespace
}  // namespace tr
