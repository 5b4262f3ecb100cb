// The browser's analytics transport: fetch() for each batch, one at a time,
// its outcome read back once a frame. As the page is hidden (the last moment
// a phone's tab is sure to see) the batches go by sendBeacon instead, which
// the browser delivers even if the tab is then killed, so quitting has
// nothing to wait for.
#pragma once

#include <string>

#include "platform/analytics_sender.h"

namespace tr {

// The analytics queue's file in the module's file system; the page restores
// it from localStorage at start and copies it back as it changes.
inline constexpr const char* kWebQueueFile = "/analytics/queue.json";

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
