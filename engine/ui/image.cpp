/*
 * Turns a sprite into quads, with corners carried from local units through the object's world
 * matrix. Draw emits one quad for the whole rectangle, or up to nine for a sliced sprite. Slicing
 * cuts the rectangle and the texture along matching grid lines, so the corners keep their size
 * while the edges and middle stretch.
 */
#include "engine/ui/image.h"

#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
void Quad(DrawList& out, const Mat4& m, Rect local, Rect uv, const Color& color, const Rect& clip,
          const std::shared_ptr<const Texture>& texture) {
    DrawCommand& c = out.emplace_back();
    c.kind = DrawCommand::Kind::Quad;
    c.color = color;
    c.clip = clip;
    c.uv = uv;
    c.texture = texture;
    const Vec2 corners[4] = {
        RectMin(local), {local.x, local.y + local.height}, RectMax(local), {local.x + local.width, local.y}};
    for (int i = 0; i < 4; ++i) c.corners[i] = Vec2(m * Vec4(corners[i], 0, 1));
}
}  // namespace

void Image::Draw(DrawList& out, const Rect& r, const Rect& clip, float alpha) const {
    const Color color = drawColor(alpha);
    if (color.w <= 0 || r.width <= 0 || r.height <= 0) return;
    const Mat4& m = transform().localToWorldMatrix();
    const Sprite& s = sprite_;
    // The sprite's size in texture pixels, which the borders are measured against.
    const Vec2 size =
        s.texture ? Vec2(s.uv.width * s.texture->width(), s.uv.height * s.texture->height()) : Vec2(0);
    const bool sliced = type_ == Type::Sliced && size.x > 0 && size.y > 0 && s.border != Vec4(0);
    if (!sliced) {
        Quad(out, m, r, s.uv, color, clip, s.texture);
        return;
    }
    // Borders in local units, shrunk evenly when the rectangle is smaller than both together.
    Vec4 b = s.border / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f);
    // With borders of 30 and 50 in a width of 40, fitX is 40 / 80 = 0.5, so they are drawn 15 and
    // 25 wide and nothing is left for the middle column.
    const float fitX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1;
    const float fitY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1;
    b *= Vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Texture cuts use the unshrunk borders, so a squeezed border still shows its whole strip: a
    // left border of 16 on a sprite 64 pixels wide cuts a quarter of the way across uv.
    const float us[4] = {s.uv.x, s.uv.x + s.uv.width * s.border.x / size.x,
                         s.uv.x + s.uv.width * (1 - s.border.z / size.x), s.uv.x + s.uv.width};
    const float vs[4] = {s.uv.y, s.uv.y + s.uv.height * s.border.y / size.y,
                         s.uv.y + s.uv.height * (1 - s.border.w / size.y), s.uv.y + s.uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns and rows left empty by a zero border or a squeezed-out middle add no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(out, m, RectFromMinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                 RectFromMinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]}), color, clip, s.texture);
        }
}

}  // namespace engine::ui
