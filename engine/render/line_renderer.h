#pragma once
// A polyline drawn as a camera-facing ribbon. Points are in world space or, with useWorldSpace
// off, in the object's local space (the ribbon then moves with the object).

#include <memory>
#include <span>
#include <vector>

#include "engine/render/line_geometry.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

namespace engine {

class Material;

class LineRenderer final : public Renderable {
  public:
    LineRenderer();

    bool useWorldSpace = true;
    LineStyle style;  // widths, colours along the line, loop
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing keeps the points there were and adds points at the origin.
    void setPositionCount(int count);
    // Throw std::out_of_range outside 0..positionCount-1.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& positions() const { return positions_; }

    void AppendDraws(std::vector<DrawItem>& out) override;

  private:
    std::vector<Vec3> positions_;
    Mesh mesh_;
    // What the mesh was built from, so an unchanged line is not rebuilt.
    std::vector<Vec3> builtPositions_;
    LineStyle builtStyle_;
    bool built_ = false;
};

}  // namespace engine
