// A frame that changes no room allocates nothing, in the rules and in the
// drawing: the game can run for hours without the heap moving. This program
// counts every operator new, so it stands apart from the unit tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "game/game.h"
#include "game/headless_game.h"
#include "platform/sdl/offscreen.h"
#include "run/game_state.h"

namespace {
std::atomic<long> gNews{0};
}

// The replacements pair malloc with free by design; the compiler sees only
// new meeting free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++gNews;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tr {
namespace {

namespace fs = std::filesystem;

class SteadyFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_FALSE(game().load(TR_ASSETS).has_value()); }
    static GameSetup& game() {
        static GameSetup g;
        return g;
    }
    void SetUp() override {
        saveDir_ = fs::temp_directory_path() / ("tr-steady-" + std::to_string(::getpid()));
        fs::create_directories(saveDir_);
        headless_ = std::make_unique<HeadlessGame>(game(), saveDir_);
        world_ = &headless_->world();
    }
    void TearDown() override {
        headless_.reset();
        fs::remove_all(saveDir_);
    }

    // How many of `frames` frames that stay in `room` call operator new, after
    // a warm-up long enough for every buffer to have reached its size; a frame
    // that changes the room or decides its puzzle is not counted, and a room
    // left is entered again.
    int framesThatAllocate(const std::string& room, int frames, const InputFrame& input) {
        auto step = [&] {
            const long before = gNews;
            const int outcome = state(*world_).puzzlesuccess;
            world_->frame(input);
            const bool stayed = world_->roomName() == room && !world_->ended();
            // A room that decides itself untouched (the zombies catch a button
            // left alone) reports it to analytics in that frame: not a steady one.
            const bool decided = state(*world_).puzzlesuccess != outcome;
            if (!stayed) world_->enterRoom(room);
            return stayed && !decided && gNews != before;
        };
        world_->enterRoom(room);
        for (int i = 0; i < 300; ++i) step();
        int allocating = 0;
        for (int i = 0; i < frames; ++i) allocating += step() ? 1 : 0;
        return allocating;
    }

    fs::path saveDir_;
    std::unique_ptr<HeadlessGame> headless_;
    World* world_ = nullptr;
};

TEST_F(SteadyFrames, RulesAllocateNothingInAnyRoom) {
    for (const std::string& room : game().order) EXPECT_EQ(framesThatAllocate(room, 300, {}), 0) << room;
}

// Left alone, the elephant's candies win the secret level within the
// counted frames, and the win's achievement writes the save file: only that
// frame may allocate, never the many that create and remove debris.
TEST_F(SteadyFrames, TheSecretLevelAllocatesOnlyForItsAchievement) {
    EXPECT_LE(framesThatAllocate("ElebirdVsSpidarms", 300, {}), 1);
}

// A finger held down sets off events now and then (a failure that unlocks an
// achievement writes the save file); only those frames may allocate.
TEST_F(SteadyFrames, AHeldFingerAllocatesOnlyOnEvents) {
    InputFrame held;
    held.held = true;
    held.finger = {400, 900};
    for (const std::string& room : game().playedRooms()) EXPECT_LE(framesThatAllocate(room, 300, held), 3) << room;
}

TEST_F(SteadyFrames, DrawingAFrameAgainAllocatesNothing) {
    OffscreenCanvas canvas(game().assets);
    for (const std::string& room : game().playedRooms()) {
        world_->enterRoom(room);
        world_->frame({});
        ASSERT_TRUE(canvas.render(world_->drawList()));
        const long before = gNews;
        for (int i = 0; i < 3; ++i) canvas.render(world_->drawList());
        EXPECT_EQ(gNews - before, 0) << room;
    }
}

}  // namespace
}  // namespace tr
