#pragma once
// Where the mix goes. A backend pulls from the Mixer: a device does it on its own audio thread
// (the desktop's SDL callback, the browser's Web Audio), a file writer does it in step with the
// game's frames. The Audio service drives every backend through this interface, so a platform
// adds one by implementing it and handing it to Audio::SetBackend.

namespace engine {

class Mixer;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // From now on the backend may call mixer.Render, from one thread of its choice; it stops
    // before it is destroyed. The mixer outlives the backend.
    virtual void Start(Mixer& mixer) = 0;
    // A hidden or paused application: while suspended the output is silent and the mixer is not
    // pulled, so what plays holds its place.
    virtual void SetSuspended(bool suspended) = 0;
    // False while what it plays goes by unheard: a browser's output waits for the player's first
    // gesture.
    virtual bool heard() const { return true; }
    // After every frame, with where its sound begins on the output's timeline (the sum of the
    // frame times so far, this frame's included: frame k of a fixed dt begins at k·dt) and its
    // length, in seconds. Devices ignore it; a writer renders the frame's samples here.
    virtual void EndFrame(double frameStart, double frameLength) {
        (void)frameStart;
        (void)frameLength;
    }
};

}  // namespace engine
