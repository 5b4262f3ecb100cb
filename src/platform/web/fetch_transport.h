// The browser's analytics transport: fetch() for each batch, one at a time,
// its outcome read back once a frame. The requests are keepalive ones, which
// outlive the page as a beacon does, so quitting has nothing to wait for.
#pragma once

#include <string>

#include "platform/analytics_sender.h"

namespace tr {

class FetchTransport final : public AnalyticsTransport {
public:
    explicit FetchTransport(std::string url) : url_(std::move(url)) {}
    void post(std::string body) override;
    Outcome poll() override;
    Outcome finish(int ms) override;

private:
    std::string url_;
};

}  // namespace tr
