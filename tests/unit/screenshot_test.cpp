// A screenshot is written whole or not at all: one the disk cannot hold
// leaves neither a cut PNG nor a stray temporary file, and an older picture
// of the same name stays as it was.
#include "platform/sdl/offscreen.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sim_runner.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

TEST(Screenshot, OneTheDiskCannotHoldLeavesNothingCut) {
    const fs::path dir = fs::temp_directory_path() / ("tr-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "tap.png";
    std::ofstream(shot) << "the older picture";
    DrawList list;
    list.sprite({testing::shippedGame().assets.sprite("spr_button_blue"), 0, 400, 640, 1, 1, 0, 1});
    // In a child whose files may not grow past 4 KiB, as on a disk that is
    // all but full; the write fails with EFBIG instead of a signal.
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        OffscreenCanvas canvas(testing::shippedGame().assets);
        const std::string why = canvas.savePng(list, shot);
        ::_exit(why.find("cannot write " + shot.generic_string() + ": File too large") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(shot);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the older picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // With room to spare it replaces the older picture.
    OffscreenCanvas canvas(testing::shippedGame().assets);
    EXPECT_EQ(canvas.savePng(list, shot), "");
    EXPECT_GT(fs::file_size(shot), 4096u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tr
