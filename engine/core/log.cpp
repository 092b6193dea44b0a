/*
 * Sends each message either to the installed sink or to stderr, never both. The verbosity, frame
 * number, warning count and sink are shared by the whole process, so they carry over from one
 * Engine to the next.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
bool verboseOn = false;
long frameNumber = 0;
int warnings = 0;
Log::Sink sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Debug && !verboseOn) return;
    // Counted before the sink is consulted, so captured warnings count too. The comparison relies
    // on LogLevel being declared in rising severity.
    if (level >= LogLevel::Warning) ++warnings;
    if (sink) {
        sink(level, message);
        return;
    }
    fmt::print(stderr, "[frame {}] {}: {}\n", frameNumber, LevelName(level), message);
}

void Log::SetVerbose(bool on) {
    verboseOn = on;
}
bool Log::verbose() {
    return verboseOn;
}
void Log::SetFrameNumber(long frame) {
    frameNumber = frame;
}
int Log::warningCount() {
    return warnings;
}

Log::Sink Log::SetSink(Sink s) {
    Sink previous = std::move(sink);
    sink = std::move(s);
    return previous;
}

}  // namespace engine
