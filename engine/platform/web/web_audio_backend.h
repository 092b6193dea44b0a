#pragma once
// The browser's sound: a Web Audio context fed on the game's own thread. After every frame the
// mix is rendered in blocks and queued as audio buffers just ahead of the context's clock, so
// there is no audio thread of ours and no shared memory. Browsers start sound only after a
// gesture: until the first touch, click or key the context waits, and the mixer is pulled in
// step with the frames and its output dropped, so that nothing piles up to burst out later.

#include <array>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_format.h"

namespace engine {

class WebAudioBackend final : public AudioBackend {
  public:
    static constexpr int kBlockFrames = 1024;    // about 21 ms
    static constexpr double kLeadSeconds = 0.1;  // how far ahead of the clock the queue reaches

    // The context, or null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> Open();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    void Start(Mixer& mixer) override { mixer_ = &mixer; }
    void SetSuspended(bool suspended) override;
    bool heard() const override;
    void EndFrame(double frameStart, double frameLength) override;

  private:
    WebAudioBackend() = default;

    Mixer* mixer_ = nullptr;
    bool suspended_ = false;
    double queuedUntil_ = 0;  // on the context's clock, seconds
    std::array<float, kBlockFrames * kOutputChannels> block_{};
};

}  // namespace engine
