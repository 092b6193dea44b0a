#include "engine/core/json_parse.h"

#include <fmt/format.h>

#include <set>
#include <vector>

namespace engine {

namespace {

// The library's message without its "[json.exception.parse_error.101] parse error at ...: " prefix.
std::string Reason(std::string_view what) {
    if (size_t bracket = what.find("] "); what.starts_with("[json.exception") && bracket != what.npos)
        what.remove_prefix(bracket + 2);
    if (what.starts_with("parse error")) {
        if (size_t colon = what.find(": "); colon != what.npos) what.remove_prefix(colon + 2);
    }
    return std::string(what);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    std::vector<std::set<std::string>> keys;  // per open object, innermost last
    auto check = [&](int depth, Event event, nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= maxDepth)
                    throw JsonError(fmt::format("nested deeper than {} levels", maxDepth), 0);
                if (event == Event::object_start) keys.emplace_back();
                break;
            case Event::object_end:
                keys.pop_back();
                break;
            case Event::key:
                if (!keys.back().insert(parsed.get<std::string>()).second)
                    throw JsonError(
                        fmt::format("key \"{}\" appears twice in one object", parsed.get<std::string>()), 0);
                break;
            default:
                break;
        }
        return true;
    };
    // The library takes a NUL byte for the end of the text, which would let anything after it
    // through; valid JSON never holds one, even inside a string.
    if (const size_t nul = text.find('\0'); nul != text.npos)
        throw JsonError("a NUL byte where the text should go on or end", nul + 1);
    try {
        return nlohmann::json::parse(text.begin(), text.end(), check);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(Reason(e.what()), e.byte);
    } catch (const nlohmann::json::exception& e) {  // a number too large for a double, for one
        throw JsonError(Reason(e.what()), 0);
    }
}

}  // namespace engine
