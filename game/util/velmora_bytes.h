#pragma once
// Byte serialisation of plain records: CBOR of the record's JSON form. A record takes part by
// declaring to_json/from_json (or NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE); reading asks for one
// fixed type, so bytes can never choose what gets built.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::VelmoraUtils {

namespace detail {
// Parses CBOR into JSON, rejecting malformed bytes, text that is not UTF-8, tags (but the
// self-describing tag 55799 in front) and nesting deeper than a record needs (which would
// otherwise recurse without bound).
nlohmann::json ParseCbor(std::span<const uint8_t> data);
// Throws std::invalid_argument unless the record as built (`held`, written back to JSON) keeps
// every value that was `read`: an integer cut to fit its field, a fraction dropped by an integer
// field or a member the record has no field for would otherwise vanish without a word. A float
// field may round a read number to its own precision.
void RequireHeld(const nlohmann::json& read, const nlohmann::json& held);
}  // namespace detail

template <typename T>
std::vector<uint8_t> ToByteArray(const T& obj) {
    return nlohmann::json::to_cbor(nlohmann::json(obj));
}

// Throws std::invalid_argument when the bytes are not CBOR or do not hold a T. Bytes that
// ToByteArray<T> wrote always read back.
template <typename T>
T FromByteArray(std::span<const uint8_t> data) {
    const nlohmann::json value = detail::ParseCbor(data);
    try {
        T obj = value.get<T>();
        detail::RequireHeld(value, nlohmann::json(obj));
        return obj;
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("FromByteArray: the bytes do not hold this record: ") +
                                    e.what());
    }
}

}  // namespace game::VelmoraUtils
