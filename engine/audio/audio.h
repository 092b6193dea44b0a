#pragma once
// The Engine's sound service: short voices (start, stop, volume, pitch, pan) and one looping music
// voice, mixed by a Mixer into whatever backend the platform gave (a device, a file). Until it is
// given one it is a silent sink: every call is accepted and does nothing, which is also what a
// machine without a sound device gets. The game's time scale reaches the music (slow motion
// lowers its pitch and tempo; a stopped clock silences it), and a suspended application (hidden,
// paused) is silent.
//
// Sounds are mono buffers at kSampleRate, added once and kept as long as the service, since the
// audio thread may be reading any of them.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class Mixer;

struct SoundId {
    uint32_t index = 0;  // 0: no sound
    explicit operator bool() const { return index != 0; }
    bool operator==(const SoundId&) const = default;
};

struct VoiceHandle {
    uint32_t id = 0;  // 0: nothing was started
    explicit operator bool() const { return id != 0; }
};

struct PlayOptions {
    float volume = 1;
    float pitch = 1;  // playback rate: 2 is an octave higher and twice as fast
    float pan = 0;    // -1 left .. 1 right
};

class Audio final : public Service {
  public:
    Audio();  // hooks itself into the current Engine's end of frame
    ~Audio() override;

    // Takes over the output; the previous backend is stopped first. Null is the silent sink.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() { return backend_.get(); }
    // False on the silent sink: callers may skip making sounds nobody can hear.
    bool audible() const { return backend_ != nullptr; }
    // Audible and heard at once, not waiting for a gesture or suspended: callers that can wait may
    // make their sounds later, when a moment costs less.
    bool heardNow() const { return backend_ && !suspended_ && backend_->heard(); }

    // Throws std::invalid_argument for an empty buffer.
    SoundId AddSound(std::vector<float> samples);
    // Throws std::out_of_range for an id this service did not give.
    std::span<const float> samples(SoundId sound) const;

    // Nothing (an empty handle) on the silent sink, while suspended, or for an empty id. With
    // every voice busy, the one nearest its end gives way.
    VoiceHandle Play(SoundId sound, const PlayOptions& options = {});
    void Stop(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetPan(VoiceHandle voice, float pan);
    void StopAll();  // the short voices; the music plays on

    // Loops `sound` from its start, replacing the music playing.
    void PlayMusic(SoundId sound, float volume = 1);
    void StopMusic();
    void SetMusicVolume(float volume);

    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Commands dropped because the audio thread had not taken the earlier ones (tests read it).
    long droppedCommands() const { return dropped_; }

  private:
    void Post(const struct MixerCommand& command);
    void EndFrame(const Clock& clock);

    std::vector<std::unique_ptr<const std::vector<float>>> sounds_;  // stable addresses
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    uint32_t nextVoice_ = 1;
    bool suspended_ = false;
    long dropped_ = 0;
};

}  // namespace engine
