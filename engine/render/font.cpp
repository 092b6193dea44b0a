/*
 * Rasterises a fixed set of characters from a TrueType file into one atlas and turns UTF-8 text
 * into quads that sample it. Load does the costly work: it finds an atlas size that holds the
 * glyphs and stores their boxes, texture corners and advances in em units. Measure and Layout then
 * decode the text, split it into lines and move a pen by kerning and advance, multiplying by the
 * caller's size last. The file's bytes stay shared, because kerning and repainting the atlas read
 * them after Load returns.
 */
#include "engine/render/font.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/render/texture.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {

// Latin-1, the basic Cyrillic block, and the punctuation and symbols that player names and
// labels use.
std::vector<int> AtlasCodepoints() {
    // Load and the atlas's later repaint must get the same list in the same order, since the
    // packer's results are matched to code points by index. U+FFFD is included so that Find has
    // its first fallback.
    std::vector<int> cps;
    for (int c = 32; c < 127; ++c) cps.push_back(c);
    for (int c = 160; c < 256; ++c) cps.push_back(c);
    for (int c = 0x400; c < 0x460; ++c) cps.push_back(c);
    for (int c : {0x152,  0x153,  0x160,  0x161,  0x178,  0x17D,  0x17E,  0x2013, 0x2014,
                  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2190,
                  0x2191, 0x2192, 0x2193, 0x2605, 0x2699, 0x2713, 0xFFFD})
        cps.push_back(c);
    return cps;
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// The lead byte's top bits give the number of continuation bytes, or -1 for a byte that cannot
// start a character. A bad or cut-off sequence costs one U+FFFD and one byte, so decoding resumes
// at the very next byte: C3 followed by a newline gives U+FFFD, then the newline.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits before 1, 2 or 3 continuation
        // bytes. The euro sign E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Defined here, where Info is a complete type, as the unique_ptr needs to delete it.
Font::~Font() = default;

namespace {

constexpr int kPadding = 2;

// Packs and rasterises the range into a width x height atlas, coverage in alpha; nothing when
// the glyphs do not fit.
// The glyphs' coverage, one byte a pixel: a quarter of the picture made from it, so that a run
// that never draws (headless) keeps only that.
std::optional<std::vector<unsigned char>> PackCoverage(const unsigned char* data, stbtt_pack_range& range,
                                                       int width, int height) {
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * height, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, kPadding, nullptr))
        throw std::runtime_error("font atlas: out of memory");
    const bool fits = stbtt_PackFontRanges(&pack, data, 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    if (!fits) return std::nullopt;
    return coverage;
}

Image AtlasImage(const std::vector<unsigned char>& coverage, int width, int height) {
    Image atlas(width, height, Color(1, 1, 1, 0));
    for (size_t i = 0; i < coverage.size(); ++i) atlas.rgba[i * 4 + 3] = coverage[i];
    return atlas;
}

// The result holds bare pointers into both vectors: they must outlive it, must not be resized
// meanwhile, and packed needs an entry for each code point. STBTT_POINT_SIZE makes stb read the
// size as an em height, the scale Load also uses to estimate the area.
stbtt_pack_range Range(float atlasEmPixels, std::vector<int>& codepoints,
                       std::vector<stbtt_packedchar>& packed) {
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(atlasEmPixels);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    return range;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, float atlasEmPixels) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error(fmt::format("cannot read font '{}'", path));
    // Read at its size: growing the buffer byte by byte kept up to twice the file.
    auto bytes = std::make_shared<std::vector<unsigned char>>(
        static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size())))
        throw std::runtime_error(fmt::format("cannot read font '{}'", path));
    std::shared_ptr<Font> font(new Font());
    font->data_ = bytes;
    font->info_ = std::make_unique<Info>();
    const unsigned char* data = bytes->data();
    // An empty file reads without error and is turned away here, before stb looks at its bytes.
    const int offset = bytes->empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->font, data, offset))
        throw std::runtime_error(fmt::format("'{}' is not a TrueType font", path));
    const stbtt_fontinfo& info = font->info_->font;

    // Mapping an em to one pixel gives the factor from font units to em. With 2048 units an em, an
    // ascent of 1536 and a descent of -512 become 0.75 and -0.25; descent is negative, so
    // subtracting it adds to the line advance.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = ascent * font->emScale_;
    font->descent_ = descent * font->emScale_;
    font->lineGap_ = (ascent - descent + gap) * font->emScale_;

    std::vector<int> codepoints = AtlasCodepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range = Range(atlasEmPixels, codepoints, packed);

    // A size too small for the glyphs' boxes together is not tried: a failed try rasterises most
    // of them first.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, atlasEmPixels);
    size_t area = 0;
    for (int cp : codepoints) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
        area += static_cast<size_t>(x1 - x0 + kPadding) * static_cast<size_t>(y1 - y0 + kPadding);
    }
    // The atlas grows by doubling its height, then its width: half of a square one is often
    // enough, and every copy of it (here, in the driver, its mipmaps) halves with it.
    int width = 512, height = 512;
    // Sizes run 512 x 512, 1024 x 512, 1024 x 1024 and so on up to 4096 x 4096; one step more
    // makes the width 8192, which ends the search with an error.
    const auto grow = [&] { (height < width ? height : width) *= 2; };
    while (height < 4096 && static_cast<size_t>(width) * height < area) grow();
    std::optional<std::vector<unsigned char>> coverage;
    for (;; grow()) {
        if (width > 4096) throw std::runtime_error(fmt::format("font '{}' does not fit an atlas", path));
        if ((coverage = PackCoverage(data, range, width, height))) break;
    }

    const Vec2 inv(1.0f / width, 1.0f / height);
    const float em = 1.0f / atlasEmPixels;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        const int index = stbtt_FindGlyphIndex(&info, codepoints[i]);
        // Index 0 is the font's missing-glyph box. Leaving such characters out lets Find put its
        // fallback in their place; the space is kept regardless, so it never shows as a fallback
        // sign.
        if (index == 0 && codepoints[i] != ' ') continue;  // not in this font
        Glyph g;
        // stb's boxes grow downwards from the baseline; ours grow up.
        g.min = Vec2(p.xoff, -p.yoff2) * em;
        // At 64 pixels an em, a box from yoff -48 to yoff2 0 gets min.y 0 and max.y 0.75.
        g.max = Vec2(p.xoff2, -p.yoff) * em;
        // The atlas is uploaded with its top row at v = 1.
        g.uvMin = {p.x0 * inv.x, 1 - p.y1 * inv.y};
        g.uvMax = {p.x1 * inv.x, 1 - p.y0 * inv.y};
        g.advance = p.xadvance * em;
        g.index = index;
        font->glyphs_.emplace(static_cast<char32_t>(codepoints[i]), g);
    }
    // Once uploaded, the atlas's pixels go, and come back from the font's bytes should a lost
    // context need them again.
    auto paint = [first = std::move(*coverage), bytes, atlasEmPixels, width, height]() mutable {
        // The first call gives up the kept coverage; a later one packs again. The same code
        // points, em size and atlas size put the glyphs back where the stored texture corners
        // expect them. The closure holds the bytes, not the font, so the atlas may outlive the
        // font.
        if (!first.empty()) return AtlasImage(std::exchange(first, {}), width, height);
        std::vector<int> codepoints = AtlasCodepoints();
        std::vector<stbtt_packedchar> packed(codepoints.size());
        stbtt_pack_range range = Range(atlasEmPixels, codepoints, packed);
        std::optional<std::vector<unsigned char>> again = PackCoverage(bytes->data(), range, width, height);
        if (!again) throw std::logic_error("font atlas: the glyphs no longer fit");
        return AtlasImage(*again, width, height);
    };
    font->atlas_ = std::make_shared<Texture2D>(width, height, std::move(paint), true);
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    // If Load throws, the static stays unset and the next call tries again.
    static const auto font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    static const auto font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return font;
}

// Null only when the font has neither the character nor U+FFFD nor '?'; callers then skip the
// character without moving the pen.
const Font::Glyph* Font::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) it = glyphs_.find(kReplacement);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Kern(const Glyph& a, const Glyph& b) const {
    return stbtt_GetGlyphKernAdvance(&info_->font, a.index, b.index) * emScale_;
}

// Must step the pen exactly as Layout does, or centred and right-aligned lines would shift.
float Font::LineWidth(std::u32string_view line) const {
    float pen = 0;
    const Glyph* prev = nullptr;
    for (char32_t c : line) {
        const Glyph* g = Find(c);
        if (!g) continue;
        if (prev) pen += Kern(*prev, *g);
        pen += g->advance;
        prev = g;
    }
    return pen;
}

namespace {
template <typename F>
void ForEachLine(std::u32string_view text, F f) {
    // Empty text still gives one call with an empty line, and a trailing newline gives an empty
    // last line, in agreement with lineCount.
    size_t start = 0;
    for (int line = 0;; ++line) {
        const size_t end = text.find(U'\n', start);
        f(text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start),
          line);
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
}
}  // namespace

int Font::lineCount(std::string_view utf8) const {
    // Counting bytes is enough: no byte of a multi-byte UTF-8 character equals a newline.
    return 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
}

float Font::Measure(std::string_view utf8, float size) const {
    const std::u32string text = DecodeUtf8(utf8);
    float widest = 0;
    ForEachLine(text, [&](std::u32string_view line, int) { widest = std::max(widest, LineWidth(line)); });
    return widest * size;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, float size, TextAlignment alignment) const {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<GlyphQuad> quads;
    quads.reserve(text.size());
    ForEachLine(text, [&](std::u32string_view line, int index) {
        const float width = LineWidth(line);
        float pen = alignment == TextAlignment::Left     ? 0
                    : alignment == TextAlignment::Center ? -width / 2
                                                         : -width;
        const float baseline = -index * lineGap_;
        const Glyph* prev = nullptr;
        for (char32_t c : line) {
            const Glyph* g = Find(c);
            if (!g) continue;
            if (prev) pen += Kern(*prev, *g);
            // A blank such as the space has an empty box: no quad, but the pen still moves.
            if (g->max.x > g->min.x && g->max.y > g->min.y) {
                const Vec2 origin{pen, baseline};
                quads.push_back({(origin + g->min) * size, (origin + g->max) * size, g->uvMin, g->uvMax});
            }
            pen += g->advance;
            prev = g;
        }
    });
    return quads;
}

}  // namespace engine
