#pragma once
// The words a player reads, one table per language in assets/texts/<code>.json. English defines
// the keys: every other table must hold exactly those keys, each with the same {placeholders}, or
// the load fails naming the file and the key. Level lines, logs, analytics and stored entries
// never go through here, so they read the same in every language.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace game {

struct Language {
    std::string code;  // "en", "pt-BR", ...
    std::string name;  // in the language itself: "Deutsch"
};

class Texts final : public engine::Service {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Args = std::vector<std::pair<std::string_view, std::string>>;

    // The shipped languages in the order the settings card lists them (assets/texts/languages.json),
    // English first. Loads every table on first use under an Engine; throws engine::AssetError.
    static const std::vector<Language>& Languages();
    static bool IsKnown(std::string_view code);
    // The list alone, read from its file with no table and no Engine: enough to check a code
    // before anything opens. Throws engine::AssetError naming the file and entry.
    static std::vector<Language> ReadLanguages();

    // The language texts come in; English until told otherwise.
    static const std::string& Current();
    // Switches the texts to `code` (known) and casts OnChangeLanguage when it changed.
    static void SetCurrent(std::string_view code);

    // Every text of the current language, by key.
    static const Table& CurrentTable();
    // The text of `key` in the current language; throws std::out_of_range for a key English lacks.
    static const std::string& Get(std::string_view key);
    // The text with each {name} replaced by its value.
    static std::string Format(std::string_view key, const Args& args);

    // Checks `json` against the English `reference`: the same keys, strings only, the same
    // placeholders. `file` names the table in messages.
    static Table Parse(const nlohmann::json& json, const Table& reference, const std::string& file);
    // The English table itself: string values with well-formed placeholders.
    static Table ParseReference(const nlohmann::json& json, const std::string& file);
    // The placeholder names of `text` in order, or an error message for a stray brace.
    static std::vector<std::string> Placeholders(std::string_view text, std::string* error);

  private:
    static Texts& Loaded();
    const Table& table(std::string_view code) const;

    std::vector<Language> languages_;
    std::map<std::string, Table, std::less<>> tables_;
    std::string current_ = "en";
};

}  // namespace game
