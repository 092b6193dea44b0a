#pragma once
// Log lines go to stderr with the frame number: "[frame 12] warning: ...". Debug lines show only
// with --verbose. Tests install a sink to read what was logged.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;

    static void Write(LogLevel level, std::string_view message);
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (verbose()) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void SetVerbose(bool on);
    static bool verbose();
    static void SetFrameNumber(long frame);
    // Replaces stderr output; pass {} to restore it. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static int warningCount();  // warnings and errors written since start (the soak test reads it)
};

}  // namespace engine
