// Tests: game/core/prefabs_manager.cpp
// The catalogue of templates (assets/PrefabsManager.json).

#include "fuzz/fuzz_support.h"
#include "game/core/prefabs_manager.h"

// Parses the input as JSON and builds a template catalogue from it, accepting the loader's
// refusals.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Refusable([&] {
        game::PrefabsManager::FromJson(engine::ParseJson(fuzz::Text(data, size)), "PrefabsManager.json");
    });
}
