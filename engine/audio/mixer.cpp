/*
 * Mixes the active voices and the music into one stereo buffer, a block at a time. Render first
 * drains the queue through Apply, which only changes voice state, then Mix clears the buffer, lets
 * MixVoice add each voice that has an id, and limits the sum; Continue goes straight to Mix. Only
 * the queue and the atomic music rate cross threads, so voices, music and limiter need no lock as
 * long as a single consumer makes the calls. An id of 0 marks a free voice throughout.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int kGlideFrames = 240;  // 5 ms

void GainsOf(float volume, float pan, float& left, float& right) {
    // Balance rather than constant power: a centred voice plays at its own volume on both sides.
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only turns the far side down: pan 0.5 at volume 0.8 gives left 0.4 and right 0.8.
    left = volume * std::min(1.0f, 1 - pan);
    right = volume * std::min(1.0f, 1 + pan);
}

}  // namespace

bool Mixer::Post(const MixerCommand& command) {
    return queue_.Push(command);
}

Mixer::Voice* Mixer::Find(uint32_t id) {
    // Free voices carry id 0, so a search for 0 would otherwise return one of them.
    if (id == 0) return nullptr;
    if (music_.id == id) return &music_;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

Mixer::Voice& Mixer::FreeOrQuietest() {
    // Every voice busy: the one closest to its end gives way, being the least missed.
    Voice* best = &voices_[0];
    double bestLeft = 1e300;
    for (Voice& v : voices_) {
        if (v.id == 0) return v;
        // Time left in output frames: 48000 samples at pitch 2 count as 24000. The floor on pitch
        // keeps a voice at pitch 0 from dividing by zero; it ranks as having very long to go.
        const double left = (v.length - v.position) / std::max(v.pitch, 1e-3f);
        if (left < bestLeft) {
            bestLeft = left;
            best = &v;
        }
    }
    return *best;
}

void Mixer::Start(Voice& v, const MixerCommand& c, bool loop) {
    v = Voice{};
    // The slot is already cleared, so empty sound leaves it free, and MixVoice can count on at
    // least one sample.
    if (!c.samples || c.length == 0) return;
    v.id = c.voice;
    v.samples = c.samples;
    v.length = c.length;
    // A negative rate would carry the position below zero, which MixVoice cannot index.
    v.pitch = std::max(c.pitch, 0.0f);
    v.volume = c.volume;
    v.pan = c.pan;
    v.loop = loop;
    v.fresh = true;
}

void Mixer::Apply(const MixerCommand& c) {
    using K = MixerCommand::Kind;
    switch (c.kind) {
        case K::Play:
            Start(FreeOrQuietest(), c, false);
            break;
        case K::PlayMusic:
            Start(music_, c, true);
            break;
        case K::StopMusic:
            // Stopping only marks the voice: MixVoice fades it out and then frees it, so its
            // samples are still read in the next mix.
            if (music_.id) music_.stopping = true;
            break;
        case K::SetMusicVolume:
            music_.volume = c.volume;
            break;
        case K::StopAll:
            for (Voice& v : voices_)
                if (v.id) v.stopping = true;
            break;
        case K::Stop:
            if (Voice* v = Find(c.voice)) v->stopping = true;
            break;
        case K::SetVolume:
            if (Voice* v = Find(c.voice)) v->volume = c.volume;
            break;
        case K::SetPitch:
            // A short voice takes the new pitch at once, since Mix passes it as both rates; the
            // music glides to it over the next block.
            if (Voice* v = Find(c.voice)) v->pitch = std::max(c.pitch, 0.0f);
            break;
        case K::SetPan:
            if (Voice* v = Find(c.voice)) v->pan = c.pan;
            break;
    }
}

bool Mixer::MixVoice(Voice& v, float* out, int frames, float rate, float rateEnd, bool silent) {
    float toLeft = 0, toRight = 0;
    // Both stopping and silent aim at zero gain, but only a stopping voice is freed there; a
    // silent one keeps its slot and position.
    if (!v.stopping && !silent) GainsOf(v.volume, v.pan, toLeft, toRight);
    // A voice played and stopped in the same batch of commands starts at gain zero and is freed
    // unheard.
    if (v.fresh) {
        v.gainLeft = toLeft;
        v.gainRight = toRight;
        v.fresh = false;
    }
    // A block shorter than the glide does the whole change within itself: 128 frames ramp over
    // 128. Mix rejects empty blocks, so neither division below meets a zero.
    const int glide = std::min(frames, kGlideFrames);
    const float stepLeft = (toLeft - v.gainLeft) / static_cast<float>(glide);
    const float stepRight = (toRight - v.gainRight) / static_cast<float>(glide);
    const float stepRate = (rateEnd - rate) / static_cast<float>(frames);
    const float* s = v.samples;
    const uint32_t n = v.length;
    double pos = v.position;
    float gl = v.gainLeft, gr = v.gainRight;
    for (int i = 0; i < frames; ++i) {
        if (i < glide) {
            gl += stepLeft;
            gr += stepRight;
            if (i == glide - 1) {  // land exactly, so a stopped voice reaches true silence
                gl = toLeft;
                gr = toRight;
            }
        }
        const uint32_t at = static_cast<uint32_t>(pos);
        const float frac = static_cast<float>(pos - at);
        // The last sample blends towards the first when looping, so the seam is interpolated too,
        // and towards silence otherwise. Position 10.25 gives three quarters of s[10] and one
        // quarter of s[11].
        const float next = at + 1 < n ? s[at + 1] : (v.loop ? s[0] : 0.0f);
        const float x = s[at] + (next - s[at]) * frac;
        out[2 * i] += x * gl;
        out[2 * i + 1] += x * gr;
        pos += rate + stepRate * static_cast<float>(i);
        if (pos >= n) {
            if (!v.loop) {
                v.id = 0;
                return false;
            }
            // One step may pass the end more than once: position 250 in a loop of 100 becomes 50.
            // This keeps the position below the length, as the reads above require.
            pos -= n * std::floor(pos / n);
        }
    }
    v.position = pos;
    v.gainLeft = gl;
    v.gainRight = gr;
    // A stopped voice is freed once it has glided to silence.
    if (v.stopping && gl == 0 && gr == 0) {
        v.id = 0;
        return false;
    }
    return true;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (Voice& v : voices_)
        if (v.id) MixVoice(v, out, frames, v.pitch, v.pitch, false);
    if (music_.id) {
        const float target = musicRate_.load(std::memory_order_relaxed) * music_.pitch;
        const bool paused = target <= kPausedRate;
        const float to = paused ? 0.0f : target;
        // New music starts at its own rate instead of gliding from the one the previous music left
        // behind.
        const float from = music_.fresh ? to : musicRateNow_;
        // While paused the rate glides to a stop under a fading gain, then holds.
        MixVoice(music_, out, frames, from, to, paused);
        musicRateNow_ = to;
    }
    // Runs on silent blocks as well, so the limiter's gain keeps recovering between sounds.
    limiter_.Process(out, frames);
}

void Mixer::Render(float* out, int frames) {
    while (auto c = queue_.Pop()) Apply(*c);
    Mix(out, frames);
}

void Mixer::Continue(float* out, int frames) {
    Mix(out, frames);
}

// Leaves the music out, and counts a stopped voice until its fade is over.
int Mixer::playingVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.id != 0;
    return n;
}

}  // namespace engine
