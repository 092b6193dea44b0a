#pragma once
// Numbered file names, and the stand-in for saving editor assets.

#include <filesystem>
#include <string>

namespace game::AssetDatabaseHelper {

// name + n (at least three digits: 000, 001, ..., 1000) + extension for the first n whose file
// does not exist under path; without the extension when includeExtension is false (the test
// for existing files still uses it). Throws std::invalid_argument when name or extension would
// reach outside path, std::runtime_error after 100000 names in use.
std::string GetUniqueFileName(const std::filesystem::path& path, const std::string& name,
                              const std::string& extension, bool includeExtension = true);

// Returns "" and saves nothing: assets are written by the editor's asset database, which does
// not exist in a running game.
template <typename Asset>
std::string SaveAsset(const Asset&, const std::string& /*path*/, const std::string& /*name*/,
                      const std::string& /*extension*/ = ".asset") {
    return {};
}

}  // namespace game::AssetDatabaseHelper
