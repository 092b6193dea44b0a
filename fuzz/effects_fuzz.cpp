// Tests: content/look/effect_recipes.cpp
// The particle recipes (assets/effects.json).

#include "content/look/effect_recipes.h"
#include "fuzz/fuzz_support.h"

// Parses the input as JSON and hands it to the recipe loader, with Refusable absorbing the
// expected refusals.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Refusable([&] {
        content::look::EffectRecipes::FromJson(engine::ParseJson(fuzz::Text(data, size)), "effects.json");
    });
}
