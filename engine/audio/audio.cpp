/*
 * Turns sound calls into mixer commands and passes the frame clock on to the output. A call that
 * starts a sound looks up its samples, takes a voice id and goes through Post into the mixer's
 * queue, so nothing is heard until the backend next renders. Without a backend nothing would empty
 * that queue, so Post discards commands then.
 */
#include "engine/audio/audio.h"

#include <stdexcept>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Short voices and music draw ids from the same counter. The command borrows the samples by bare
// pointer, so the buffer must stay where it is.
MixerCommand StartCommand(MixerCommand::Kind kind, std::span<const float> data, float volume,
                          uint32_t& nextVoice) {
    MixerCommand c;
    c.kind = kind;
    c.voice = nextVoice++;
    if (nextVoice == 0) nextVoice = 1;  // 0 is the handle of no voice
    c.samples = data.data();
    c.length = static_cast<uint32_t>(data.size());
    c.volume = volume;
    return c;
}

}  // namespace

Audio::Audio() : mixer_(std::make_unique<Mixer>()) {
    Engine& engine = Engine::current();
    engine.SetFrameHook(FrameHook::Audio, [this, &engine] { EndFrame(engine.clock()); });
}

Audio::~Audio() {
    backend_.reset();  // no more pulls before the mixer and the sounds go
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first, because the mixer's queue allows only one consumer.
    backend_.reset();
    backend_ = std::move(backend);
    if (!backend_) return;
    // Told before Start, so a backend handed over while suspended begins paused.
    backend_->SetSuspended(suspended_);
    backend_->Start(*mixer_);
}

SoundId Audio::AddSound(std::vector<float> samples) {
    if (samples.empty()) throw std::invalid_argument("Audio::AddSound: the sound has no samples");
    sounds_.push_back(std::make_unique<const std::vector<float>>(std::move(samples)));
    // Position plus one: the first sound gets id 1 and is read back from sounds_[0].
    return SoundId{static_cast<uint32_t>(sounds_.size())};
}

std::span<const float> Audio::samples(SoundId sound) const {
    if (sound.index == 0 || sound.index > sounds_.size())
        throw std::out_of_range("Audio: no sound " + std::to_string(sound.index));
    return *sounds_[sound.index - 1];
}

void Audio::Post(const MixerCommand& command) {
    if (!backend_) return;
    if (!mixer_->Post(command)) ++dropped_;
}

VoiceHandle Audio::Play(SoundId sound, const PlayOptions& options) {
    if (!backend_ || suspended_ || !sound) return {};
    MixerCommand c = StartCommand(MixerCommand::Kind::Play, samples(sound), options.volume, nextVoice_);
    c.pitch = options.pitch;
    c.pan = options.pan;
    Post(c);
    return VoiceHandle{c.voice};
}

void Audio::Stop(VoiceHandle voice) {
    if (voice) Post({.kind = MixerCommand::Kind::Stop, .voice = voice.id});
}

void Audio::SetVolume(VoiceHandle voice, float volume) {
    if (voice) Post({.kind = MixerCommand::Kind::SetVolume, .voice = voice.id, .volume = volume});
}

void Audio::SetPitch(VoiceHandle voice, float pitch) {
    if (voice) Post({.kind = MixerCommand::Kind::SetPitch, .voice = voice.id, .pitch = pitch});
}

void Audio::SetPan(VoiceHandle voice, float pan) {
    if (voice) Post({.kind = MixerCommand::Kind::SetPan, .voice = voice.id, .pan = pan});
}

void Audio::StopAll() {
    Post({.kind = MixerCommand::Kind::StopAll});
}

void Audio::PlayMusic(SoundId sound, float volume) {
    // Suspension does not turn music away as it does in Play: the command waits in the queue until
    // the output is pulled again.
    if (!backend_) return;
    Post(StartCommand(MixerCommand::Kind::PlayMusic, samples(sound), volume, nextVoice_));
}

void Audio::StopMusic() {
    Post({.kind = MixerCommand::Kind::StopMusic});
}

void Audio::SetMusicVolume(float volume) {
    Post({.kind = MixerCommand::Kind::SetMusicVolume, .volume = volume});
}

void Audio::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    Log::Debug("audio: {}", suspended ? "suspended" : "resumed");
    if (backend_) backend_->SetSuspended(suspended);
}

void Audio::EndFrame(const Clock& clock) {
    // Set before the backend's EndFrame, since a file writer renders this frame's samples inside
    // that call. The output timeline itself runs on unscaled time.
    mixer_->SetMusicRate(clock.timeScale);
    if (backend_) backend_->EndFrame(clock.unscaledTime, clock.unscaledDeltaTime);
}

}  // namespace engine
