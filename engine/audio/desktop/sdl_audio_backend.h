#pragma once
// The desktop's sound: SDL2's default output device, 48 kHz stereo floats (SDL converts when the
// device differs), pulled in buffers of 512 frames (about 11 ms), so a sound starts within a frame
// plus one buffer of being asked for.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
  public:
    static constexpr int kBufferFrames = 512;

    // The opened device, or null with the reason in `why` (no audio driver, no device).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Start(Mixer& mixer) override;
    void SetSuspended(bool suspended) override;
    int bufferFrames() const { return bufferFrames_; }

  private:
    SdlAudioBackend() = default;
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int bufferFrames_ = 0;
    Mixer* mixer_ = nullptr;
    bool started_ = false;
    bool suspended_ = false;
};

}  // namespace engine
