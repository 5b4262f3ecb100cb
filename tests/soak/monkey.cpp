// tr_monkey: plays every room of the order with random touches, drags, holds
// and keys, for many frames, drawing now and then, and checks that the live
// heap stands still once the caches are full. Run under the sanitizers, a
// crash, a leak or a report of theirs fails it as well.
//
//   tr_monkey [--assets DIR] [--frames N] [--cycles C] [--seed S] [--draw-every K]
//
// Each cycle holds every room for N frames, starting it again whenever it is
// decided or left. The early cycles fill the caches; the second half of the
// run must not grow the heap.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless.h"
#include "platform/sdl/offscreen.h"
#include "run/game_state.h"

#if defined(__SANITIZE_ADDRESS__)
#define TR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TR_ASAN 1
#endif
#endif
#ifdef TR_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace fs = std::filesystem;

namespace {

std::size_t liveHeapBytes() {
#ifdef TR_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class Monkey {
public:
    Monkey(const tr::GameSetup& game, const fs::path& saveDir, std::uint64_t seed)
        : game_(game), saveDir_(saveDir), audio_(game.assets), random_(seed) {
        newWorld();
    }

    void newWorld() {
        world_ = game_.makeWorld({&audio_, &ads_, &analytics_, &pages_}, log_);
        world_->clockSeeding = false;
        world_->saveDir = saveDir_;
        world_->measuredFps = 1000;
        tr::state(*world_).freemode = 1;
        input_.clear();
        ++gamesStarted;
    }

    void enter(const std::string& room) {
        if (world_->ended()) newWorld();
        input_.clear();
        held_ = room;
        world_->enterRoom(room);
    }

    // Plays `frames` frames of the room entered last. The monkey holds it: a
    // room it leaves (decided, or left by a button) is started again, so that
    // every room gets its frames however quickly it is decided.
    void play(long frames, long drawEvery, tr::OffscreenCanvas* canvas) {
        for (long done = 0; done < frames;) {
            const long n = act();
            for (long i = 0; i < n && done < frames; ++i, ++done) {
                if (world_->ended() || world_->roomName() != held_) {
                    // Back on the menu ends the game; the player starts it again.
                    if (world_->ended()) newWorld();
                    input_.clear();
                    world_->enterRoom(held_);
                    ++restarts;
                }
                world_->frame(input_.next());
                ++framesRun;
                ++framesIn[held_];
                if (canvas && drawEvery > 0 && framesRun % drawEvery == 0) canvas->render(world_->drawList());
            }
        }
    }

    long restarts = 0;
    std::map<std::string, long> framesIn;  // frames run in each room held
    long framesRun = 0;
    long gamesStarted = 0;

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    long whole(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(random_); }

    // Somewhere to touch: mostly on an entity, since that is where the rules
    // are, else anywhere in or a little outside the view.
    tr::Vec2 target() {
        const auto& order = world_->creationOrder();
        if (!order.empty() && whole(0, 9) < 6) {
            const tr::Entity& e =
                world_->slot(order[static_cast<std::size_t>(whole(0, static_cast<long>(order.size()) - 1))]);
            return {e.x + uniform(-40, 40), e.y + uniform(-40, 40)};
        }
        return {world_->view.x + uniform(-60, 860), world_->view.y + uniform(-60, 1340)};
    }

    // Queues one action and returns how many frames it takes.
    long act() {
        const long pick = whole(0, 99);
        if (pick < 30) return whole(1, 30);  // hands off
        if (pick < 55) {                     // tap
            input_.down(target());
            input_.up();
            return 2;
        }
        if (pick < 85) {  // drag, in steps of one frame each
            const tr::Vec2 from = target(), to = target();
            const long steps = whole(1, 40);
            input_.down(from);
            for (long s = 1; s <= steps; ++s) {
                const double t = static_cast<double>(s) / static_cast<double>(steps);
                input_.move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            }
            input_.up();
            return steps + 2;
        }
        if (pick < 95) {  // hold, trembling a little
            const tr::Vec2 at = target();
            const long n = whole(1, 90);
            input_.down(at);
            for (long i = 0; i < n; ++i) input_.move({at.x + uniform(-3, 3), at.y + uniform(-3, 3)});
            input_.up();
            return n + 2;
        }
        // Back restarts a room (and ends the game on the menu); Space, held,
        // restarts the whole game.
        const int key = pick < 99 ? tr::key::kBack : tr::key::kSpace;
        input_.keyDown(key);
        input_.keyUp(key);
        return 2;
    }

    const tr::GameSetup& game_;
    fs::path saveDir_;
    tr::HeadlessAudio audio_;
    tr::HeadlessAds ads_{true};
    tr::MemoryAnalytics analytics_;
    tr::NoPages pages_;
    tr::EventLog log_;
    std::unique_ptr<tr::World> world_;
    tr::InputQueue input_;
    std::mt19937_64 random_;
    std::string held_;
};

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = TR_ASSETS;
    long frames = 1500, cycles = 3, drawEvery = 97;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--assets") == 0)
            assets = argv[i + 1];
        else if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(1L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--cycles") == 0)
            cycles = std::max(2L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--draw-every") == 0)
            drawEvery = std::atol(argv[i + 1]);
        else {
            std::fprintf(stderr, "tr_monkey: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    tr::GameSetup game;
    if (auto e = game.load(assets)) {
        std::fprintf(stderr, "tr_monkey: %s\n", e->message.c_str());
        return 2;
    }
    const fs::path saveDir = fs::temp_directory_path() /
                             ("tr-monkey-" + std::to_string(seed) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(saveDir);
    int status = 0;
    {
        tr::OffscreenCanvas canvas(game.assets);
        // Every picture once, in every frame, so that pictures first shown
        // late in a short run do not look like growth; once as it is and
        // once turned, since a software renderer keeps a picture's pixels and
        // makes the texture it turns only when one is turned.
        tr::DrawList everything;
        for (std::size_t s = 0; s < game.assets.spriteCount(); ++s) {
            const auto id = static_cast<tr::SpriteId>(s);
            for (std::size_t f = 0; f < game.assets.spriteInfo(id).frames.size(); ++f) {
                everything.sprite({id, static_cast<int>(f), 400, 640});
                tr::SpriteCmd turned{id, static_cast<int>(f), 400, 640};
                turned.angle = 30;
                everything.sprite(turned);
            }
        }
        canvas.render(everything);
        Monkey monkey(game, saveDir, seed);
        std::vector<std::size_t> heap;
        const auto start = std::chrono::steady_clock::now();
        for (long c = 0; c < cycles; ++c) {
            for (const std::string& room : game.playedRooms()) {
                monkey.enter(room);
                monkey.play(frames, drawEvery, &canvas);
            }
            // Measured at the same point of every cycle: a fresh game in the
            // first room, with no text drawn yet.
            monkey.newWorld();
            monkey.enter(game.order.front());
            canvas.forgetTexts();
            heap.push_back(liveHeapBytes());
            std::printf("cycle %ld: %ld frames, live heap %zu bytes\n", c + 1, monkey.framesRun, heap.back());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Caches that keep what they make for good (room data, rules,
        // pictures, the renderer's buffers) fill in the early cycles, as rare
        // states come up; from the middle of the run on the heap must stand
        // still, within a little slack for the allocator's bookkeeping.
        const std::size_t middle = static_cast<std::size_t>((cycles - 1) / 2);
        const std::size_t base = heap[middle];
        const std::size_t peak = *std::max_element(heap.begin() + static_cast<std::ptrdiff_t>(middle), heap.end());
        const std::size_t slack = 24 * 1024;
        std::printf(
            "%ld frames in %zu rooms over %ld cycles, %ld games, %.1f s (%.0f frames/s); heap from cycle %zu to the "
            "end %+td bytes\n",
            monkey.framesRun, game.playedRooms().size(), cycles, monkey.gamesStarted, seconds,
            static_cast<double>(monkey.framesRun) / seconds, middle + 1,
            static_cast<std::ptrdiff_t>(heap.back()) - static_cast<std::ptrdiff_t>(base));
        const auto fewest = std::min_element(monkey.framesIn.begin(), monkey.framesIn.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        std::printf("every room held for at least %ld frames (fewest: %s); %ld restarts of a room left\n",
                    fewest->second, fewest->first.c_str(), monkey.restarts);
        if (monkey.framesIn.size() != game.playedRooms().size() || fewest->second < frames * cycles) {
            std::fprintf(stderr, "tr_monkey: a room got fewer than its %ld frames\n", frames * cycles);
            status = 1;
        }
        if (peak > base + slack) {
            std::fprintf(stderr, "tr_monkey: the live heap grew by %zu bytes in the second half of the run\n",
                         peak - base);
            status = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(saveDir, ec);
    return status;
}
