// Tests: game/sound/sound_recipes.cpp
// The sound recipes (assets/sounds.json): effects, the music loop and its notes.

#include "fuzz/fuzz_support.h"
#include "game/sound/sound_recipes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Refusable(
        [&] { game::SoundRecipes::FromJson(engine::ParseJson(fuzz::Text(data, size)), "sounds.json"); });
}
