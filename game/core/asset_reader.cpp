/*
 * Reads typed fields out of one parsed JSON object and turns a missing field, a wrong type or a
 * number out of range into an exception. The typed getters look their field up through Member and
 * check its JSON type; numbers also pass CheckRange before they are narrowed to float or int.
 * These failures meet in Fail, which adds the file and field names. The JSON is held by reference,
 * so the parsed document must outlive the reader.
 */
#include "game/core/asset_reader.h"

#include <fmt/format.h>

namespace game {

namespace {

std::string_view TypeName(const nlohmann::json& value) {
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

}  // namespace

AssetReader::AssetReader(const nlohmann::json& root, std::string file) : root_(root), file_(std::move(file)) {
    // Without this check an array as the root would have its fields reported as missing. The
    // message uses file_ because the parameter has already been moved from.
    if (!root_.is_object()) throw engine::AssetError(fmt::format("{}: expected a JSON object", file_));
}

void AssetReader::Fail(std::string_view field, std::string_view what) const {
    throw engine::AssetError(fmt::format("{}: field `{}`: {}", file_, field, what));
}

// Only an absent key is "missing": a field set to null is returned, and the typed getters then
// report "got null".
const nlohmann::json& AssetReader::Member(std::string_view field) const {
    auto it = root_.find(field);
    if (it == root_.end()) Fail(field, "missing");
    return *it;
}

float AssetReader::Float(std::string_view field, Range range) const {
    return FloatValue(Member(field), field, range);
}

void AssetReader::CheckRange(std::string_view field, double value, Range range) const {
    if (!range.Contains(value))
        // The ends as the float limits they are: 0.01f reads "0.01", not its double's digits.
        Fail(field, fmt::format("must be from {} to {} (got {})", static_cast<float>(range.min),
                                static_cast<float>(range.max), value));
}

float AssetReader::FloatValue(const nlohmann::json& v, std::string_view field, Range range) const {
    if (!v.is_number()) Fail(field, fmt::format("expected a number, got {}", TypeName(v)));
    const double d = v.get<double>();
    // Checked as a double, since narrowing first could round a value just outside the range onto
    // its limit.
    CheckRange(field, d, range);
    return static_cast<float>(d);
}

int AssetReader::Int(std::string_view field, Range range) const {
    const nlohmann::json& v = Member(field);
    // A number written with a fraction, such as 3.0, is refused even though it is whole.
    if (!v.is_number_integer()) Fail(field, fmt::format("expected an integer, got {}", TypeName(v)));
    // Read wide: a value far out of range must be reported as it is, not wrapped into it.
    const double d = v.is_number_unsigned() ? static_cast<double>(v.get<uint64_t>())
                                            : static_cast<double>(v.get<int64_t>());
    CheckRange(field, d, range);
    return static_cast<int>(v.get<int64_t>());
}

bool AssetReader::Bool(std::string_view field) const {
    const nlohmann::json& v = Member(field);
    if (!v.is_boolean()) Fail(field, fmt::format("expected a boolean, got {}", TypeName(v)));
    return v.get<bool>();
}

std::string AssetReader::String(std::string_view field) const {
    const nlohmann::json& v = Member(field);
    if (!v.is_string()) Fail(field, fmt::format("expected a string, got {}", TypeName(v)));
    return v.get<std::string>();
}

std::vector<std::string> AssetReader::StringList(std::string_view field) const {
    const nlohmann::json& v = Member(field);
    if (!v.is_array()) Fail(field, fmt::format("expected an array of strings, got {}", TypeName(v)));
    std::vector<std::string> out;
    for (const auto& item : v) {
        // Earlier elements have all been pushed, so out.size() is the index of the bad one: ["a",
        // 3] reports element 1.
        if (!item.is_string())
            Fail(field, fmt::format("element {} is {}, expected a string", out.size(), TypeName(item)));
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace game
