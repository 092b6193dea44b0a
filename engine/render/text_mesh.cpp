/*
 * Draws a text as one item, rebuilding its glyph mesh only when the inputs differ from those of
 * the last build.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

TextMesh::TextMesh() : font(Font::Default()), material_(std::make_shared<Material>(BuiltinShader::Text)) {}

const Mesh& TextMesh::mesh() {
    // The font is a public field and may have been set to null; it is replaced before it is
    // dereferenced below.
    if (!font) font = Font::Default();
    const Built wanted{text, characterSize, anchor, alignment, font.get()};
    if (!built_ || !(*built_ == wanted)) {
        // White glyphs: the colour rides on the instance, so changing it rebuilds nothing.
        BuildTextMesh(mesh_, *font, text, characterSize, anchor, alignment, colors::white);
        material_->setMainTexture(font->atlas());
        built_ = wanted;
    }
    return mesh_;
}

void TextMesh::AppendDraws(std::vector<DrawItem>& out) {
    // Must come before the material is used, since a rebuild also points the material at the
    // font's current atlas.
    const Mesh& m = mesh();
    // A text without glyphs adds no draw.
    if (m.indices().empty()) return;
    DrawItem item;
    item.mesh = &m;
    item.material = material_.get();
    item.model = transform().localToWorldMatrix();
    item.tint = color;
    item.layer = static_cast<uint32_t>(gameObject().layer());
    out.push_back(item);
}

}  // namespace engine
