// Tests: game/core/game_parameters.cpp, game/core/asset_reader.cpp
// The tuning record (assets/GameParameters.json), its hop curve included.

#include "fuzz/fuzz_support.h"
#include "game/core/game_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Refusable([&] {
        game::GameParameters::FromJson(engine::ParseJson(fuzz::Text(data, size)), "GameParameters.json");
    });
}
