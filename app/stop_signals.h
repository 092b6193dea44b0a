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
};

}  // namespace app
