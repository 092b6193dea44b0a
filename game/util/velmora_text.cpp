#include "game/util/velmora_text.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/charconv.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "game/util/number_format.h"

namespace game::VelmoraUtils {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsAsciiAlnum(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// `what` names the public function in the error, which quotes the text as it came, before
// trimming.
float ParseFloat(std::string_view text, std::string_view what) {
    std::string_view s = Trim(text);
    // Standard from_chars parsing accepts a leading minus but no plus, so a plus is taken off
    // here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    const auto result = engine::FromChars(s.data(), s.data() + s.size(), value);
    // The parser must stop exactly at the end: "1.5x" stops at the x and throws, and so does a
    // text of spaces only.
    if (s.empty() || result.ec != std::errc{} || result.ptr != s.data() + s.size()) {
        throw std::invalid_argument(fmt::format("{}: '{}' is not a number", what, text));
    }
    return value;
}

// Splits the code point into groups of six bits behind a lead byte that tells the length: U+00E9
// becomes C3 A9, U+20AC becomes E2 82 AC. Callers pass no surrogate half and nothing above
// U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads exactly `count` hexadecimal digits at pos, or nothing. A pos past the end is allowed,
// since the length is tested before any pointer is formed.
std::optional<unsigned> ReadHex(std::string_view s, std::size_t pos, std::size_t count) {
    if (pos + count > s.size()) return std::nullopt;
    unsigned value = 0;
    const auto result = std::from_chars(s.data() + pos, s.data() + pos + count, value, 16);
    if (result.ec != std::errc{} || result.ptr != s.data() + pos + count) return std::nullopt;
    return value;
}

// Looks only at the backslash and the u; the digits are the caller's to check. An i at or past the
// end gives false.
bool IsUnicodeEscapeAt(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && s[i] == '\\' && (s[i + 1] == 'u' || s[i + 1] == 'U');
}

// s[i] is the backslash of a \u escape. Appends its character and moves i past it (and past the
// low half of a surrogate pair). A half of a pair on its own has no UTF-8 form: it becomes
// U+FFFD, the replacement character, rather than bytes no reader accepts.
void DecodeUnicodeEscape(std::string_view s, std::size_t& i, std::string& out) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto unit = ReadHex(s, i + 2, 4);
    if (!unit)
        throw std::invalid_argument(fmt::format("DecodeString: malformed escape '{}'", s.substr(i, 6)));
    i += 6;
    char32_t cp = *unit;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // i already stands behind the high half. If no low half follows, i stays there, so
        // whatever comes next is decoded on its own.
        const auto low = IsUnicodeEscapeAt(s, i) ? ReadHex(s, i + 2, 4) : std::nullopt;
        if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
            i += 6;
        } else {
            cp = kReplacement;
        }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        cp = kReplacement;
    }
    AppendUtf8(out, cp);
}

std::string ReplaceUnicodeEscapes(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Four letters or digits after \u make an escape that must be hexadecimal; anything
        // shorter is left for the unescaping pass, which rejects it.
        const bool candidate = IsUnicodeEscapeAt(s, i) && i + 6 <= s.size() && IsAsciiAlnum(s[i + 2]) &&
                               IsAsciiAlnum(s[i + 3]) && IsAsciiAlnum(s[i + 4]) && IsAsciiAlnum(s[i + 5]);
        if (candidate) {
            DecodeUnicodeEscape(s, i, out);
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '\\') {
            out += s[i++];
            continue;
        }
        // From here on s[i + 1] exists.
        if (i + 1 == s.size()) throw std::invalid_argument("DecodeString: text ends with a lone backslash");
        const char c = s[i + 1];
        // Cases that break have used two characters, counted by the i += 2 below the switch.
        // Longer escapes move i themselves and must continue, or two more characters would be
        // skipped.
        switch (c) {
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'e':
                out += '\x1B';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'v':
                out += '\v';
                break;
            case 'u':
                DecodeUnicodeEscape(s, i, out);
                continue;
            case 'c': {
                // \cX is control-X: @, A-Z (either case), [ \ ] ^ _ give U+0000..U+001F.
                const char x = i + 2 < s.size() ? s[i + 2] : '\0';
                const char upper = (x >= 'a' && x <= 'z') ? static_cast<char>(x - 'a' + 'A') : x;
                // Also catches a text that ends after \c, where x is '\0'.
                if (upper < '@' || upper > '_')
                    throw std::invalid_argument(
                        fmt::format("DecodeString: bad control escape '{}'", s.substr(i, 3)));
                // \c[ gives 0x5B - 0x40 = 0x1B, the same character as \e.
                out += static_cast<char>(upper - '@');
                i += 3;
                continue;
            }
            case 'x': {
                const auto byte = ReadHex(s, i + 2, 2);
                if (!byte)
                    throw std::invalid_argument(
                        fmt::format("DecodeString: malformed escape '{}'", s.substr(i, 4)));
                // The value is a code point, not a raw byte: \xE9 appends the two bytes C3 A9,
                // which keeps the output valid UTF-8.
                AppendUtf8(out, *byte);
                i += 4;
                continue;
            }
            default:
                // Takes one to three octal digits: \101 is 65, an A, and \1012 is that A followed
                // by a 2. Three digits can reach 511, so only the low eight bits are kept: \777
                // gives U+00FF.
                if (c >= '0' && c <= '7') {
                    unsigned value = 0;
                    std::size_t j = i + 1;
                    for (; j < s.size() && j < i + 4 && s[j] >= '0' && s[j] <= '7'; ++j)
                        value = value * 8 + (s[j] - '0');
                    AppendUtf8(out, value & 0xFF);
                    i = j;
                    continue;
                }
                if (IsAsciiAlnum(static_cast<unsigned char>(c)) || c == '_') {
                    throw std::invalid_argument(fmt::format("DecodeString: unknown escape '\\{}'", c));
                }
                // Before a multi-byte character this copies the lead byte and the loop copies the
                // rest, so the character stays whole.
                out += c;  // \\ \" \. and the like stand for the character itself
        }
        i += 2;
    }
    return out;
}

}  // namespace

engine::Vec2 StringToVector2(std::string_view sVector) {
    std::string_view s = sVector;
    // Tested on the untrimmed text: a space before the opening parenthesis keeps both, and the
    // first piece then fails to parse.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<std::string_view> pieces;
    // Empty pieces count too, so "1," has two and fails in ParseFloat rather than in the size
    // check. Pieces after the second are never parsed.
    for (std::size_t start = 0;;) {
        const std::size_t comma = s.find(',', start);
        pieces.push_back(
            s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (pieces.size() < 2) {
        throw std::out_of_range(
            fmt::format("StringToVector2: '{}' has no second comma-separated piece", sVector));
    }
    return {ParseFloat(pieces[0], "StringToVector2"), ParseFloat(pieces[1], "StringToVector2")};
}

float StringToFloat(std::string_view str) {
    std::string text(str);
    for (char& c : text) {
        // "1,5" reads as 1.5. A thousands separator does not work: "1,234.5" becomes "1.234.5" and
        // throws.
        if (c == ',') c = '.';
    }
    return ParseFloat(text, "StringToFloat");
}

std::string FloatToString(float f) {
    return FormatGeneral(f, 7);
}

std::string DecodeString(std::string_view str) {
    return Unescape(ReplaceUnicodeEscapes(str));
}

std::string GenerateRandomWord(int length) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string word;
    for (int i = 0; i < length; ++i) {
        // The alphabet has 36 characters, so this relies on the integer Range leaving out its
        // upper bound.
        const char c = kAlphabet[static_cast<std::size_t>(engine::Random::Range(0, 36))];
        // Drawn for digits as well, so each character takes two random numbers whatever it is.
        const bool lower = engine::Random::Range(0, 2) == 1;
        word += (lower && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return word;
}

std::vector<std::string> GetLinesFromFile(std::string_view file) {
    const std::string text = engine::Resources::LoadText(file);
    const std::string_view view = text;
    std::vector<std::string> lines;
    // A text that ends in CR LF brings start to view.size(), where substr still gives an empty
    // piece that is dropped. "a\r\n\r\nb" yields "a" and "b", and a last line without CR LF is
    // kept.
    for (std::size_t start = 0; start <= view.size();) {
        const std::size_t end = view.find("\r\n", start);
        const std::string_view piece =
            view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) lines.emplace_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return lines;
}

}  // namespace game::VelmoraUtils
