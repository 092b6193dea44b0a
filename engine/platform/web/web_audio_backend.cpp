#include "engine/platform/web/web_audio_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine {

namespace {

// JavaScript inside, which clang-format would break.
// clang-format off
// The page can read what goes on at window.hopline.audio: the context, how many sample frames and
// buffers were queued, and the loudest sample among them.
EM_JS(int, hopline_audio_open, (int sampleRate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
    } catch (e) {
        try { context = new Context(); } catch (e2) { return 0; }
    }
    const audio = {context: context, queuedFrames: 0, queuedBuffers: 0, peak: 0, suspended: false};
    Module.hoplineAudio = audio;
    if (window.hopline) window.hopline.audio = audio;
    audio.resume = () => {
        if (!audio.suspended && context.state !== "running" && context.state !== "closed")
            context.resume().catch(() => {});
    };
    // The gestures that let a page start sound, on any element.
    for (const type of ["touchend", "mousedown", "pointerup", "keydown"])
        document.addEventListener(type, audio.resume, {capture: true});
    return 1;
});
// The context's clock while it plays; -1 while it waits for a gesture or is suspended.
EM_JS(double, hopline_audio_clock, (), {
    const context = Module.hoplineAudio.context;
    return context.state === "running" ? context.currentTime : -1;
});
EM_JS(void, hopline_audio_queue, (const float* interleaved, int frames, int sampleRate, double at), {
    const audio = Module.hoplineAudio;
    const buffer = audio.context.createBuffer(2, frames, sampleRate);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    const base = interleaved >> 2;
    let peak = 0;
    for (let i = 0; i < frames; i++) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
        peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    }
    audio.peak = Math.max(audio.peak, peak);
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.context.destination);
    source.start(at);
    audio.queuedFrames += frames;
    audio.queuedBuffers++;
});
EM_JS(void, hopline_audio_suspend, (int suspended), {
    const audio = Module.hoplineAudio;
    audio.suspended = !!suspended;
    if (suspended) audio.context.suspend().catch(() => {});
    else audio.resume();
});
EM_JS(void, hopline_audio_close, (), {
    const audio = Module.hoplineAudio;
    for (const type of ["touchend", "mousedown", "pointerup", "keydown"])
        document.removeEventListener(type, audio.resume, {capture: true});
    audio.context.close().catch(() => {});
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open() {
    if (!hopline_audio_open(kSampleRate)) return nullptr;
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() {
    hopline_audio_close();
}

void WebAudioBackend::SetSuspended(bool suspended) {
    suspended_ = suspended;
    hopline_audio_suspend(suspended ? 1 : 0);
}

bool WebAudioBackend::heard() const {
    return !suspended_ && hopline_audio_clock() >= 0;
}

void WebAudioBackend::EndFrame(double, double frameLength) {
    if (suspended_ || !mixer_) return;
    const double clock = hopline_audio_clock();
    if (clock < 0) {
        // Waiting for a gesture: what this frame would have played goes by unheard.
        int frames = static_cast<int>(std::lround(std::clamp(frameLength, 0.0, 0.25) * kSampleRate));
        while (frames > 0) {
            const int n = std::min(frames, kBlockFrames);
            mixer_->Render(block_.data(), n);
            frames -= n;
        }
        return;
    }
    // After a stall the queue ran dry: it starts again a moment from now rather than in the past.
    queuedUntil_ = std::max(queuedUntil_, clock + 0.01);
    while (queuedUntil_ < clock + kLeadSeconds) {
        mixer_->Render(block_.data(), kBlockFrames);
        hopline_audio_queue(block_.data(), kBlockFrames, kSampleRate, queuedUntil_);
        queuedUntil_ += static_cast<double>(kBlockFrames) / kSampleRate;
    }
}

}  // namespace engine
