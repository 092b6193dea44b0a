/*
 * Records SIGINT or SIGTERM in a flag that received() reports, while the constructor and
 * destructor swap the process's handlers in and back.
 */
#include "app/stop_signals.h"

#include <signal.h>
#include <unistd.h>

namespace app {

namespace {

volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t atOnce = 0;
struct sigaction previousInt, previousTerm;

void OnStop(int signal) {
    // _exit is safe inside a signal handler and skips destructors and stream flushing; SIGINT,
    // number 2, gives 130.
    if (atOnce) _exit(128 + signal);
    stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action = {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;  // the second one takes the default action
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignals::received() {
    return stopSignal;
}

StopSignals::AtOnce::AtOnce() {
    atOnce = 1;
}

StopSignals::AtOnce::~AtOnce() {
    atOnce = 0;
}

}  // namespace app
