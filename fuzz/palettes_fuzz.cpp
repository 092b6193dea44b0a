// Tests: game/level/color_palette.cpp
// The colour palettes (assets/palettes.json).

#include "fuzz/fuzz_support.h"
#include "game/level/color_palette.h"

// Turns the input into JSON and then palettes; text that is not JSON is refused before the palette
// loader runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Refusable(
        [&] { game::ColorPalette::FromJson(engine::ParseJson(fuzz::Text(data, size)), "palettes.json"); });
}
