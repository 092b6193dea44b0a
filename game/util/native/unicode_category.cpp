#include "game/util/native/unicode_category.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace game::VelmoraUtils {

namespace {

bool IsLetterOrDecimalDigit(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_ND_MASK)) != 0;
}

bool IsSpaceSymbolOrPunctuation(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_Z_MASK | U_GC_S_MASK | U_GC_P_MASK)) != 0 || u_isUWhiteSpace(c);
}

}  // namespace

std::string RemoveSpecialCharacters(std::string_view input, bool removeAllSpecialCharacters) {
    std::string out;
    out.reserve(input.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    for (std::size_t pos = 0; pos < input.size();) {
        // ICU's decoder takes 32-bit offsets; a window of one code point's longest form keeps
        // any length of text within them. An ill-formed sequence comes back negative, having
        // skipped its longest malformed prefix.
        const auto window = static_cast<int32_t>(std::min<std::size_t>(input.size() - pos, 4));
        int32_t length = 0;
        UChar32 c;
        U8_NEXT(bytes + pos, length, window, c);
        const bool keep = c >= 0 && (IsLetterOrDecimalDigit(c) ||
                                     (!removeAllSpecialCharacters && IsSpaceSymbolOrPunctuation(c)));
        if (keep) out.append(input.substr(pos, static_cast<std::size_t>(length)));
        pos += static_cast<std::size_t>(length);
    }
    return out;
}

std::string RemoveAllSpecialCharacters(std::string_view input) {
    return RemoveSpecialCharacters(input, true);
}

}  // namespace game::VelmoraUtils
