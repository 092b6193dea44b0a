/*
 * Parents a camera, a light and `count` cubes to one root, so the returned object reaches the
 * whole scene. The cubes share a single mesh and material; position, turn and the shadow flag are
 * set on each.
 */
#include "bench/workloads/cube_field.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace workloads {

using engine::GameObject;

engine::GameObject& BuildCubeField(int count, bool shadows) {
    GameObject& root = GameObject::Create("Cube Field");
    engine::Transform& r = root.transform();
    // 20 across and 50 deep per layer, seen from above and behind.
    GameObject& eye = GameObject::Create("Main Camera", &r);
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 38, -30});
    eye.transform().LookAt({0, 0, 24});
    eye.AddComponent<engine::Camera>().backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    GameObject& sun = GameObject::Create("Directional Light", &r);
    sun.transform().setRotation(engine::Euler(50, -30, 0));
    sun.AddComponent<engine::Light>().intensity = 0.75f;

    const auto cube = engine::Mesh::Cube();
    const auto material = std::make_shared<engine::Material>(engine::BuiltinShader::Lit,
                                                             engine::Color(0.9f, 0.45f, 0.3f, 1));
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("Cube", &r);
        // Rows of 20 fill first, then 50 rows of depth, then the next layer: cube 1234 gets x =
        // 14, z = 11, y = 1. The 1000 must stay 20 * 50; a larger divisor would put two cubes in
        // one cell.
        const int x = i % 20, z = (i / 20) % 50, y = i / 1000;
        go.transform().setPosition({(x - 9.5f) * 1.5f, 0.5f + y * 1.5f, z * 1.5f});
        go.transform().setRotation(engine::Euler(0, i * 7.0f, 0));
        go.AddComponent<engine::MeshRenderer>(cube, material).castShadows = shadows;
    }
    return root;
}

}  // namespace workloads
