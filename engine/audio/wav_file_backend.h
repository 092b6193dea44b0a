#pragma once
// The mix written to a WAV file in step with the game's frames instead of played: frame k covers
// the samples from its start on the timeline (k·dt·kSampleRate with a fixed dt) for its length,
// so a sound started in frame k begins exactly there. Nothing runs on another thread.

#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/audio/audio_backend.h"
#include "engine/audio/wav_writer.h"

namespace engine {

class WavFileBackend final : public AudioBackend {
  public:
    // Throws std::runtime_error naming the file when it cannot be created.
    explicit WavFileBackend(const std::filesystem::path& path);

    void Start(Mixer& mixer) override { mixer_ = &mixer; }
    void SetSuspended(bool suspended) override { suspended_ = suspended; }
    void EndFrame(double frameStart, double frameLength) override;
    // Completes the file; throws std::runtime_error naming it and the cause when writing failed.
    void Close() { writer_.Close(); }
    // A write failed: the file ends where it did, and no more is mixed.
    bool failed() const { return !writer_.error().empty(); }
    uint64_t framesWritten() const { return writer_.framesWritten(); }

  private:
    // Up to sample `until`, taking the posted commands at the first chunk when `commands`.
    void RenderUntil(uint64_t until, bool commands);

    WavWriter writer_;
    Mixer* mixer_ = nullptr;
    bool suspended_ = false;
    std::array<float, 2048> chunk_{};
};

}  // namespace engine
