#include <emscripten/console.h>

#include "engine/platform/platform.h"

namespace engine {

// The console takes the line as it is, without its newline; it cannot fail.
std::string WriteAnalyticsLine(const std::filesystem::path&, const std::string& line) {
    const std::string text = line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
    emscripten_console_log(text.c_str());
    return {};
}

}  // namespace engine
