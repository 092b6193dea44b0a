#pragma once
// A picture (or a plain colour) filling its rectangle. A sliced image keeps the sprite's borders
// at their own size and stretches only the middle, for panels and buttons of any size.

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

struct Sprite {
    std::shared_ptr<const Texture> texture;  // none draws plain colour
    Rect uv{0, 0, 1, 1};      // the part of the texture used; (0, 0) is the picture's lower left
    Vec4 border{0};           // slicing borders in texture pixels: left, bottom, right, top
    float pixelsPerUnit = 1;  // texture pixels per reference unit, for the borders' drawn size
    bool operator==(const Sprite&) const = default;
};

class Image final : public Graphic {
  public:
    enum class Type { Simple, Sliced };

    Image() : Graphic(true) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }

    void Draw(DrawList& out, const Rect& rect, const Rect& clip, float alpha) const override;

  private:
    Sprite sprite_;
    Type type_ = Type::Simple;
};

}  // namespace engine::ui
