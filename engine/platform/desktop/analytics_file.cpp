#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/platform.h"

namespace engine {

namespace {

// Writes all of `bytes` at the file's end; false at the first write that fails.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

// A line lands whole or not at all: what a full disk let through of it is cut off again, so the
// next line never joins a torn one.
std::string WriteAnalyticsLine(const std::filesystem::path& file, const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat before {};
    std::string failure;
    if (::fstat(fd, &before) != 0) {
        failure = std::strerror(errno);
    } else {
        // A line a crash left without its end is closed first, so that this one stands alone.
        char last = '\n';
        if (before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) != 1) last = '\n';
        const std::string whole = last == '\n' ? line : "\n" + line;
        if (!WriteAll(fd, whole)) {
            failure = std::strerror(errno);
            if (::ftruncate(fd, before.st_size) != 0) failure += ", and the part written stays";
        }
    }
    if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    return failure;
}

}  // namespace engine
