#pragma once
// The folder of this run's profile store and analytics, held by this game alone while it runs.
// A throw-away folder is a fresh one under the system's temporary folder, removed at the end: for
// runs that must not touch the player's profile (the bot playing where there is no display, a
// replay that brings its own starting profile).

#include <filesystem>
#include <memory>

#include "engine/platform/folder_lock.h"

namespace app {

class DataFolder {
  public:
    // Throws engine::FolderInUse when another running game holds `dir`.
    static std::unique_ptr<DataFolder> Given(const std::filesystem::path& dir);
    static std::unique_ptr<DataFolder> ThrowAway();
    ~DataFolder();

    const std::filesystem::path& path() const { return path_; }
    bool throwAway() const { return throwAway_; }

  private:
    DataFolder(std::filesystem::path path, bool throwAway);
    std::filesystem::path path_;
    bool throwAway_;
    engine::FolderLock lock_;
};

}  // namespace app
