#pragma once
// Fonts rasterised once into an atlas (coverage in alpha, white colour) at a large em size, then
// scaled: crisp from small labels up to headline text at a 1080 x 1920 reference screen. Layout
// works in "size" units, the em height the caller wants (pixels for widgets, world units for text
// in the scene): x grows to the right, y grows up, the first baseline is y = 0 and further lines go
// down by lineHeight.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture2D;

enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    Vec2 min, max;      // corners in layout units
    Vec2 uvMin, uvMax;  // the glyph's box in the atlas (v grows up with y)
};

class Font {
  public:
    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& ttfPath, float atlasEmPixels = 64);
    // DejaVu Sans and DejaVu Sans Bold from the system's font folder, loaded on first use.
    static const std::shared_ptr<Font>& Default();
    static const std::shared_ptr<Font>& DefaultBold();

    // Width of the widest line.
    float Measure(std::string_view utf8, float size) const;
    // Quads of every visible glyph; lines are aligned about x = 0 (left edge, centre or right edge).
    std::vector<GlyphQuad> Layout(std::string_view utf8, float size,
                                  TextAlignment alignment = TextAlignment::Left) const;
    float lineHeight(float size) const { return lineGap_ * size; }
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative: below the baseline
    int lineCount(std::string_view utf8) const;

    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    bool HasGlyph(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

  private:
    Font() = default;
    struct Glyph {
        Vec2 min, max;  // em units from the pen on the baseline
        Vec2 uvMin, uvMax;
        float advance;  // em units
        int index;      // glyph index in the font, for kerning
    };
    const Glyph* Find(char32_t c) const;
    float Kern(const Glyph& a, const Glyph& b) const;
    // Pen advances of one line, in em units.
    float LineWidth(std::u32string_view line) const;

    std::shared_ptr<const std::vector<unsigned char>> data_;  // the file, which stb reads glyphs from
    struct Info;
    std::unique_ptr<Info> info_;  // stb_truetype's font record, kept for kerning
    float emScale_ = 0;           // font units to em
    std::unordered_map<char32_t, Glyph> glyphs_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // em units; lineGap_ is the full line advance
    std::shared_ptr<Texture2D> atlas_;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
