#pragma once
// How each particle effect is made, read from assets/effects.json: an effect is a list of
// particle systems, each with its emitter settings, its look and, for the bursts that take their
// piece's colour, how that colour is used. Everything is checked on load; a bad value is an
// AssetError naming the file and the field.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "content/look/effects_look.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"

namespace content::look {

// Glow adds light (sparks, flashes), Soft is a round see-through blob (smoke), Paper a square
// flake (confetti).
enum class ParticleLook { Glow, Soft, Paper };

// A colour of the recipe's own, or the piece's colour mixed towards white by `pieceLighter`.
struct RecipeColor {
    engine::Color color{1};
    std::optional<float> pieceLighter;

    engine::Color For(const engine::Color& piece) const;
};

struct ParticleRecipe {
    engine::ParticleSettings settings;  // its start colours are those of `startColor`, `startColorMax`
    ParticleLook look = ParticleLook::Glow;
    engine::Vec3 turn{0};  // Euler degrees; a system turned gets an object of its own
    RecipeColor startColor, startColorMax;
};

struct EffectRecipes {
    static constexpr int kEffects = static_cast<int>(Effect::TargetBurst) + 1;
    // The systems of each effect, in the file's order (the order they are added and seeded in).
    std::array<std::vector<ParticleRecipe>, kEffects> systems;

    const std::vector<ParticleRecipe>& Of(Effect effect) const { return systems[static_cast<int>(effect)]; }

    static constexpr std::string_view kAssetName = "effects";
    // Loaded on the first call under an Engine; throws engine::AssetError when the file is bad.
    static const EffectRecipes& Instance();
    static EffectRecipes FromJson(const nlohmann::json& root, std::string_view file);
};

}  // namespace content::look
