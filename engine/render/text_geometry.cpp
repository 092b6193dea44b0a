/*
 * Lays out a text as glyph quads, works out the box around its lines, and moves every quad by one
 * shift so that the chosen anchor point of the box lands on the origin. The result goes to the
 * mesh as four vertices and six indices per glyph.
 */
#include "engine/render/text_geometry.h"

#include <vector>

#include "engine/render/font.h"
#include "engine/render/mesh.h"

namespace engine {

void BuildTextMesh(Mesh& mesh, const Font& font, std::string_view utf8, float size, TextAnchor anchor,
                   TextAlignment alignment, const Color& color) {
    const std::vector<GlyphQuad> quads = font.Layout(utf8, size, alignment);
    // The block: as wide as its widest line, from the first line's ascent to the last's descent.
    const float width = font.Measure(utf8, size);
    const float top = font.ascent(size);
    // Baselines go down from y = 0 and descent is added as a negative number: 3 lines of height 10
    // with descent -2 end at -2 * 10 - 2 = -22.
    const float bottom = -(font.lineCount(utf8) - 1) * font.lineHeight(size) + font.descent(size);
    // Where the box starts as laid out: centred lines straddle x = 0 and right-aligned ones end
    // there.
    const float left = alignment == TextAlignment::Left     ? 0
                       : alignment == TextAlignment::Center ? -width / 2
                                                            : -width;
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2, row 1.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float wantLeft = column == 0 ? 0 : column == 1 ? -width / 2 : -width;
    // With top 8 and bottom -22 the box is 30 high. A middle anchor wants its top at 15, so the
    // shift is 7 and the box spans 15 to -15.
    const float wantTop = row == 0 ? 0 : row == 1 ? (top - bottom) / 2 : top - bottom;
    const Vec2 shift{wantLeft - left, wantTop - top};

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(quads.size() * 4);
    indices.reserve(quads.size() * 6);
    const Vec3 normal = -kForward;
    for (const GlyphQuad& q : quads) {
        const Vec2 a = q.min + shift, b = q.max + shift;
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{a.x, a.y, 0}, normal, q.uvMin, color});
        vertices.push_back({{a.x, b.y, 0}, normal, {q.uvMin.x, q.uvMax.y}, color});
        vertices.push_back({{b.x, b.y, 0}, normal, q.uvMax, color});
        vertices.push_back({{b.x, a.y, 0}, normal, {q.uvMax.x, q.uvMin.y}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.Set(std::move(vertices), std::move(indices));
}

}  // namespace engine
