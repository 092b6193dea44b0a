/*
 * Asks the browser for its language list through a script that returns one newline-separated C
 * string, then splits it in order, dropping empty entries; no language at all gives an empty list.
 */
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <sstream>

#include "engine/platform/platform.h"

namespace engine {

namespace {

// clang-format off
EM_JS(char*, hopline_navigator_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(list.join("\n"));
});
// clang-format on

}  // namespace

std::vector<std::string> SystemLanguages() {
    char* joined = hopline_navigator_languages();
    std::vector<std::string> out;
    std::istringstream lines(joined);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(line);
    // The script allocated it on the C heap; the stream works on its own copy.
    std::free(joined);
    return out;
}

}  // namespace engine
