#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw std::runtime_error(
            fmt::format("{}: cannot create the folder: {}", folder.string(), ec.message()));
    const std::filesystem::path file = folder / FolderLock::kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // In a folder nobody may write to, a lock file that is not there cannot be made by another
    // game either, and without writes no progress can be lost: play unlocked.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT) return;
    }
    if (fd_ < 0)
        throw std::runtime_error(
            fmt::format("{}: cannot be opened: {}", file.string(), std::strerror(errno)));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw FolderInUse(
                fmt::format("the data folder {} is in use by another running game", folder.string()));
        throw std::runtime_error(
            fmt::format("{}: cannot be locked: {}", file.string(), std::strerror(error)));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace engine
