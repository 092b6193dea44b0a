#include "engine/core/asset_error.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string ClipMessage(std::string_view message, size_t limit) {
    constexpr std::string_view kMore = "...";
    std::string out;
    const size_t room = limit > kMore.size() ? limit - kMore.size() : 0;  // before kMore
    size_t fits = 0;  // the length of `out` at the last character within `room`
    for (size_t at = 0; at < message.size();) {
        const unsigned char c = static_cast<unsigned char>(message[at]);
        const size_t length = Utf8Length(message.substr(at));
        if (length > 1 || (length == 1 && c >= 0x20 && c != 0x7F)) {
            out += message.substr(at, length);
            at += length;
        } else {
            out += fmt::format("\\x{:02X}", c);
            ++at;
        }
        if (out.size() <= room) fits = out.size();
        if (out.size() > limit) {
            out.resize(fits);
            return out += kMore;
        }
    }
    return out;
}

}  // namespace engine
