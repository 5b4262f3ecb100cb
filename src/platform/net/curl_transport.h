// The desktop's analytics transport: libcurl's multi interface, moved on once
// a frame, so a slow or silent collector never holds the loop. TLS is
// verified as curl does by default (peer and host name); redirects are not
// followed; only http and https are spoken.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics_sender.h"

namespace tr {

class CurlTransport final : public AnalyticsTransport {
public:
    explicit CurlTransport(std::string url);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void post(std::string body) override;
    Outcome poll() override;
    Outcome finish(int ms) override;

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
    std::string url_, body_;
    bool busy_ = false, added_ = false;
};

}  // namespace tr
