/*
 * Fetches http and https addresses through libcurl into a size-limited string. GetUrl blocks its
 * calling thread for the whole transfer, while Write collects the chunks into a Download on
 * GetUrl's stack. The page text and connection checks reduce its result to a string or a yes/no,
 * and GetUrlAsync makes the same call on a detached thread and waits for a flag. The stored probe
 * is shared by the whole process.
 */
#include "game/util/velmora_http.h"

#include <atomic>
#include <thread>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace game::VelmoraUtils {

namespace {

struct Download {
    std::string body;
    std::size_t maxBytes = 0;
    bool cut = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // The body never grows past maxBytes, so this cannot wrap below zero. With a limit of 10 and 8
    // bytes held, a chunk of 5 adds 2 and sets cut.
    const std::size_t room = download.maxBytes - download.body.size();
    if (bytes > room) {
        download.body.append(data, room);
        download.cut = true;
        return 0;  // stops the transfer: the rest is not wanted
    }
    download.body.append(data, bytes);
    return bytes;
}

void InitCurlOnce() {
    // GetUrl can run on several threads at once; call_once makes the others wait until the global
    // set-up has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

InternetProbe& Probe() {
    static InternetProbe probe;
    return probe;
}

}  // namespace

HttpResult GetUrl(const std::string& url, std::size_t maxBytes, HttpTimeouts timeouts) {
    InitCurlOnce();
    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "could not start an HTTP request";
        return result;
    }
    Download download;
    download.maxBytes = maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe off the main thread
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(download.body);
    // A write error with cut set only means the limit was reached, so the shortened body is kept
    // and the status decides, as for a full transfer.
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && download.cut)) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return result;
    }
    result.ok = result.status >= 200 && result.status <= 299;
    if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
    return result;
}

std::string GetHtmlFromUri(const std::string& resource, HttpTimeouts timeouts) {
    HttpResult result = GetUrl(resource, kHtmlPeekBytes, timeouts);
    return result.ok ? std::move(result.body) : std::string();
}

void SetInternetProbe(InternetProbe probe) {
    Probe() = std::move(probe);
}
const InternetProbe& GetInternetProbe() {
    return Probe();
}

bool CheckInternet() {
    return CheckInternet(GetInternetProbe());
}

bool CheckInternet(const InternetProbe& probe) {
    const HttpResult result = GetUrl(probe.url, probe.maxBytes, probe.timeouts);
    // The marker must lie within the first maxBytes of the body; a 2xx page without it, such as a
    // network's login page, counts as offline.
    return result.ok && result.body.find(probe.marker) != std::string::npos;
}

engine::Task<HttpResult> GetUrlAsync(std::string url, std::size_t maxBytes, HttpTimeouts timeouts) {
    struct Shared {
        std::atomic<bool> done{false};
        HttpResult result;
    };
    // Thread and coroutine share ownership, so the state outlives whichever ends first.
    auto shared = std::make_shared<Shared>();
    std::thread([shared, url, maxBytes, timeouts] {
        // Written before the release store, so the acquire load that sees true also sees the
        // complete result.
        shared->result = GetUrl(url, maxBytes, timeouts);
        shared->done.store(true, std::memory_order_release);
    }).detach();
    // A named wait: GCC 12 frees a capturing lambda twice when it is a temporary of the co_await.
    const engine::WaitUntil answered{[shared] { return shared->done.load(std::memory_order_acquire); }};
    co_await answered;
    co_return shared->result;
}

}  // namespace game::VelmoraUtils
