/*
 * Appends one line to a file, creating its folder first, and opens and closes the file on each
 * call so no handle is kept between reports.
 */
#include "engine/platform/analytics_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

std::string WriteAnalyticsLine(const std::filesystem::path& file, const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* f = std::fopen(file.c_str(), "a");
    if (!f) return std::strerror(errno);
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fflush(f) == 0;
    // Saved before fclose, which may overwrite errno; the saved value explains a failed write or
    // flush, the fresh one a failed close.
    const int error = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) return std::strerror(written ? errno : error);
    return {};
}

}  // namespace engine
