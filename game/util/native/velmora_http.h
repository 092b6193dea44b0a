#pragma once
// HTTP GET through libcurl, for http and https only (redirects included). GetUrl blocks its
// caller until the answer or a time-out; from the frame loop, await GetUrlAsync instead, which
// fetches on the Engine's HTTP worker thread and never holds up a frame.

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/task/task.h"

namespace game::VelmoraUtils {

struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{10000};
};

struct HttpResult {
    bool ok = false;    // a response with status 200..299 arrived
    long status = 0;    // 0 when no response arrived
    std::string body;   // at most the requested number of bytes
    std::string error;  // why ok is false
};

// Reads at most maxBytes of the body; a longer body is cut there and still counts as ok.
HttpResult GetUrl(const std::string& url, std::size_t maxBytes, HttpTimeouts timeouts = {});

// GetUrl on the current Engine's one HTTP worker, requests in the order they were made; the task
// resumes (checked once per frame) when the answer is in. A routine stopped meanwhile leaves the
// worker to finish the request and drop its answer. When the Engine goes it stops the request
// under way and joins the worker.
engine::Task<HttpResult> GetUrlAsync(std::string url, std::size_t maxBytes, HttpTimeouts timeouts = {});

inline constexpr std::size_t kHtmlPeekBytes = 80;
// The first 80 bytes of a 2xx answer's body, or "" for any other status or failure.
std::string GetHtmlFromUri(const std::string& resource, HttpTimeouts timeouts = {});

// What CheckInternet fetches and the text the start of that page must contain. A captive
// portal answers 200 with its own page, so the status alone proves nothing.
struct InternetProbe {
    std::string url = "https://example.com/";
    std::string marker = "Example Domain";
    std::size_t maxBytes = kHtmlPeekBytes;
    HttpTimeouts timeouts;
};
void SetInternetProbe(InternetProbe probe);
const InternetProbe& GetInternetProbe();

bool CheckInternet();
bool CheckInternet(const InternetProbe& probe);

}  // namespace game::VelmoraUtils
