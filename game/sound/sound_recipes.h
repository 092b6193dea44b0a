#pragma once
// How every sound of the game is made, read from assets/sounds.json: each effect is a patch of
// tones for the synthesizer, the music is a loop of notes on a beat grid played by named
// instruments, and a few values say how the game plays them (how a hop's height bends its pitch,
// the steps of the win reveal, how much louder than the music an effect may be). Everything is
// checked on load; a bad value is an AssetError naming the file and the field.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace game {

struct SoundRecipes {
    struct Effect {
        std::string name;
        float volume = 1;
        engine::Patch patch;
    };

    // dB an effect may be louder than the music, each at its loudest.
    float loudnessMargin = 6;
    // The pitch of the hop sound at a plain hop's peak and at a full hop's.
    float hopPitchLow = 1, hopPitchHigh = 1.5f;
    // Semitones above the reveal note for each revealed row of the win card.
    std::vector<float> revealSemitones;
    float musicVolume = 0.3f;
    // The music volume the effects were mixed against (see SoundBank).
    float effectsLevelledAt = 0.3f;
    float musicSeconds = 0;  // the loop's length
    engine::Patch music;
    std::vector<Effect> effects;  // in the file's order

    const Effect* Find(std::string_view name) const;

    static SoundRecipes FromJson(const nlohmann::json& root, const std::string& file);
    static SoundRecipes Load(std::string_view asset = "sounds");
};

// "A4" is 440 Hz; letters A to G, an optional # or b, an octave 0 to 8. Throws
// std::invalid_argument for anything else.
float NoteFrequency(std::string_view note);

}  // namespace game
