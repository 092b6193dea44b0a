#pragma once
// Screen-space 2D drawing for widgets: textured, tinted quads and text in pixels, with (0, 0) at
// the bottom-left of the screen. Drawn after every camera, in the order added; consecutive quads
// with the same texture and clip share one draw call.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/mesh.h"

namespace engine {

class Font;
class Texture;
enum class TextAlignment;

class ScreenBatch {
  public:
    struct Segment {
        std::shared_ptr<const Texture> texture;  // null: plain colour
        std::optional<Rect> clip;                // pixels; nothing outside is drawn
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear();
    void AddQuad(const Rect& rect, const Color& color, std::shared_ptr<const Texture> texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1});
    // Any four corners (a rotated or skewed quad): bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, const Color& color,
                 std::shared_ptr<const Texture> texture = nullptr);
    // Text whose first baseline starts at `origin`; `size` is the em size in pixels.
    void AddText(const Font& font, std::string_view utf8, Vec2 origin, float size, const Color& color,
                 TextAlignment alignment);
    // Quads added until the matching PopClip are cut to the rectangle (intersected with any outer one).
    void PushClip(const Rect& rect);
    void PopClip();

    bool empty() const { return segments_.empty(); }
    const std::vector<Segment>& segments() const { return segments_; }
    // All quads as one mesh; rebuilt on demand after changes.
    const Mesh& mesh() const;

  private:
    void Append(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, const Color& color,
                const std::shared_ptr<const Texture>& texture);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Segment> segments_;
    std::vector<Rect> clips_;
    mutable Mesh mesh_;
    mutable bool dirty_ = false;
};

}  // namespace engine
