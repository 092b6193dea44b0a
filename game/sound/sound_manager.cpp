/*
 * Decides whether a request becomes a sound and keeps the music in step with the stored switch.
 * Static calls go through instance to PlayEffect, which checks the switch, drops repeats within a
 * frame and takes the id from the SoundBank. SetSoundOn stores the value before it casts the
 * event, because ApplySwitch reads the store again.
 */
#include "game/sound/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_parameters.h"
#include "game/sound/sound_bank.h"
#include "game/util/math_util.h"

namespace game {

namespace {

SoundBank& Bank() {
    return engine::Engine::current().service<SoundBank>();
}

}  // namespace

bool SoundManager::IsSoundOn() {
    return engine::Engine::current().service<engine::OpenStore>().store().GetInt(kKey, 1) != 0;
}

void SoundManager::SetSoundOn(bool on) {
    if (on == IsSoundOn()) return;
    engine::Engine::current().service<engine::OpenStore>().store().SetInt(kKey, on ? 1 : 0);
    engine::Log::Debug("sound: switched {}", on ? "on" : "off");
    EventsManager::CastChangeSound();
}

void SoundManager::Play(std::string_view effect, float pitch) {
    if (instance) instance->PlayEffect(effect, pitch);
}

void SoundManager::PlayHop(float peak) {
    const GameParameters& p = GameParameters::Instance();
    // Needs a loaded SoundBank: the recipes are read before Play looks for an instance.
    const SoundRecipes& r = Bank().recipes();
    Play(Sounds::kHop,
         MathUtil::ClampedMap(peak, p.jumpHeight, p.jumpHeightHolding, r.hopPitchLow, r.hopPitchHigh));
}

void SoundManager::PlayRevealRow(int row) {
    const std::vector<float>& steps = Bank().recipes().revealSemitones;
    // Rows past the last step repeat it.
    const float semitones = steps.empty() ? 0 : steps[std::min<size_t>(std::max(row, 0), steps.size() - 1)];
    // Twelve semitones double the pitch: 12 gives 2, 7 gives about 1.5, and 0 leaves it at 1.
    Play(Sounds::kReveal, std::exp2(semitones / 12));
}

void SoundManager::PlayEffect(std::string_view effect, float pitch) {
    if (!IsSoundOn()) return;
    const long frame = engine::Engine::current().clock().frameCount;
    // try_emplace leaves an existing entry alone, so at->second is the frame of the last start. A
    // new entry already holds this frame, which is why first is tested too.
    auto [at, first] = effectStartedInFrame_.try_emplace(std::string(effect), frame);
    if (!first && at->second == frame) return;
    at->second = frame;
    engine::Log::Debug("sound: {} x{:.2f}", effect, pitch);
    const engine::SoundId id = Bank().effect(effect);
    if (id) engine::Engine::current().service<engine::Audio>().Play(id, {.pitch = pitch});
}

void SoundManager::Awake() {
    if (instance) return;
    Bank().Load();  // a bad file leaves the game without a voice, not with half of one
    instance = this;
    EventsManager::OnChangeSound().Subscribe(*this, &SoundManager::ApplySwitch);
}

void SoundManager::Start() {
    if (instance.get() != this) return;
    startedInFrame_ = engine::Engine::current().clock().frameCount;
    ApplySwitch();
}

void SoundManager::Update() {
    if (instance.get() != this || Bank().made() ||
        engine::Engine::current().clock().frameCount == startedInFrame_)
        return;
    Bank().Make();
    // Start() found no music id if the loop was not rendered yet, so the switch is applied again
    // now that it may exist.
    ApplySwitch();
}

void SoundManager::OnDestroy() {
    if (instance.get() != this) return;
    if (musicPlaying_) engine::Engine::current().service<engine::Audio>().StopMusic();
    instance = nullptr;
}

void SoundManager::ApplySwitch() {
    engine::Audio& audio = engine::Engine::current().service<engine::Audio>();
    const bool on = IsSoundOn();
    // musicPlaying_ keeps a repeated call, such as the one from Update(), from starting the loop
    // over.
    if (on && !musicPlaying_ && Bank().music()) {
        // Volume 1, because SoundBank has already scaled the samples by musicVolume.
        audio.PlayMusic(Bank().music(), 1);
        musicPlaying_ = true;
    } else if (!on) {
        if (musicPlaying_) audio.StopMusic();
        audio.StopAll();
        musicPlaying_ = false;
    }
}

}  // namespace game
