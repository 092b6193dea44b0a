#pragma once
// Read-only data shipped with the game, under one assets directory. Names are relative to it,
// use '/' between folders ("levels/start_a") and may not leave it.
//
// The directory is, in this order: $GAME_ASSETS; the "assets" folder beside the executable; the
// source tree's assets (for builds run in place).

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/asset_error.h"

namespace engine {

class Resources {
  public:
    // Parses assets/<name>.json (see ParseJson for its limits). Throws AssetError naming the file
    // when it is missing or refused, and also the line and column when it is not valid JSON.
    static nlohmann::json LoadJson(std::string_view name);
    // The whole file at the relative path (extension included), as bytes. Throws
    // MissingAssetError when nothing is there, and AssetError saying what was found in place of
    // a file (a folder, a pipe, a link loop), why it cannot be read, or that it is larger than
    // kMaxAssetSize.
    static std::string LoadText(std::string_view relativePath);
    // Every shipped asset is a few kilobytes: a larger one is damage, not data to load.
    static constexpr size_t kMaxAssetSize = size_t{4} << 20;
    // Absolute path of a file under the assets directory; throws AssetError for a path that would
    // leave it (absolute, or with a ".." step).
    static std::filesystem::path AssetPath(std::string_view relativePath);

    static std::filesystem::path AssetsDir();
    // Overrides the directory for the current Engine (tests); an empty path goes back to finding
    // it as above. A new Engine finds it again.
    static void SetAssetsDir(std::filesystem::path dir);
};

}  // namespace engine
