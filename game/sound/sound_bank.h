#pragma once
// The game's sounds, made once per Engine from the recipes: every effect and the music loop are
// rendered into the audio service when it can be heard, and not at all on the silent sink (a
// headless run pays nothing for them). The recipes are read and checked either way, so a bad
// file is refused wherever the game runs. An output not heard yet (a browser's, until the first
// gesture) lets the making wait for Make(), so that it does not hold up the start.
//
// Levelling: an effect is rendered at its volume and then turned down where needed, so that at
// its loudest it is no louder than the music at its loudest by more than loudnessMargin dB, and
// its peaks stay below full scale whatever the recipe says. The music it is measured against is
// the music at effectsLevelledAt, not at the volume it plays at: quieter music, or none, leaves
// the effects as they were mixed.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/sound/sound_recipes.h"

namespace game {

class SoundBank : public engine::Service {
  public:
    static constexpr float kHighestPeak = 0.9f;

    // Reads assets/sounds.json, and renders if the output is heard now; later calls do nothing.
    // Throws engine::AssetError for a bad file or one that lacks an effect the game plays.
    void Load();
    bool loaded() const { return recipes_.has_value(); }
    // Renders what Load() left (nothing on the silent sink); later calls do nothing. After Load().
    void Make();
    bool made() const { return made_; }
    const SoundRecipes& recipes() const { return *recipes_; }
    // Empty when nothing was rendered (the silent sink) or no effect has that name.
    engine::SoundId effect(std::string_view name) const;
    engine::SoundId music() const { return music_; }

    // The music at its volume, as it is heard.
    static std::vector<float> RenderMusic(const SoundRecipes& recipes);
    // The loudness effects are levelled against: the music's at effectsLevelledAt.
    static float LevellingLoudness(const SoundRecipes& recipes);
    // The effect at its volume, levelled against music of loudness `musicLoudness`.
    static std::vector<float> RenderEffect(const SoundRecipes& recipes, const SoundRecipes::Effect& effect,
                                           float musicLoudness);

  private:
    std::optional<SoundRecipes> recipes_;
    std::unordered_map<std::string, engine::SoundId> effects_;
    engine::SoundId music_;
    bool made_ = false;
};

}  // namespace game
