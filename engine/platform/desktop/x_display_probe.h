#pragma once
// Xlib waits for ever on an X server that takes the connection and never answers (a hung server,
// one stopped with SIGSTOP, anything listening on the display's socket). Before SDL connects,
// the window asks the server for its first reply itself, with a time limit.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why the X server that `display` (as in $DISPLAY: "[host]:number[.screen]") names did not
// answer within `limit`, or nothing when it answered, or when nothing could be reached there at
// all (then the display's own client fails at once and says so).
std::optional<std::string> XDisplayUnanswered(std::string_view display, std::chrono::milliseconds limit);

}  // namespace engine
