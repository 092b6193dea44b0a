/*
 * Loads the language list and one string table per language, checks them, and serves texts in the
 * current language. Lookups go through Loaded, which reads and validates all the tables on first
 * use, so a bad file throws then and not when its text is shown. English is parsed first, because
 * its keys and placeholders are the measure for the other tables. Format relies on those checks
 * and does not look for malformed braces again.
 */
#include "game/ui/texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/resources.h"
#include "game/core/events_manager.h"

namespace game {

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Used for error messages; loading itself goes by the resource name without its extension.
std::string AssetFile(std::string_view code) {
    return engine::Resources::AssetPath(fmt::format("texts/{}.json", code)).string();
}

// The table of `code` as JSON, or AssetError naming its file.
nlohmann::json LoadTable(std::string_view code) {
    return engine::Resources::LoadJson(fmt::format("texts/{}", code));
}

}  // namespace

std::vector<Language> Texts::ReadLanguages() {
    const std::string file = engine::Resources::AssetPath("texts/languages.json").string();
    const nlohmann::json json = engine::Resources::LoadJson("texts/languages");
    // Always throws, so the code after a failed check can count on the check having held.
    const auto fail = [&](const std::string& what) {
        throw engine::AssetError(fmt::format("{}: {}", file, what));
    };
    if (!json.is_array() || json.empty()) fail("must be a list of {\"code\", \"name\"} entries");
    std::vector<Language> out;
    for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        const auto field = [&](const char* name) {
            if (!entry.is_object() || !entry.contains(name) || !entry[name].is_string() ||
                entry[name].get_ref<const std::string&>().empty())
                fail(fmt::format("entry {}: field `{}` must be a text", i, name));
            return entry[name].get<std::string>();
        };
        // Braced initialisers run left to right, so a missing code is reported before a missing
        // name.
        Language language{field("code"), field("name")};
        // A code names a file under texts/: nothing that could leave the folder.
        if (!std::all_of(language.code.begin(), language.code.end(),
                         [](char c) { return IsNameChar(c) || c == '-'; }))
            fail(fmt::format("entry {}: field `code`: \"{}\" is not a language code", i, language.code));
        for (const Language& seen : out)
            if (seen.code == language.code)
                fail(fmt::format("entry {}: code \"{}\" comes twice", i, language.code));
        out.push_back(std::move(language));
    }
    // Loaded parses the "en" table whatever the list says. The list cannot be empty here, so
    // front() is valid.
    if (out.front().code != "en") fail("the first language must be \"en\", whose table defines the keys");
    return out;
}

// Returns the names in order of appearance, repeats included: "{a} of {b}" gives a, b. A malformed
// text returns an empty list, just as one without placeholders does, so only `error` tells them
// apart; it may be null.
std::vector<std::string> Texts::Placeholders(std::string_view text, std::string* error) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            if (error) *error = "a '}' closes no placeholder";
            return {};
        }
        if (text[i] != '{') continue;
        size_t end = i + 1;
        while (end < text.size() && IsNameChar(text[end])) ++end;
        // Catches an empty name "{}", a text that ends inside a name "{abc", and a character no
        // name may have "{a b}".
        if (end == i + 1 || end >= text.size() || text[end] != '}') {
            if (error) *error = "a '{' opens no {name} placeholder";
            return {};
        }
        names.emplace_back(text.substr(i + 1, end - i - 1));
        // Lands on the closing brace, which the loop then steps over; otherwise it would be taken
        // for a stray one.
        i = end;
    }
    return names;
}

Texts::Table Texts::ParseReference(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object() || json.empty())
        throw engine::AssetError(fmt::format("{}: must be an object of key: text", file));
    Table out;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string())
            throw engine::AssetError(
                fmt::format("{}: key `{}`: must be a text (got {})", file, key, value.type_name()));
        std::string error;
        // Run only for its error; the names are compared later, in Parse.
        Placeholders(value.get_ref<const std::string&>(), &error);
        if (!error.empty()) throw engine::AssetError(fmt::format("{}: key `{}`: {}", file, key, error));
        out.emplace(key, value.get<std::string>());
    }
    return out;
}

// Holds a translation to the reference both ways: it may have no key of its own, may lack none,
// and must use the same placeholders under each.
Texts::Table Texts::Parse(const nlohmann::json& json, const Table& reference, const std::string& file) {
    Table out = ParseReference(json, file);
    for (const auto& [key, text] : out)
        if (!reference.count(key))
            throw engine::AssetError(fmt::format("{}: key `{}`: unknown key", file, key));
    for (const auto& [key, english] : reference) {
        const auto found = out.find(key);
        if (found == out.end()) throw engine::AssetError(fmt::format("{}: key `{}`: missing", file, key));
        std::vector<std::string> want = Placeholders(english, nullptr),
                                 got = Placeholders(found->second, nullptr);
        // Sorted so that a translation may reorder its placeholders. Repeats still count: "{b}
        // {a}" matches "{a} {b}", but "{a} {a}" does not match "{a}".
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        if (want != got)
            throw engine::AssetError(
                fmt::format("{}: key `{}`: placeholders {{{}}} must be those of English {{{}}}", file, key,
                            fmt::join(got, "} {"), fmt::join(want, "} {")));
    }
    return out;
}

Texts& Texts::Loaded() {
    Texts& texts = engine::Engine::current().service<Texts>();
    if (texts.languages_.empty()) {
        std::vector<Language> languages = ReadLanguages();
        std::map<std::string, Table, std::less<>> tables;
        // References into a std::map survive later insertions, so this one stays good while the
        // other tables are added.
        const Table& english =
            tables.emplace("en", ParseReference(LoadTable("en"), AssetFile("en"))).first->second;
        for (const Language& language : languages)
            if (language.code != "en")
                tables.emplace(language.code,
                               Parse(LoadTable(language.code), english, AssetFile(language.code)));
        // Only a complete load is kept, so a failed one is tried again (and fails again) next use.
        texts.tables_ = std::move(tables);
        // Set last, as a filled languages_ is what marks the load as done.
        texts.languages_ = std::move(languages);
    }
    return texts;
}

// The code must have a table, as the result of find is used unchecked. SetCurrent keeps to this by
// refusing codes that are not in the list.
const Texts::Table& Texts::table(std::string_view code) const {
    return tables_.find(code)->second;
}

const std::vector<Language>& Texts::Languages() {
    return Loaded().languages_;
}

bool Texts::IsKnown(std::string_view code) {
    const auto& all = Languages();
    return std::any_of(all.begin(), all.end(), [&](const Language& l) { return l.code == code; });
}

const std::string& Texts::Current() {
    return Loaded().current_;
}

void Texts::SetCurrent(std::string_view code) {
    if (!IsKnown(code)) throw std::invalid_argument(fmt::format("unknown language \"{}\"", code));
    Texts& texts = Loaded();
    // Picking the language already in use announces nothing.
    if (texts.current_ == code) return;
    // Stored before the announcement, because listeners such as PanelSettings::Refresh read
    // Current() when told.
    texts.current_ = std::string(code);
    EventsManager::CastChangeLanguage();
}

const Texts::Table& Texts::CurrentTable() {
    const Texts& texts = Loaded();
    return texts.table(texts.current_);
}

// The reference points into the table of the language current at the call; after a switch it still
// reads the old language, so callers need to ask again.
const std::string& Texts::Get(std::string_view key) {
    const Texts& texts = Loaded();
    const Table& table = texts.table(texts.current_);
    const auto found = table.find(key);
    if (found == table.end()) throw std::out_of_range(fmt::format("no text has the key \"{}\"", key));
    return found->second;
}

std::string Texts::Format(std::string_view key, const Args& args) {
    const std::string& text = Get(key);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        // Parsing has already made sure that each '{' has its '}', so find succeeds here.
        const size_t end = text.find('}', i);
        const std::string_view name = std::string_view(text).substr(i + 1, end - i - 1);
        const auto arg =
            std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
        if (arg == args.end())
            throw std::invalid_argument(fmt::format("text \"{}\" wants a value for {{{}}}", key, name));
        // The value goes in as it is and is not scanned again, so braces inside it are kept.
        // "Level {n}" with n = "7" gives "Level 7"; arguments the text does not name are ignored.
        out += arg->second;
        i = end;
    }
    return out;
}

}  // namespace game
