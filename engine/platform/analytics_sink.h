#pragma once
// Where analytics lines go: appended to analytics.jsonl on a desktop (desktop/analytics_file.cpp),
// the browser's console in the browser build (web/web_analytics_console.cpp).

#include <filesystem>
#include <string>

namespace engine {

// Writes one line (with its newline); the reason when it could not, else empty.
std::string WriteAnalyticsLine(const std::filesystem::path& file, const std::string& line);

}  // namespace engine
