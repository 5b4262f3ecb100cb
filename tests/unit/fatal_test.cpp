// A fatal message's box never holds the game: signals still end it, and the
// box goes with it.
#include "platform/fatal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Gone, or a zombie nobody reaps (a container's first process may not).
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return !(stat >> pidField >> name >> state) || state == "Z";
}

bool becomesGone(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        if (gone(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Game {
    pid_t pid = -1;
    pid_t box = -1;
};

// A game whose fatal box waits for ever, as one does without a window
// manager, with SIGTERM and SIGINT caught the way SDL catches them.
Game gameWithAStuckBox() {
    int p[2];
    EXPECT_EQ(::pipe(p), 0);
    Game g;
    g.pid = ::fork();
    if (g.pid == 0) {
        std::signal(SIGTERM, [](int) {});
        std::signal(SIGINT, [](int) {});
        // The box is a program of its own, as SDL's is, started by the
        // process that waits for it.
        tr::waitForMessageBox([&] {
            const pid_t program = ::fork();
            if (program == 0) {
                for (;;) ::pause();
            }
            if (::write(p[1], &program, sizeof program) != sizeof program) ::_exit(3);
            ::waitpid(program, nullptr, 0);
        });
        ::_exit(0);
    }
    ::close(p[1]);
    EXPECT_EQ(::read(p[0], &g.box, sizeof g.box), static_cast<ssize_t>(sizeof g.box));
    ::close(p[0]);
    return g;
}

TEST(FatalBox, EveryEndingSignalEndsTheGameAndTheBoxGoesWithIt) {
    for (const int sig : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(sig);
        const Game g = gameWithAStuckBox();
        ASSERT_GT(g.box, 0);
        EXPECT_FALSE(gone(g.box));
        ASSERT_EQ(::kill(g.pid, sig), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(g.pid, &status, 0), g.pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(becomesGone(g.box));
        ::kill(g.box, SIGKILL);  // whatever the outcome, leave nothing behind
    }
}

TEST(FatalBox, ClosingTheBoxLetsTheGameGoOn) {
    const pid_t game = ::fork();
    if (game == 0) {
        bool shown = false;
        tr::waitForMessageBox([&] { shown = true; });
        ::_exit(shown ? 1 : 0);  // shown in the child, not here
    }
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
