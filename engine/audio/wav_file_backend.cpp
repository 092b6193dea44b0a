#include "engine/audio/wav_file_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"

namespace engine {

WavFileBackend::WavFileBackend(const std::filesystem::path& path) : writer_(path) {}

void WavFileBackend::RenderUntil(uint64_t until, bool commands) {
    constexpr int kChunkFrames = static_cast<int>(std::tuple_size_v<decltype(chunk_)>) / kOutputChannels;
    while (writer_.framesWritten() < until) {
        const int n = static_cast<int>(std::min<uint64_t>(kChunkFrames, until - writer_.framesWritten()));
        if (suspended_ || !mixer_)
            std::fill(chunk_.begin(), chunk_.end(), 0.0f);
        else if (commands)
            mixer_->Render(chunk_.data(), n);
        else
            mixer_->Continue(chunk_.data(), n);
        commands = false;
        const uint64_t before = writer_.framesWritten();
        writer_.Write(chunk_.data(), n);
        if (writer_.framesWritten() == before) return;  // the file is full, or failed
    }
}

void WavFileBackend::EndFrame(double frameStart, double frameLength) {
    auto sample = [](double seconds) { return static_cast<uint64_t>(std::llround(std::max(seconds, 0.0) * kSampleRate)); };
    // A frame that begins later than the last one ended (frame times that vary) leaves a gap in
    // which what plays goes on; this frame's sounds then start at its own place.
    RenderUntil(sample(frameStart), false);
    RenderUntil(sample(frameStart + frameLength), true);
}

}  // namespace engine
