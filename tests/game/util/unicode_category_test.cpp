// Tests: game/util/native/unicode_category.cpp
#include "game/util/native/unicode_category.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <string>

namespace game {
namespace {

using namespace VelmoraUtils;

// Checks which characters two text filters keep, first one code point per Unicode category and
// then in mixed and malformed text. Utf8 encodes a code point, the table places it between two
// letters, and both filters run on the same string. The looser filter keeps letters, decimal
// digits, spaces, symbols and punctuation; the stricter one keeps only letters and decimal digits.
std::string Utf8(char32_t cp) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    // The macro does no bounds checking and advances length itself. The buffer holds the longest
    // UTF-8 sequence, and no terminator is written, so the length must be passed on.
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(cp));
    return std::string(bytes, static_cast<std::size_t>(length));
}

// Reference: Python's unicodedata.category (kept with the flag: L* and Nd; without it also Z*,
// S*, P* and str.isspace()), one code point of each category.
TEST(UnicodeCategory, EachCategoryKeptOrDropped) {
    struct Case {
        char32_t cp;
        const char* category;
        bool keptWithoutFlag;
        bool keptWithFlag;
    } cases[] = {
        {0x41, "Lu", true, true},       {0xE9, "Ll", true, true},       {0x1C5, "Lt", true, true},
        {0x2B0, "Lm", true, true},      {0x4E2D, "Lo", true, true},     {0x663, "Nd", true, true},
        {0xB2, "No", false, false},     {0x216B, "Nl", false, false},   {0x20, "Zs", true, false},
        {0xA0, "Zs", true, false},      {0x3000, "Zs", true, false},    {0x2028, "Zl", true, false},
        {0x9, "Cc space", true, false}, {0xA, "Cc space", true, false}, {0x85, "Cc space", true, false},
        {0x5F, "Pc", true, false},      {0x2014, "Pd", true, false},    {0xAB, "Pi", true, false},
        {0x20AC, "Sc", true, false},    {0x2B, "Sm", true, false},      {0x5E, "Sk", true, false},
        {0x1F600, "So", true, false},   {0x1, "Cc", false, false},      {0x7F, "Cc", false, false},
        {0xAD, "Cf", false, false},     {0x200B, "Cf", false, false},   {0x301, "Mn", false, false},
        {0x903, "Mc", false, false},    {0x20DD, "Me", false, false},   {0xE000, "Co", false, false},
        {0xF0000, "Co", false, false},  {0x378, "Cn", false, false},    {0x10FFFF, "Cn", false, false},
    };
    for (const Case& c : cases) {
        // The letters on both sides must survive in every case, so a filter that swallows a
        // neighbouring byte of a multi-byte character fails too.
        const std::string text = "a" + Utf8(c.cp) + "b";
        EXPECT_EQ(RemoveSpecialCharacters(text), c.keptWithoutFlag ? text : "ab") << c.category;
        EXPECT_EQ(RemoveAllSpecialCharacters(text), c.keptWithFlag ? text : "ab") << c.category;
    }
}

TEST(UnicodeCategory, MixedTextKeepsOrderAndDropsMalformedBytes) {
    const std::string text = "10\u00A0€ — «café»\u200B ²";
    EXPECT_EQ(RemoveAllSpecialCharacters(text), "10café");
    // The zero-width space and the superscript two are dropped, but the ordinary space between
    // them stays, hence the trailing blank.
    EXPECT_EQ(RemoveSpecialCharacters(text), "10\u00A0€ — «café» ");
    EXPECT_EQ(RemoveSpecialCharacters("cafe\u0301"), "cafe");  // a combining accent is not a letter
    EXPECT_EQ(RemoveSpecialCharacters("a b c"), "a b c");
    // A plain space counts as special only for the stricter filter.
    EXPECT_EQ(RemoveAllSpecialCharacters("a b c"), "abc");
    // Overlong NUL, an encoded surrogate, a cut-off sequence, a stray continuation byte.
    EXPECT_EQ(RemoveSpecialCharacters("\xC0\x80 \xED\xA0\x80 x\xE6\x97 \x80y"), "  x y");
    EXPECT_EQ(RemoveSpecialCharacters(""), "");
}

}  // namespace
}  // namespace game
