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
// Parses CBOR into JSON, rejecting malformed bytes and nesting deeper than a record needs
// (which would otherwise recurse without bound).
nlohmann::json ParseCbor(std::span<const uint8_t> data);
}  // namespace detail

template <typename T>
std::vector<uint8_t> ToByteArray(const T& obj) {
    return nlohmann::json::to_cbor(nlohmann::json(obj));
}

// Throws std::invalid_argument when the bytes are not CBOR or do not hold a T.
template <typename T>
T FromByteArray(std::span<const uint8_t> data) {
    const nlohmann::json value = detail::ParseCbor(data);
    try {
        return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("FromByteArray: the bytes do not hold this record: ") +
                                    e.what());
    }
}

}  // namespace game::VelmoraUtils
