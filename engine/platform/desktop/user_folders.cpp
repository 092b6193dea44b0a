/*
 * Works out the two per-user folders from the environment, without creating them or checking that
 * they exist. Both public functions go through one lookup and differ only in the variable and the
 * path below home.
 */
#include "engine/platform/desktop/user_folders.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

std::filesystem::path UserFolder(const char* variable, const std::filesystem::path& belowHome) {
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "hopline";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the password entry then supplies the directory, and a user
    // without one ends in the throw.
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home) throw std::runtime_error(fmt::format("neither {} nor a home directory is known", variable));
    return std::filesystem::path(home) / belowHome / "hopline";
}

}  // namespace

std::filesystem::path UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path UserCacheFolder() {
    return UserFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace engine
