/*
 * Collects the locale settings from the environment in POSIX order of precedence, leaving out
 * unset or empty variables.
 */
#include "engine/platform/platform.h"

#include <cstdlib>

namespace engine {

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> out;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) out.emplace_back(value);
    return out;
}

}  // namespace engine
