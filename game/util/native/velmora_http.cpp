/*
 * Performs HTTP GETs with libcurl, one blocking transfer per call of Fetch. The synchronous
 * functions call it on their own thread, while GetUrlAsync queues it for a worker thread and polls
 * a flag until the result is in. Bodies are capped as they stream in, and going past the cap ends
 * the transfer without turning it into an error. The internet check builds on this by looking for
 * a marker text in the capped body.
 */
#include "game/util/native/velmora_http.h"

#include <curl/curl.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"

namespace game::VelmoraUtils {

namespace {

// What Write fills during one transfer. The cut flag lets Fetch tell a stop at the limit from a
// real write failure, as libcurl reports both with the same code.
struct Download {
    std::string body;
    std::size_t maxBytes = 0;
    bool cut = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // The body never grows past maxBytes, so this cannot wrap. With a limit of 80 and 60 bytes
    // held, a chunk of 50 finds room for 20: those are kept and the transfer stops. A chunk that
    // fits exactly is not a cut.
    const std::size_t room = download.maxBytes - download.body.size();
    if (bytes > room) {
        download.body.append(data, room);
        download.cut = true;
        return 0;  // stops the transfer: the rest is not wanted
    }
    download.body.append(data, bytes);
    return bytes;
}

// Requests can start on the worker and on a caller's thread at the same time; call_once makes the
// later one wait until libcurl's global set-up is finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

InternetProbe& Probe() {
    static InternetProbe probe;
    return probe;
}

// Aborts a transfer once `stop` is set; checked by libcurl about once a second and on progress.
int StopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abandon the transfer, so curl_easy_perform comes back with
    // an error.
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

HttpResult Fetch(const std::string& url, std::size_t maxBytes, HttpTimeouts timeouts,
                 const std::atomic<bool>* stop);

// The requests of GetUrlAsync, one after another on one thread that belongs to the Engine. When
// the Engine goes, a transfer under way is stopped, those not begun are dropped, and the thread is
// joined: no request outlives the run that made it.
class HttpWorker final : public engine::Service {
  public:
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    HttpWorker() : thread_([this] { Run(); }) { pthread_setname_np(thread_.native_handle(), kThreadName); }
    ~HttpWorker() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex although it is atomic: otherwise the worker could test it, find
            // it false, and miss the notification before it sleeps, leaving join waiting forever.
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void Post(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

  private:
    static constexpr const char* kThreadName = "http worker";  // as debuggers and /proc show it

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Tested before the queue is touched, so jobs still waiting at shutdown are
                // dropped.
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs with the mutex released, so Post never waits for a transfer, and gets the flag
            // so that a running transfer can be aborted.
            job(stopping_);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace

HttpResult GetUrl(const std::string& url, std::size_t maxBytes, HttpTimeouts timeouts) {
    return Fetch(url, maxBytes, timeouts, nullptr);
}

namespace {

HttpResult Fetch(const std::string& url, std::size_t maxBytes, HttpTimeouts timeouts,
                 const std::atomic<bool>* stop) {
    InitCurlOnce();
    HttpResult result;
    // The deleter frees the handle on every way out.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "could not start an HTTP request";
        return result;
    }
    Download download;
    download.maxBytes = maxBytes;
    // libcurl writes its message here during the transfer. Starting empty lets the code below fall
    // back to the generic text for the error code.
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
    // Without a stop flag, as in GetUrl, only the time-outs bound the transfer.
    if (stop) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, stop);
    }

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(download.body);
    // A write error after a cut is the expected end of a long body, so it goes on to the status
    // check. That check still applies: a long 404 page is cut and yet not ok.
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && download.cut)) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return result;
    }
    result.ok = result.status >= 200 && result.status <= 299;
    if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
    return result;
}

}  // namespace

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
    // Only the bytes kept are searched, so a marker beyond probe.maxBytes counts as no connection.
    return result.ok && result.body.find(probe.marker) != std::string::npos;
}

engine::Task<HttpResult> GetUrlAsync(std::string url, std::size_t maxBytes, HttpTimeouts timeouts) {
    // Owned jointly by the queued job and the waiting task, so the worker still has a valid place
    // to write if the task is destroyed first.
    struct Shared {
        std::atomic<bool> done{false};
        HttpResult result;
    };
    auto shared = std::make_shared<Shared>();
    engine::Engine::current().service<HttpWorker>().Post(
        [shared, url, maxBytes, timeouts](const std::atomic<bool>& stopping) {
            shared->result = Fetch(url, maxBytes, timeouts, &stopping);
            // The release store pairs with the acquire load in the wait: once done reads true, the
            // result written before it is fully visible to the resuming thread.
            shared->done.store(true, std::memory_order_release);
        });
    // A named wait: GCC 12 frees a capturing lambda twice when it is a temporary of the co_await.
    const engine::WaitUntil answered{[shared] { return shared->done.load(std::memory_order_acquire); }};
    co_await answered;
    co_return shared->result;
}

}  // namespace game::VelmoraUtils
