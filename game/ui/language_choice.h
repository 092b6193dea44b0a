#pragma once
// Which language the game speaks. At start: the one the command line (or the page's address)
// names for this run; else the player's own pick, stored under "language"; else the first of the
// system's languages the game has; else English. A code that is not shipped is an error from the
// command line and only a log line from the store or the system, which the player cannot fix.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::LanguageChoice {

inline constexpr std::string_view kKey = "language";

// The shipped code a system or browser name stands for: "de_DE.UTF-8" and "de-AT" are "de",
// "pt_BR" and "pt-PT" are "pt-BR"; "C", "POSIX" and unknown languages are none.
std::optional<std::string> Match(std::string_view systemName);

// Throws std::invalid_argument naming `code` when the game does not ship it. Reads only the list
// of languages, so that the command line is checked before a window, sound or store opens.
void CheckForRun(const std::string& code);

// Sets the texts' language at start. Throws std::invalid_argument naming the code when
// `forRun` is given and unknown.
void Start(const std::optional<std::string>& forRun, const std::vector<std::string>& system);

// The player's pick: stored and shown at once.
void Choose(const std::string& code);

}  // namespace game::LanguageChoice
