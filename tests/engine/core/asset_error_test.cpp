// Tests: engine/core/asset_error.cpp
#include "engine/core/asset_error.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// What a bad asset quotes goes to a terminal: one line, valid UTF-8, never longer than asked.
TEST(ClipMessage, ShowsBytesThatAreNotTextEscapedAndCutsAtACharacter) {
    struct Case {
        std::string label, message;
        // Counted in bytes of the shown text, not in characters: five letters and two 3-byte
        // characters are only 7 characters but 11 bytes, and are cut at a limit of 10.
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", "file.json: field `a`", 400, "file.json: field `a`"},
        {"UTF-8 kept", "fichier \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", 400,
         "fichier \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"control characters", "a\nb\tc\x1B[2Jd\x7F", 400, "a\\x0Ab\\x09c\\x1B[2Jd\\x7F"},
        {"a NUL", std::string("x\0y", 3), 400, "x\\x00y"},
        {"stray continuation and high bytes", "\x80\xBF\xFE\xFF", 400, "\\x80\\xBF\\xFE\\xFF"},
        {"overlong, surrogate, past U+10FFFF", "\xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80", 400,
         "\\xC0\\xAF \\xE0\\x80\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},
        {"a character cut short at the end", "ab\xE2\x82", 400, "ab\\xE2\\x82"},
        {"exactly at the limit", "abcdefghij", 10, "abcdefghij"},
        {"past the limit", "abcdefghijk", 10, "abcdefg..."},
        {"never inside a character", "abcde\xE2\x82\xAC\xE2\x82\xAC", 10, "abcde..."},
        {"never inside an escape", "abcde\x01\x02", 10, "abcde..."},
        {"escapes count toward the limit", std::string(10, '\x01'), 10, "\\x01..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The dots count toward the limit, so a cut at 10 leaves 7 bytes of text. In that room a
        // 3-byte character after "abcde" would end at byte 8, so it is dropped whole; of ten
        // 4-byte escapes only one fits.
        EXPECT_EQ(ClipMessage(c.message, c.limit), c.shown);
    }
}

}  // namespace
}  // namespace engine
