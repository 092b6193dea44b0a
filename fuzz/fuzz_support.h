#pragma once
// Shared by the libFuzzer harnesses: each feeds one input to one loader. A refusal (AssetError or
// JsonError) is the loader's right answer to bad data; anything else escapes and libFuzzer
// reports it, as it does a crash, a leak or a hang.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/asset_error.h"
#include "engine/core/json_parse.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

template <typename Load>
int Refusable(Load&& load) {
    try {
        load();
    } catch (const engine::AssetError&) {
    } catch (const engine::JsonError&) {
    }
    return 0;
}

}  // namespace fuzz
