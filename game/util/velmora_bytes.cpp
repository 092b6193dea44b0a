/*
 * Reads CBOR into JSON and checks that a record built from it lost nothing. FromByteArray first
 * calls ParseCbor, which walks the bytes once with DepthCheck and only then builds the value; it
 * next builds the record, writes it back to JSON and hands both forms to RequireHeld. Rejections
 * found here are thrown as std::invalid_argument.
 */
#include "game/util/velmora_bytes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game::VelmoraUtils::detail {

namespace {

constexpr std::size_t kMaxDepth = 64;

// A first pass that only checks depth and well-formedness, so the real parse never recurses
// deeper than kMaxDepth.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Filled by whichever callback stops the parse, and read only after sax_parse has returned
    // false.
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

  private:
    // Counts the objects and arrays open at once, so siblings add nothing: 64 nested arrays pass
    // and the 65th ends the parse.
    bool Enter() {
        if (++depth_ <= kMaxDepth) return true;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    std::size_t depth_ = 0;
};

}  // namespace

nlohmann::json ParseCbor(std::span<const uint8_t> data) {
    constexpr uint8_t kSelfDescribed[] = {0xD9, 0xD9, 0xF7};  // tag 55799: "this is CBOR"
    // The size test comes first so that the comparison never reads past short input. One such
    // prefix is dropped; a second would reach the parser as an ordinary tag.
    if (data.size() >= 3 && std::equal(data.begin(), data.begin() + 3, kSelfDescribed))
        data = data.subspan(3);
    DepthCheck check;
    const bool wellFormed =
        nlohmann::json::sax_parse(data.begin(), data.end(), &check, nlohmann::json::input_format_t::cbor);
    if (!wellFormed) throw std::invalid_argument("FromByteArray: malformed bytes: " + check.error);
    nlohmann::json value = nlohmann::json::from_cbor(data.begin(), data.end());
    try {
        (void)value.dump();  // checks every text and key for UTF-8
    } catch (const nlohmann::json::type_error& e) {
        throw std::invalid_argument(std::string("FromByteArray: malformed bytes: ") + e.what());
    }
    return value;
}

namespace {

using nlohmann::json;

// The library stores signed and unsigned integers as different types, and a 5 parsed from CBOR is
// unsigned while an int field writes it back signed. For such a mixed pair the signed side must be
// non-negative before the cast, or -1 would equal 18446744073709551615.
bool SameInteger(const json& a, const json& b) {
    if (a.is_number_unsigned() == b.is_number_unsigned())
        return a.is_number_unsigned() ? a.get<uint64_t>() == b.get<uint64_t>()
                                      : a.get<int64_t>() == b.get<int64_t>();
    const json& s = a.is_number_unsigned() ? b : a;
    const json& u = a.is_number_unsigned() ? a : b;
    return s.get<int64_t>() >= 0 && static_cast<uint64_t>(s.get<int64_t>()) == u.get<uint64_t>();
}

// Two integers are compared exactly, since large ones would lose digits as doubles. With a float
// on either side both become doubles: 3.7 read into an integer field comes back as 3 and is
// refused, while 0.1 kept in a float field passes once both are rounded to float.
bool SameNumber(const json& read, const json& held) {
    if (!read.is_number_float() && !held.is_number_float()) return SameInteger(read, held);
    const double r = read.get<double>(), h = held.get<double>();
    if (r == h || (std::isnan(r) && std::isnan(h))) return true;
    // A float field holds the nearest float of what it read, if that is a finite number.
    const float rf = static_cast<float>(r);
    return std::isfinite(rf) && std::isfinite(h) && rf == static_cast<float>(h);
}

// Walks the two values in parallel, extending path for the message, as in "items[2].count". Only
// members of read are looked up, so a member found in held alone, such as a field the bytes did
// not mention, is accepted.
void Require(const json& read, const json& held, const std::string& path) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument(fmt::format("FromByteArray: the bytes do not hold this record: {} {}",
                                                path.empty() ? "the value" : path, what));
    };
    // Handled before the type comparison, because equal numbers may be stored under different JSON
    // number types.
    if (read.is_number() && held.is_number()) {
        if (!SameNumber(read, held))
            fail(fmt::format("holds {}, the record keeps {}", read.dump(), held.dump()));
        return;
    }
    if (read.type() != held.type())
        fail(fmt::format("holds {}, the record keeps {}", read.type_name(), held.type_name()));
    if (read.is_object()) {
        for (const auto& [key, value] : read.items()) {
            const std::string member = path.empty() ? key : path + "." + key;
            if (!held.contains(key)) fail(fmt::format("has a member '{}' the record has no field for", key));
            Require(value, held.at(key), member);
        }
    } else if (read.is_array()) {
        // Equal sizes are required first, which keeps held[i] in range in the loop below.
        if (read.size() != held.size())
            fail(fmt::format("holds {} elements, the record keeps {}", read.size(), held.size()));
        for (std::size_t i = 0; i < read.size(); ++i)
            Require(read[i], held[i], fmt::format("{}[{}]", path, i));
    } else if (read != held) {
        fail("is changed by the record");
    }
}

}  // namespace

void RequireHeld(const json& read, const json& held) {
    Require(read, held, "");
}

}  // namespace game::VelmoraUtils::detail
