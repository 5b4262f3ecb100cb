#include "platform/fatal.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace tr {
namespace {
FatalHandler handler = nullptr;
}

void setFatalHandler(FatalHandler h) { handler = h; }

void fatal(const std::string& message) {
    std::fprintf(stderr, "trickrooms: %s\n", message.c_str());
    if (handler) handler(message);
    std::exit(1);
}

void waitForMessageBox(const std::function<void()>& box) {
    // A library's handler (SDL's turns them into a quit event that nobody
    // reads any more) would keep the game waiting on the box.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
    std::fflush(nullptr);
    const pid_t game = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        box();
        return;
    }
    if (child == 0) {
        // The box may be a program of its own (SDL starts one): a group of
        // its own lets the whole box go at once when the game is gone.
        ::setpgid(0, 0);
        struct sigaction gameGone {};
        gameGone.sa_handler = [](int) { ::kill(0, SIGKILL); };
        ::sigaction(SIGTERM, &gameGone, nullptr);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != game) ::_exit(0);  // the game ended before the line above
        box();
        ::_exit(0);
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace tr
