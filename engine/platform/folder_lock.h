#pragma once
// One running game per data folder: two games writing back their own copies of the profile would
// lose each other's progress. The lock is the operating system's (flock on "hopline.lock" in the
// folder), so it goes with the process however it ends, and a folder left by a killed game is free.

#include <filesystem>
#include <stdexcept>

namespace engine {

// The folder is held by another process (or another FolderLock of this one).
struct FolderInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FolderLock {
  public:
    static constexpr const char* kFileName = "hopline.lock";
    // Creates the folder when needed. Throws FolderInUse, or std::runtime_error naming the folder
    // when the lock file cannot be made.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    int fd_ = -1;
};

}  // namespace engine
