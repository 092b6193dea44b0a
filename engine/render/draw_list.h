#pragma once
// One frame's worth of things to draw, independent of any object model: the services that own
// renderers fill it each frame and the scene renderer consumes it. Pointers in it need only live
// until Render returns.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"

namespace engine {

class Material;
class Mesh;
class PropertyValues;
class ScreenBatch;

struct DirectionalLight {
    Vec3 direction = glm::normalize(Vec3(-0.3f, -1.0f, 0.45f));  // the way the light travels
    Color color{1};
    float intensity = 0.8f;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    Color tint{1};            // multiplied into the material's colour, per instance
    uint32_t layer = 0;       // 0..31, tested against each camera's culling mask
    bool castShadow = false;  // gets a blob shadow on the ground below it
    // Off for geometry the vertex shader moves (camera-facing particles and lines), whose mesh
    // bounds say nothing about where it ends up.
    bool frustumCull = true;
    const Mesh* farMesh = nullptr;  // drawn instead beyond farDistance from the camera
    float farDistance = 0;
};

struct RenderFrame {
    std::vector<CameraView> cameras;  // any order: drawn by increasing depth, ties in list order
    DirectionalLight light;
    std::vector<DrawItem> items;
    const ScreenBatch* overlay = nullptr;  // screen-space quads and text, drawn over every camera
    float time = 0;                        // seconds, for shaders that animate
    const PropertyValues* globals = nullptr;  // the shader values every material sees, if any
};

}  // namespace engine
