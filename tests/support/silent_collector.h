// A collector on 127.0.0.1 that takes connections and never answers: the
// kernel completes the handshake for the listening socket's backlog, and
// nothing ever reads or replies. For the tests and the benchmark that show
// a hung collector never holds the game's frame.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace tr::testing {

class SilentCollector {
public:
    SilentCollector() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~SilentCollector() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentCollector(const SilentCollector&) = delete;
    SilentCollector& operator=(const SilentCollector&) = delete;

    bool ok() const { return port_ != 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace tr::testing
