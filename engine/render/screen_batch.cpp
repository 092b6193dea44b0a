/*
 * Gathers screen-space quads into one vertex list and one index list, and cuts the indices into
 * segments, one per run of quads with the same texture and clip. Both AddQuad forms and AddText
 * end in Append, which reads the top of the clip stack at that moment, so a clip touches only
 * quads added while it is pushed. Adding or clearing just marks the mesh stale; mesh() refills it
 * on the next request, and the segments' index ranges refer to that mesh.
 */
#include "engine/render/screen_batch.h"

#include <stdexcept>

#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

void ScreenBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    segments_.clear();
    // Clips still pushed are dropped too, so a PopClip after this needs a new PushClip or it
    // throws.
    clips_.clear();
    dirty_ = true;
}

void ScreenBatch::AddQuad(const Rect& r, const Color& color, std::shared_ptr<const Texture> texture,
                          const Rect& uv) {
    Append({Vec2(r.x, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height),
            Vec2(r.x + r.width, r.y)},
           {Vec2(uv.x, uv.y), Vec2(uv.x, uv.y + uv.height), Vec2(uv.x + uv.width, uv.y + uv.height),
            Vec2(uv.x + uv.width, uv.y)},
           color, texture);
}

void ScreenBatch::AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                          const Color& color, std::shared_ptr<const Texture> texture) {
    Append(corners, uvs, color, texture);
}

void ScreenBatch::AddText(const Font& font, std::string_view utf8, Vec2 origin, float size,
                          const Color& color, TextAlignment alignment) {
    const std::shared_ptr<const Texture> atlas = font.atlas();
    for (const GlyphQuad& q : font.Layout(utf8, size, alignment)) {
        const Vec2 a = origin + q.min, b = origin + q.max;
        Append({a, Vec2(a.x, b.y), b, Vec2(b.x, a.y)},
               {q.uvMin, Vec2(q.uvMin.x, q.uvMax.y), q.uvMax, Vec2(q.uvMax.x, q.uvMin.y)}, color, atlas);
    }
}

void ScreenBatch::PushClip(const Rect& r) {
    Rect clip = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        // Outer {0, 0, 100, 100} with r {80, 50, 40, 20} gives x from 80 to 100 and y from 50 to
        // 70, so the clip is {80, 50, 20, 20}.
        const float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        const float x1 = std::min(o.x + o.width, r.x + r.width),
                    y1 = std::min(o.y + o.height, r.y + r.height);
        // Rectangles that don't meet would give a negative size; clamped to 0 the clip stays
        // empty, also for any clip nested inside it.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
}

void ScreenBatch::PopClip() {
    if (clips_.empty()) throw std::logic_error("ScreenBatch::PopClip without PushClip");
    clips_.pop_back();
}

void ScreenBatch::Append(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                         const Color& color, const std::shared_ptr<const Texture>& texture) {
    const std::optional<Rect> clip = clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
    // Only the last segment is compared, which keeps the drawing order: quads with textures A, A,
    // B, A make three segments, not two.
    if (segments_.empty() || segments_.back().texture != texture || segments_.back().clip != clip)
        segments_.push_back({texture, clip, static_cast<int>(indices_.size()), 0});
    // Taken before the four vertices go in, so the second quad has base 4 and indices 4, 5, 6, 4,
    // 6, 7.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({Vec3(corners[i], 0), Vec3(0, 0, 1), uvs[i], color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    segments_.back().indexCount += 6;
    dirty_ = true;
}

const Mesh& ScreenBatch::mesh() const {
    if (dirty_) {
        mesh_.Set(vertices_, indices_);
        dirty_ = false;
    }
    return mesh_;
}

}  // namespace engine
