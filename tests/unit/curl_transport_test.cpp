// The desktop transport against collectors that misbehave at the socket: one
// that never answers must not hold a frame, nor the quit past its budget; a
// closed port fails the batch quickly and keeps its events.
#include "platform/net/curl_transport.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/silent_collector.h"

namespace tr {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

AnalyticsSettings quick(const std::string& url) {
    AnalyticsSettings s;
    s.collectorUrl = url;
    s.batchFrames = 10;
    s.quitBudgetMs = 300;
    return s;
}

TEST(CurlTransport, SilentCollectorNeverHoldsTheFrameNorTheQuit) {
    testing::SilentCollector collector;
    ASSERT_TRUE(collector.ok());
    AnalyticsSender sender(quick(collector.url()), std::make_unique<CurlTransport>(collector.url()));
    sender.start("prop", false);
    double slowest = 0;
    for (int f = 0; f < 600; ++f) {
        if (f % 5 == 0) sender.event("bench", "tick");
        const auto t = Clock::now();
        sender.frame();
        slowest = std::max(slowest, msSince(t));
    }
    // A blocking send would stall a frame for the whole answer timeout (30 s);
    // the bound leaves room for a busy machine's scheduling hiccups.
    EXPECT_LT(slowest, 100.0);
    EXPECT_EQ(sender.queued(), 120u);  // nothing answered, nothing lost
    const auto t = Clock::now();
    sender.quit();
    EXPECT_LT(msSince(t), 1000.0);
}

TEST(CurlTransport, RefusedConnectionFailsAndTheEventsWait) {
    std::string url;
    {
        testing::SilentCollector closed;  // a port that was free a moment ago
        url = closed.url();
    }
    CurlTransport t(url);
    t.post("{}");
    const auto start = Clock::now();
    AnalyticsTransport::Outcome o = AnalyticsTransport::Outcome::Busy;
    while (o == AnalyticsTransport::Outcome::Busy && msSince(start) < 5000) o = t.poll();
    EXPECT_EQ(o, AnalyticsTransport::Outcome::Failed);
    EXPECT_EQ(t.poll(), AnalyticsTransport::Outcome::Idle);
}

// A collector on this machine is reached directly, whatever its loopback
// address: through the environment's proxy (one that never answers) the
// post would hang, here it is refused at once by the closed port.
TEST(CurlTransport, EveryLoopbackAddressBypassesTheProxy) {
    testing::SilentCollector proxy;
    ASSERT_TRUE(proxy.ok());
    std::string closed;
    {
        testing::SilentCollector gone;
        closed = gone.url().substr(gone.url().rfind(':'));
    }
    ::setenv("http_proxy", proxy.url().substr(0, proxy.url().rfind('/')).c_str(), 1);
    ::setenv("HTTP_PROXY", proxy.url().substr(0, proxy.url().rfind('/')).c_str(), 1);
    for (const char* host : {"127.0.0.5", "127.1.2.3", "localhost", "LocalHost"}) {
        SCOPED_TRACE(host);
        CurlTransport t(std::string("http://") + host + closed);
        t.post("{}");
        const auto start = Clock::now();
        AnalyticsTransport::Outcome o = AnalyticsTransport::Outcome::Busy;
        while (o == AnalyticsTransport::Outcome::Busy && msSince(start) < 3000) o = t.poll();
        EXPECT_EQ(o, AnalyticsTransport::Outcome::Failed);
    }
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
}

}  // namespace
}  // namespace tr
