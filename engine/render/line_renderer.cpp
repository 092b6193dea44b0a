/*
 * Holds a line's points and, when asked for draws, rebuilds the ribbon mesh if points or style
 * differ from the copies kept at the last build. Setters touch only the points, so several edits
 * between two draws cost one rebuild. The draw item carries raw pointers into this component,
 * which must outlive its use.
 */
#include "engine/render/line_renderer.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultLineMaterial() {
    // Shared by the lines that keep the default, so a change made through one shows on the others.
    static const auto material = std::make_shared<Material>(BuiltinShader::Line);
    return material;
}
}  // namespace

LineRenderer::LineRenderer() : material(DefaultLineMaterial()) {}

void LineRenderer::setPositionCount(int count) {
    if (count < 0) throw std::out_of_range(fmt::format("LineRenderer: position count {}", count));
    positions_.resize(static_cast<size_t>(count), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range(fmt::format("LineRenderer: position {} of {}", index, positionCount()));
    positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range(fmt::format("LineRenderer: position {} of {}", index, positionCount()));
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::AppendDraws(std::vector<DrawItem>& out) {
    if (!material || positions_.size() < 2) return;
    if (!built_ || positions_ != builtPositions_ || !(style == builtStyle_)) {
        BuildLineMesh(mesh_, positions_, style);
        builtPositions_ = positions_;
        builtStyle_ = style;
        built_ = true;
    }
    DrawItem item;
    item.mesh = &mesh_;
    item.material = material.get();
    item.model = useWorldSpace ? Mat4(1) : transform().localToWorldMatrix();
    item.layer = static_cast<uint32_t>(gameObject().layer());
    // The mesh bounds enclose only the centre line, not the width added by the shader, so culling
    // by them could drop a visible edge.
    item.frustumCull = false;
    out.push_back(item);
}

}  // namespace engine
