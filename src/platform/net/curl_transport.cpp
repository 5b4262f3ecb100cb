/*
 * Sends one JSON body at a time to a collector over libcurl and builds the analytics sender that
 * uses it. post() stores the body and attaches the one easy handle to the multi handle; no bytes
 * move until poll() drives the transfer. poll() reports the result once and detaches the handle,
 * which makes room for the next post(). finish() repeats poll() up to a time limit. busy_ means a
 * post awaits its result, and added_ means the easy handle is attached to the multi handle.
 */
#include "platform/net/curl_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/config.h"

namespace tr {

struct CurlTransport::Handles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl keeps a pointer to this buffer, so it must live as long as the easy handle.
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// The collector's answer is not read; it is only kept from the terminal.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Whether the address names this machine. Such a request never leaves it,
// so it must never go out through a proxy, in the clear.
bool loopback(const std::string& url) {
    CURLU* u = curl_url();
    char* host = nullptr;
    const bool parsed = u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    // An address that does not parse gives an empty host. The text is copied here because
    // curl_free() releases the original next.
    std::string h = parsed && host ? host : "";
    curl_free(host);
    curl_url_cleanup(u);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return AnalyticsSender::loopbackHost(h);
}

}  // namespace

CurlTransport::CurlTransport(std::string url) : h_(std::make_unique<Handles>()), url_(std::move(url)) {
    // libcurl's own process-wide set-up, made once and never undone.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // An early return leaves a handle null; post() then attaches nothing and the next poll()
    // answers Failed.
    if (!ready) return;
    h_->multi = curl_multi_init();
    h_->easy = curl_easy_init();
    if (!h_->multi || !h_->easy) return;
    h_->headers = curl_slist_append(h_->headers, "Content-Type: application/json");
    CURL* e = h_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, h_->headers);
    curl_easy_setopt(e, CURLOPT_USERAGENT, (std::string("TrickRooms/") + config::kVersion).c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A loopback collector is reached directly, never through a proxy,
    // whatever the environment's proxy settings say.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    if (loopback(url_)) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, h_->error);
}

CurlTransport::~CurlTransport() {
    // The easy handle must leave the multi handle before either is cleaned up, and the header list
    // goes last because the easy handle points to it.
    if (added_) curl_multi_remove_handle(h_->multi, h_->easy);
    if (h_->easy) curl_easy_cleanup(h_->easy);
    if (h_->multi) curl_multi_cleanup(h_->multi);
    curl_slist_free_all(h_->headers);
}

void CurlTransport::post(std::string body) {
    // A body posted while another is in progress is dropped, since replacing body_ would pull the
    // bytes from under curl.
    if (busy_) return;
    body_ = std::move(body);
    busy_ = true;
    added_ = false;
    if (!h_->multi || !h_->easy) return;  // poll reports the failure
    // curl keeps a pointer to the body, not a copy: it lives in body_.
    curl_easy_setopt(h_->easy, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(h_->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    added_ = curl_multi_add_handle(h_->multi, h_->easy) == CURLM_OK;
}

CurlTransport::Outcome CurlTransport::poll() {
    if (!busy_) return Outcome::Idle;
    if (!added_) {
        busy_ = false;
        return Outcome::Failed;
    }
    int running = 0;
    if (curl_multi_perform(h_->multi, &running) != CURLM_OK) {
        // Detaching lets the next post() add the same handle again.
        curl_multi_remove_handle(h_->multi, h_->easy);
        busy_ = added_ = false;
        return Outcome::Failed;
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(h_->multi, &left)) {
        if (m->msg != CURLMSG_DONE || m->easy_handle != h_->easy) continue;
        long status = 0;
        curl_easy_getinfo(h_->easy, CURLINFO_RESPONSE_CODE, &status);
        // A 204 counts as delivered; a 302 fails, as redirects are not followed.
        const bool ok = m->data.result == CURLE_OK && status >= 200 && status < 300;
        curl_multi_remove_handle(h_->multi, h_->easy);
        busy_ = added_ = false;
        return ok ? Outcome::Delivered : Outcome::Failed;
    }
    return Outcome::Busy;
}

// Returning Busy at the limit leaves the transfer attached, so a later poll() can carry it on.
CurlTransport::Outcome CurlTransport::finish(int ms) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const Outcome o = poll();
        if (o != Outcome::Busy) return o;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return Outcome::Busy;
        // Wakes early on socket activity, otherwise after at most 50 ms: with 120 ms left and a
        // silent collector, the waits are about 50, 50 and 20.
        curl_multi_poll(h_->multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 50)), nullptr);
    }
}

std::unique_ptr<AnalyticsSender> makeAnalytics(const std::filesystem::path& saveDir, std::string url, bool free) {
    AnalyticsSettings s;
    // Copied, not moved, because the transport takes url below.
    s.collectorUrl = url;
    if (!saveDir.empty()) s.queueFile = saveDir / "analytics-queue.json";
    s.gameVersion = config::kVersion;
    s.edition = free ? "free" : "adfree";
    std::unique_ptr<AnalyticsTransport> t;
    // With an empty url the sender gets a null transport.
    if (!url.empty()) t = std::make_unique<CurlTransport>(std::move(url));
    return std::make_unique<AnalyticsSender>(std::move(s), std::move(t));
}

std::unique_ptr<AnalyticsSender> makeAnalytics(const std::filesystem::path& saveDir) {
    return makeAnalytics(saveDir, config::kAnalyticsUrl, config::kFreeEdition == 1);
}

}  // namespace tr
