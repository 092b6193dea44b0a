#pragma once
// Ribbon meshes for polylines. Each point becomes two vertices that the Line shader pushes apart
// across the line and the direction to the eye, so a ribbon faces every camera and the mesh only
// changes when the points do.

#include <span>

#include "engine/core/math.h"

namespace engine {

class Mesh;

struct LineStyle {
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor{1}, endColor{1};          // along the line, multiplied into the material's
    bool loop = false;                         // joins the last point back to the first
    bool operator==(const LineStyle&) const = default;
};

// Fewer than two points give an empty mesh.
void BuildLineMesh(Mesh& mesh, std::span<const Vec3> points, const LineStyle& style);

}  // namespace engine
