#pragma once
// The user's folders for the game's files, by the XDG base-directory rules (a relative path in the
// variable is ignored): what must be kept goes in $XDG_DATA_HOME/hopline (else
// ~/.local/share/hopline), what can be made again in $XDG_CACHE_HOME/hopline (else
// ~/.cache/hopline).

#include <filesystem>

namespace engine {

// Throw std::runtime_error when neither the variable nor a home folder is known.
std::filesystem::path UserDataFolder();
std::filesystem::path UserCacheFolder();

}  // namespace engine
