// Bad assets stop the game with one message that names the file and what is
// wrong, never with a crash: a copy of the shipped assets, broken one file at
// a time.
#include "platform/assets.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/offscreen.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

void spit(const fs::path& p, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream(p, std::ios::binary | mode).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class BadAssets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tr-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::copy(TR_ASSETS, root_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The problem a fresh load reports, as a path relative to the copy.
    std::string loadProblem() {
        GameSetup g;
        const auto e = g.load(root_);
        if (!e) return "";
        std::string m = e->message;
        const std::string prefix = root_.generic_string() + "/";
        for (std::size_t at; (at = m.find(prefix)) != std::string::npos;) m.erase(at, prefix.size());
        return m;
    }

    fs::path root_;
};

TEST_F(BadAssets, EachBrokenFileIsNamedWithWhatIsWrong) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        const char* message;
    } cases[] = {
        {"sprite missing", [](const fs::path& r) { fs::remove(r / "sprites/star.svg"); },
         "sprites/star.svg: missing (named by sprites.txt)"},
        {"sprite not an SVG", [](const fs::path& r) { spit(r / "sprites/star.svg", "GIF89a"); },
         "sprites/star.svg: not an SVG with a numeric width and height"},
        {"sprite without its size", [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg viewBox=\"0 0 9 9\"/>"); },
         "sprites/star.svg: not an SVG with a numeric width and height"},
        {"sprite sized infinite",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg width=\"inf\" height=\"10\"></svg>"); },
         "sprites/star.svg: not an SVG with a numeric width and height"},
        {"sprite absurdly large",
         [](const fs::path& r) { spit(r / "sprites/star.svg", "<svg width=\"1e9\" height=\"10\"></svg>"); },
         "sprites/star.svg: larger than 16384 units a side"},
        {"sprite line without a file",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_none \"\" origin=center\n", std::ios::app); },
         "a frame's file name is empty in "},
        {"frame list with a hole",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_gap star.svg,,star.svg origin=center\n", std::ios::app); },
         "a frame's file name is empty in star.svg,,star.svg"},
        {"sprite listed twice",
         [](const fs::path& r) { spit(r / "sprites/sprites.txt", "spr_star star.svg origin=center\n", std::ios::app); },
         "sprite spr_star is listed twice"},
        {"sound missing", [](const fs::path& r) { fs::remove(r / "sounds/click.wav"); },
         "sounds/click.wav: missing (named by sounds.txt)"},
        {"sound not a sound", [](const fs::path& r) { spit(r / "sounds/click.wav", "ID3 not a wave"); },
         "sounds/click.wav: not a WAV or Ogg Vorbis file"},
        {"sound cut short", [&](const fs::path& r) { spit(r / "sounds/click.wav", "RIFF\x10\0\0\0WAVEfmt "s); },
         "sounds/click.wav: not a WAV or Ogg Vorbis file"},
        {"sound without a format chunk",
         [](const fs::path& r) { spit(r / "sounds/click.wav", "RIFF\x24\0\0\0WAVEdata\x10\0\0\0"s + std::string(32, '\0')); },
         "sounds/click.wav: not a WAV or Ogg Vorbis file"},
        {"font missing", [](const fs::path& r) { fs::remove(r / "fonts/fnt_default.ttf"); },
         "fonts/fnt_default.ttf: the game's font is missing"},
        {"font not a font", [](const fs::path& r) { spit(r / "fonts/fnt_default.ttf", "<html>"); },
         "fonts/fnt_default.ttf: not a TrueType or OpenType font"},
        {"room in the order without a file", [](const fs::path& r) { fs::remove(r / "rooms/Cool.room"); },
         "rooms/order.txt: names Cool, which has no room file rooms/Cool.room"},
        {"room order empty", [](const fs::path& r) { spit(r / "rooms/order.txt", "# nothing\n"); },
         "rooms/order.txt: the room order is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_);
        fs::copy(TR_ASSETS, root_, fs::copy_options::recursive);
        c.breakIt(root_);
        EXPECT_NE(loadProblem().find(c.message), std::string::npos) << loadProblem();
    }
}

// What is found only when it is used stops the game there, naming the file.
class BadAssetsInUse : public BadAssets {
protected:
    std::unique_ptr<World> world(GameSetup& g) {
        EXPECT_FALSE(g.load(root_).has_value());
        audio_ = std::make_unique<HeadlessAudio>(g.assets);
        return g.makeWorld({audio_.get(), &ads_, &analytics_, &pages_}, log_);
    }
    std::unique_ptr<HeadlessAudio> audio_;
    HeadlessAds ads_{false};
    MemoryAnalytics analytics_;
    NoPages pages_;
    EventLog log_;
};

TEST_F(BadAssetsInUse, ABrokenRoomStopsTheGameWhenEntered) {
    spit(root_ / "rooms/Cool.room", "global_controller 0 0\n\nnonsense 1 2\n");
    GameSetup g;
    auto w = world(g);
    EXPECT_EXIT(w->enterRoom("Cool"), ::testing::ExitedWithCode(1), "rooms/Cool.room:3: unknown entity kind: nonsense");
    EXPECT_EXIT(w->enterRoom("Nowhere"), ::testing::ExitedWithCode(1), "rooms/Nowhere.room: no such room");
}

TEST_F(BadAssetsInUse, AnSvgThatCannotBeDrawnStopsTheGameWhenDrawn) {
    // The size is there for the tables, in a comment the SVG reader skips.
    spit(root_ / "sprites/star.svg", "<!-- <svg width=\"10\" height=\"10\"> --><nothing/>");
    GameSetup g;
    auto w = world(g);
    w->enterRoom("Tap");
    w->frame({});
    EXPECT_EXIT(
        {
            OffscreenCanvas canvas(g.assets);
            canvas.render(w->drawList());
        },
        ::testing::ExitedWithCode(1), "sprites/star.svg: not a drawable SVG");
}

TEST_F(BadAssetsInUse, ASoundThatCannotBeDecodedStopsTheGameWhenPlayed) {
    // A WAV header over data in a format no decoder here knows.
    std::string wav = "RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x55\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0data"s;
    wav += "\0\x08\0\0"s + std::string(2048, '\x7F');
    spit(root_ / "sounds/click.wav", wav);
    GameSetup g;
    ASSERT_FALSE(g.load(root_).has_value());
    EXPECT_EXIT(
        {
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            SDL_Init(SDL_INIT_AUDIO);
            SdlAudio audio(g.assets);
            if (audio.ok()) audio.play(g.assets.sound("snd_click"), false, 1, 1);
            std::exit(audio.ok() ? 0 : 2);
        },
        ::testing::ExitedWithCode(1), "sounds/click.wav: not a playable sound");
}

}  // namespace
}  // namespace tr
