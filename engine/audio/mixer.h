#pragma once
// Mixes up to kVoices short voices and one looping music voice into interleaved stereo. The game
// thread posts commands (Post); whoever owns the output (the audio callback, or the frame loop
// writing a file) calls Render, which takes the posted commands and mixes. Render never
// allocates, locks or waits, so it is safe on a real-time audio thread.
//
// Voices are named by ids the poster chooses (never 0); a command for a voice that has ended or
// was stolen does nothing. Sample data is borrowed: it must outlive every Render that can use it.
// Gains and the music's rate glide over a few milliseconds, so changes never click.

#include <atomic>
#include <cstdint>

#include "engine/audio/limiter.h"
#include "engine/audio/spsc_queue.h"

namespace engine {

struct MixerCommand {
    enum class Kind : uint8_t { Play, Stop, SetVolume, SetPitch, SetPan, StopAll, PlayMusic, StopMusic, SetMusicVolume };
    Kind kind = Kind::Play;
    uint32_t voice = 0;
    const float* samples = nullptr;  // mono, at kSampleRate
    uint32_t length = 0;
    float volume = 1;
    float pitch = 1;  // playback rate: 2 is an octave up and twice as fast
    float pan = 0;    // -1 left .. 1 right
};

class Mixer {
  public:
    static constexpr int kVoices = 32;
    static constexpr int kQueueSize = 1024;

    // Producer side. False when the queue is full (the command is dropped).
    bool Post(const MixerCommand& command);
    // Multiplies the music's rate (pitch and tempo together), from any thread; the game's time
    // scale comes in here. At or below kPausedRate the music is silent and holds its place.
    void SetMusicRate(float rate) { musicRate_.store(rate, std::memory_order_relaxed); }
    static constexpr float kPausedRate = 0.001f;

    // Consumer side: takes the posted commands, then overwrites `frames` stereo frames of `out`.
    void Render(float* out, int frames);
    // The same without taking commands: what is playing goes on (the file writer fills gaps so).
    void Continue(float* out, int frames);
    int playingVoices() const;  // consumer side
    bool musicPlaying() const { return music_.id != 0; }

  private:
    struct Voice {
        uint32_t id = 0;  // 0: free
        const float* samples = nullptr;
        uint32_t length = 0;
        double position = 0;
        float pitch = 1;
        float volume = 1, pan = 0;
        float gainLeft = 0, gainRight = 0;  // what the last frame used
        bool loop = false;
        bool stopping = false;
        bool fresh = false;  // starts at its gains instead of gliding up to them
    };

    void Apply(const MixerCommand& c);
    Voice* Find(uint32_t id);
    Voice& FreeOrQuietest();
    void Start(Voice& v, const MixerCommand& c, bool loop);
    // Adds `frames` of the voice into `out` at `rate` gliding to `rateEnd`; false once it ended.
    bool MixVoice(Voice& v, float* out, int frames, float rate, float rateEnd, bool silent);
    void Mix(float* out, int frames);

    Voice voices_[kVoices];
    Voice music_;
    Limiter limiter_;
    SpscQueue<MixerCommand, kQueueSize> queue_;
    std::atomic<float> musicRate_{1};
    float musicRateNow_ = 1;
};

}  // namespace engine
