/*
 * Turns the draw list into batched quads, in list order and each under its own clip. Quad commands
 * pass straight through; text is broken into lines, cut to height if asked, placed as a block by
 * its anchor, and laid out line by line in the label's local space. ToScreen applies the transform
 * last, so rotated or scaled labels need no special handling.
 */
#include "engine/ui/ui_overlay.h"

#include <algorithm>
#include <string_view>

#include "engine/render/font.h"
#include "engine/render/screen_batch.h"
#include "engine/render/texture.h"

namespace engine::ui {

namespace {

// Bottom left, top left, top right, bottom right, with y pointing up. Positions and texture
// coordinates both use this order, which is how they pair up.
std::array<Vec2, 4> Corners(const Rect& r) {
    return {RectMin(r), Vec2(r.x, r.y + r.height), RectMax(r), Vec2(r.x + r.width, r.y)};
}

std::array<Vec2, 4> ToScreen(const Mat4& m, const Rect& local) {
    std::array<Vec2, 4> c = Corners(local);
    for (Vec2& p : c) p = Vec2(m * Vec4(p, 0, 1));
    return c;
}

struct Line {
    size_t begin, end;  // bytes of the text
};

// Breaks [begin, end), a text without line feeds, at spaces so that each line fits `width`; a
// word wider than that gets a line of its own.
void Wrap(const Font& font, std::string_view text, size_t begin, size_t end, float size, float width,
          std::vector<Line>& lines) {
    // fitEnd is the end of the last word accepted on the current line; npos means the line has
    // none yet, and then the next word is taken whatever its width.
    size_t lineStart = begin, fitEnd = std::string_view::npos, pos = begin;
    for (;;) {
        const size_t wordEnd = std::min(text.find(' ', pos), end);
        const bool fits = fitEnd == std::string_view::npos ||
                          font.Measure(text.substr(lineStart, wordEnd - lineStart), size) <= width;
        if (!fits) {  // this word starts the next line
            lines.push_back({lineStart, fitEnd});
            // Skips the space at the break. If "aa bb cc" has room for only "aa bb", the word
            // ending at 8 fails, {0, 5} is stored and the next line starts at 6.
            lineStart = pos = fitEnd + 1;
            fitEnd = std::string_view::npos;
            continue;
        }
        fitEnd = wordEnd;
        if (wordEnd >= end) break;
        pos = wordEnd + 1;
    }
    lines.push_back({lineStart, fitEnd});
}

std::vector<Line> BreakLines(const Font& font, std::string_view text, float size, float width, bool wrap) {
    std::vector<Line> lines;
    // There is always at least one line: an empty text gives {0, 0}, where a caret can stand, and
    // "a\n" gives {0, 1} and {2, 2}.
    for (size_t start = 0;;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (wrap)
            Wrap(font, text, start, end, size, width, lines);
        else
            lines.push_back({start, end});
        if (end >= text.size()) return lines;
        start = end + 1;
    }
}

void PaintText(const DrawCommand& c, ScreenBatch& batch) {
    const Font& font = *(c.bold ? Font::DefaultBold() : Font::Default());
    const std::string_view text = c.text;
    const float size = c.fontSize;
    std::vector<Line> lines = BreakLines(font, text, size, c.rect.width, c.wrap);
    const float lineHeight = font.lineHeight(size), ascent = font.ascent(size), descent = font.descent(size);
    // Descent is negative here, being below the baseline. With line height 50, ascent 40 and
    // descent -10, three lines take 2 * 50 + 40 + 10 = 150.
    auto heightOf = [&](size_t n) { return n == 0 ? 0.0f : (n - 1) * lineHeight + ascent - descent; };
    // The small allowance keeps rounding from dropping a line that fits exactly. Every line can
    // go, and the caret then goes too.
    if (c.truncate)
        while (!lines.empty() && heightOf(lines.size()) > c.rect.height + 1e-3f) lines.pop_back();

    // TextAnchor runs by rows from the top, three columns each.
    const int row = static_cast<int>(c.alignment) / 3, column = static_cast<int>(c.alignment) % 3;
    const float block = heightOf(lines.size());
    // The middle row centres the block: in a height of 200, a block of 100 has its top at 150,
    // leaving 50 above and below.
    const float top = row == 0   ? c.rect.y + c.rect.height
                      : row == 1 ? c.rect.y + (c.rect.height + block) * 0.5f
                                 : c.rect.y + block;
    const float x = c.rect.x + c.rect.width * column * 0.5f;
    const TextAlignment align = column == 0   ? TextAlignment::Left
                                : column == 1 ? TextAlignment::Center
                                              : TextAlignment::Right;
    const std::shared_ptr<const Texture> atlas = font.atlas();

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Spaces at a line's end take no part in its alignment: "Level \n1" centres both lines.
        std::string_view s = text.substr(line.begin, line.end - line.begin);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        // The baseline of line i, measured down from the block's top.
        const Vec2 origin(x, top - ascent - static_cast<float>(i) * lineHeight);
        for (const GlyphQuad& q : font.Layout(s, size, align))
            batch.AddQuad(ToScreen(c.localToScreen, RectFromMinMax(origin + q.min, origin + q.max)),
                          Corners(RectFromMinMax(q.uvMin, q.uvMax)), c.color, atlas);
        const size_t caret = static_cast<size_t>(c.caret);
        // A line's end counts as on it, so a caret at a wrapping space stays on the earlier line.
        if (c.caret < 0 || caret < line.begin || caret > line.end) continue;
        // Finds the line's left edge from its anchor point by taking off none, half or all of its
        // width for columns 0, 1 and 2.
        const float start = origin.x - font.Measure(s, size) * column * 0.5f;
        // Measured with trailing spaces included, so the caret advances as spaces are typed.
        const float at = start + font.Measure(text.substr(line.begin, caret - line.begin), size);
        const Rect bar = RectFromMinMax({at, origin.y + descent}, {at + size * 0.06f, origin.y + ascent});
        batch.AddQuad(ToScreen(c.localToScreen, bar), Corners({0, 0, 1, 1}), c.color);
        break;  // one caret, on the first line that can hold it
    }
}

}  // namespace

void PaintDrawList(const DrawList& list, ScreenBatch& batch) {
    for (const DrawCommand& c : list) {
        batch.PushClip(c.clip);
        if (c.kind == DrawCommand::Kind::Quad)
            batch.AddQuad(c.corners, Corners(c.uv), c.color, c.texture);
        else
            PaintText(c, batch);
        batch.PopClip();
    }
}

}  // namespace engine::ui
