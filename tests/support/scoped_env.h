/*
 * Set notes a variable's earlier value before overwriting it, and the destructor replays those
 * notes.
 */
#pragma once
// Sets environment variables for its life, then puts back what was there.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ScopedEnv {
  public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // The old value is copied because setenv may invalidate the pointer from getenv.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // Newest first, so a variable set twice, from "1" to "2" to "3", goes back to "2" and then
        // to "1".
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
        }
    }

  private:
    // Names are kept as bare pointers, so they must outlive this object; string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace game
