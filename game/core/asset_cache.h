#pragma once
// A data asset loaded by name on first use and shared until the Engine goes: the record
// T::FromJson makes of assets/<T::kAssetName>.json. A load that fails caches nothing, so the next
// use tries again; a new Engine loads afresh, so edits a test makes to a record end with it.

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace game {

template <typename T>
class AssetCache final : public engine::Service {
  public:
    // Throws engine::AssetError naming the file (and field) when the asset is missing or bad.
    static T& Get() {
        std::unique_ptr<T>& record = engine::Engine::current().service<AssetCache>().record_;
        if (!record) {
            const std::string relative = fmt::format("{}.json", T::kAssetName);
            const std::string file = engine::Resources::AssetPath(relative).string();
            record = std::make_unique<T>(T::FromJson(engine::Resources::LoadJson(T::kAssetName), file));
        }
        return *record;
    }
    // The next Get loads the asset again.
    static void Unload() {
        if (auto* cache = engine::Engine::current().findService<AssetCache>()) cache->record_.reset();
    }

  private:
    std::unique_ptr<T> record_;
};

}  // namespace game
