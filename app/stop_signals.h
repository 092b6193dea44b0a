#pragma once
// SIGINT and SIGTERM ask the loop to stop at the end of the frame, so the quit path runs (the
// profile's last save, the store folded and closed) before the process exits with 128 + the
// signal's number. A second signal while that runs ends the process at once, the usual way.

namespace app {

class StopSignals {
  public:
    StopSignals();   // installs the handlers
    ~StopSignals();  // restores the ones before
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int received();

    // While one lives, a stop signal ends the process at once with 128 + its number: for a wait
    // outside the frame loop (a display that does not answer) before the store is open, when
    // there is no quit path to run.
    class AtOnce {
      public:
        AtOnce();
        ~AtOnce();
        AtOnce(const AtOnce&) = delete;
        AtOnce& operator=(const AtOnce&) = delete;
    };
};

}  // namespace app
