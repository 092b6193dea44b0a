#include "engine/audio/desktop/sdl_audio_backend.h"

#include <SDL.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <cstring>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {

namespace {

#ifdef __linux__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its own errors on stderr: a dozen lines while SDL tries it on a machine with no
// sound card. SDL loads the same library, so a handler set here holds for it too; why no device
// opened still comes back through SDL_GetError.
void QuietAlsa() {
#ifdef __linux__
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept: SDL uses it
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
#endif
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& why) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kOutputChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        // The audio subsystem stays up (see the destructor): shutting it down can wait a tenth of
        // a second for SDL's device-watching thread, and this is on the way to the first frame.
        why = SDL_GetError();
        return nullptr;
    }
    backend->bufferFrames_ = have.samples;
    Log::Debug("audio: {} at {} Hz, {} frames a buffer", SDL_GetCurrentAudioDriver(), have.freq, have.samples);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;  // never opened
    // Closing waits for a callback in progress, so the mixer is not used after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kOutputChannels);
    if (backend.mixer_)
        backend.mixer_->Render(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<size_t>(bytes));
}

void SdlAudioBackend::Start(Mixer& mixer) {
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    started_ = true;
    SDL_PauseAudioDevice(device_, suspended_ ? 1 : 0);
}

void SdlAudioBackend::SetSuspended(bool suspended) {
    suspended_ = suspended;
    if (started_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

}  // namespace engine
