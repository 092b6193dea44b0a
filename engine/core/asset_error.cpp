/*
 * Bounds a message's length before copying it, then masks control characters in the copy and
 * appends the dots last.
 */
#include "engine/core/asset_error.h"

namespace engine {

std::string ClipMessage(std::string_view message, size_t limit) {
    constexpr std::string_view kMore = "...";
    bool clipped = message.size() > limit;
    if (clipped) {
        // With limit 400, end starts at 397 and moves back past UTF-8 continuation bytes.
        size_t end = limit - kMore.size();
        while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
        message = message.substr(0, end);
    }
    std::string out(message);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (clipped) out += kMore;
    return out;
}

}  // namespace engine
