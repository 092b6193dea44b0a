#pragma once
// Text placed in the world (a name over a runner's head): glyphs in the object's XY plane,
// readable from a camera that looks along +Z. Hide it with setEnabled(false).

#include <memory>
#include <optional>
#include <string>

#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"
#include "engine/render/text_geometry.h"

namespace engine {

class Material;

class TextMesh final : public Renderable {
  public:
    TextMesh();

    std::string text;
    Color color{1};
    float characterSize = 1;  // em height in local units
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    std::shared_ptr<const Font> font;  // DejaVu Sans unless set

    // The text's own mesh, rebuilt when text, size, anchor, alignment or font changed.
    const Mesh& mesh();
    void AppendDraws(std::vector<DrawItem>& out) override;

  private:
    Mesh mesh_;
    std::shared_ptr<Material> material_;
    struct Built {
        std::string text;
        float characterSize;
        TextAnchor anchor;
        TextAlignment alignment;
        const Font* font;
        bool operator==(const Built&) const = default;
    };
    std::optional<Built> built_;
};

}  // namespace engine
