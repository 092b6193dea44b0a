#pragma once
// Publishes one palette as the global shader colours and deals the next one from a shuffle bag,
// so every palette shows once before any repeats. The menu set-up and the retry buttons ask for a
// change; a new level by itself keeps the colours.

#include <memory>
#include <optional>
#include <vector>

#include "game/level/color_palette.h"
#include "game/util/random_bag.h"
#include "game/util/singleton.h"

namespace game {

class ColorManager final : public Singleton<ColorManager> {
  public:
    using PalettePtr = std::shared_ptr<const ColorPalette>;

    PalettePtr currentPalette;
    // Set by the scene builder; when left empty, the start step loads assets/palettes.json.
    std::vector<PalettePtr> palettes;
    std::optional<RandomBag<PalettePtr>> palettesBag;  // made at start

    void Start() override;

    // Nothing for an empty palette; otherwise publishes its twelve colours.
    void ChangeColors(PalettePtr colorPalette);
    // Before the start step there is no bag yet: a uniform pick, which may repeat the current one.
    void ChangeRandomPalette();
};

}  // namespace game
