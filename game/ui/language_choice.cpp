/*
 * Settles which language the texts use at start and stores the player's later pick. Start goes
 * through its sources in order of priority and returns at the first one that gives a language.
 * System names pass through Match, which turns them into lower-case tags joined by '-' before
 * comparing them with the shipped codes. Start itself writes nothing to the store; Choose does.
 */
#include "game/ui/language_choice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/ui/texts.h"

namespace game::LanguageChoice {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "pt_BR.UTF-8@euro" -> "pt-br"
std::string Tag(std::string_view name) {
    // With neither '.' nor '@' the search gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find_first_of(".@"));
    std::string tag = Lower(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::string Primary(std::string_view tag) {
    return std::string(tag.substr(0, tag.find('-')));
}

// The C library's own locale says nothing of the player's language.
bool Neutral(std::string_view systemName) {
    const std::string tag = Tag(systemName);
    return tag.empty() || tag == "c" || tag == "posix";
}

}  // namespace

std::optional<std::string> Match(std::string_view systemName) {
    if (Neutral(systemName)) return std::nullopt;
    const std::string tag = Tag(systemName);
    const auto& languages = Texts::Languages();
    // Exact tags are tried over the whole list first, so a shipped region wins over an earlier
    // entry that shares only its language.
    for (const Language& l : languages)
        if (Lower(l.code) == tag) return l.code;
    // A region the game has no table for still reads its language best in the region it has.
    for (const Language& l : languages)
        if (Primary(Lower(l.code)) == Primary(tag)) return l.code;
    return std::nullopt;
}

void CheckForRun(const std::string& code) {
    std::vector<std::string> codes;
    for (const Language& l : Texts::ReadLanguages()) codes.push_back(l.code);
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        throw std::invalid_argument(
            fmt::format("--language: unknown language '{}' (known: {})", code, fmt::join(codes, ", ")));
}

void Start(const std::optional<std::string>& forRun, const std::vector<std::string>& system) {
    if (forRun) {
        CheckForRun(*forRun);
        Texts::SetCurrent(*forRun);
        return;
    }
    const engine::KeyValueStore& store = engine::Engine::current().service<engine::OpenStore>().store();
    if (store.HasKey(kKey)) {
        const std::string stored = store.GetString(kKey);
        if (Texts::IsKnown(stored)) {
            Texts::SetCurrent(stored);
            return;
        }
        engine::Log::Info("language: the stored \"{}\" is not one the game has; choosing from the system",
                          stored);
    }
    // The order of names outweighs the closeness of a match: "de-AT" followed by "en" gives "de"
    // where both are shipped.
    for (const std::string& name : system) {
        if (const auto code = Match(name)) {
            Texts::SetCurrent(*code);
            return;
        }
        if (!Neutral(name)) engine::Log::Info("language: the system's \"{}\" is not one the game has", name);
    }
    Texts::SetCurrent("en");
}

// The store is written last, so if SetCurrent throws, the earlier pick stays stored.
void Choose(const std::string& code) {
    Texts::SetCurrent(code);
    engine::Engine::current().service<engine::OpenStore>().store().SetString(kKey, code);
}

}  // namespace game::LanguageChoice
