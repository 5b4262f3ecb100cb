#include "platform/web/fetch_transport.h"

#include <emscripten.h>

#include "platform/config.h"
// The browser build's makeAnalytics(), over fetch.
#include "platform/analytics_sender.h"

namespace tr {
namespace {

EM_JS(void, js_post, (const char* url, const char* body, int len),
      { TR.post(UTF8ToString(url), UTF8ToString(body, len)); });
EM_JS(int, js_poll, (), { return TR.pollPost(); });

}  // namespace

void FetchTransport::post(std::string body) { js_post(url_.c_str(), body.data(), static_cast<int>(body.size())); }

AnalyticsTransport::Outcome FetchTransport::poll() {
    switch (js_poll()) {
        case 1: return Outcome::Busy;
        case 2: return Outcome::Delivered;
        case 3: return Outcome::Failed;
        default: return Outcome::Idle;
    }
}

AnalyticsTransport::Outcome FetchTransport::finish(int) { return poll(); }

std::unique_ptr<AnalyticsSender> makeAnalytics(const std::filesystem::path&, std::string url, bool free) {
    AnalyticsSettings s;
    s.collectorUrl = url;
    // The waiting queue is a file of the module's own, which the page keeps
    // in localStorage, so it outlives a closed or killed tab.
    s.queueFile = kWebQueueFile;
    s.gameVersion = config::kVersion;
    s.edition = free ? "free" : "adfree";
    std::unique_ptr<AnalyticsTransport> t;
    if (!url.empty()) t = std::make_unique<FetchTransport>(std::move(url));
    return std::make_unique<AnalyticsSender>(std::move(s), std::move(t));
}

std::unique_ptr<AnalyticsSender> makeAnalytics(const std::filesystem::path& saveDir) {
    return makeAnalytics(saveDir, config::kAnalyticsUrl, config::kFreeEdition == 1);
}

}  // namespace tr
