/*
 * Builds two ready-made scenes out of engine components, each under one root object that is
 * returned. Both use the same helpers for the camera and light and then add their own content: a
 * varied showcase, or a regular grid of cubes whose number the caller picks. Positions are fixed
 * numbers that depend on one another, so moving the camera or the ground means adjusting what was
 * placed to suit them.
 */
#include "engine/render/demo_scene.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Scaling by the frame time keeps the speed independent of the frame rate: 30 degrees per second
// is half a degree in a 1/60 s frame.
class Spinner final : public Component {
  public:
    float degreesPerSecond = 30;
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

Camera& MakeCamera(Transform& parent, Vec3 position, Vec3 lookAt) {
    GameObject& go = GameObject::Create("Main Camera", &parent);
    go.setTag("MainCamera");
    // The position has to be set before LookAt, which works out the rotation from where the object
    // stands.
    go.transform().setPosition(position);
    go.transform().LookAt(lookAt);
    Camera& camera = go.AddComponent<Camera>();
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    return camera;
}

void MakeLight(Transform& parent) {
    GameObject& go = GameObject::Create("Directional Light", &parent);
    go.transform().setRotation(Euler(50, -30, 0));
    go.AddComponent<Light>().intensity = 0.75f;
}

}  // namespace

GameObject& BuildDemoScene() {
    GameObject& root = GameObject::Create("Demo");
    Transform& r = root.transform();
    MakeCamera(r, {0, 6, -11}, {0, 1, 2});
    MakeLight(r);

    GameObject& ground = GameObject::Create("Ground", &r);
    ground.transform().setLocalScale({2, 1, 3});
    ground.AddComponent<MeshRenderer>(
        Mesh::Plane(), std::make_shared<Material>(BuiltinShader::Lit, Color(0.85f, 0.8f, 0.7f, 1)));

    // The shapes and colours are both picked by i % 4, so shapes 0 and 4 match in mesh and colour,
    // though each gets a material of its own.
    const std::shared_ptr<Mesh> shapes[] = {Mesh::Cube(), Mesh::Sphere(), Mesh::Capsule(), Mesh::Cylinder()};
    const Color palette[] = {
        {0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.95f, 0.8f, 0.25f, 1}, {0.45f, 0.85f, 0.4f, 1}};
    for (int i = 0; i < 8; ++i) {
        GameObject& go = GameObject::Create("Shape " + std::to_string(i), &r);
        // 0.785 is about an eighth of a full turn in radians, so the eight shapes form a ring of
        // radius 3.5 around x 0, z 3. Shape 2 lands near x 0, z 6.5.
        const float angle = i * 0.785f;
        const std::shared_ptr<Mesh>& mesh = shapes[i % 4];
        // Half the shape's height, which rests it on the ground at y 0. Odd shapes then float 0.6
        // higher: shape 3, a cylinder, is centred at 1.6.
        const float lift =
            (mesh == shapes[2] || mesh == shapes[3]) ? 1.0f : 0.5f;  // capsules and cylinders are 2 tall
        go.transform().setPosition(
            {std::cos(angle) * 3.5f, lift + (i % 2) * 0.6f, 3 + std::sin(angle) * 3.5f});
        MeshRenderer& mr = go.AddComponent<MeshRenderer>(
            mesh, std::make_shared<Material>(BuiltinShader::Lit, palette[i % 4]));
        mr.castShadows = true;
        // Speeds run from 20 to 90 degrees per second, so no two shapes turn in step.
        go.AddComponent<Spinner>().degreesPerSecond = 20.0f + 10 * i;
    }

    GameObject& label = GameObject::Create("Label", &r);
    label.transform().setPosition({0, 4.2f, 3});
    // Points the label's forward axis away from the camera, along the line from camera to label.
    // The second vector repeats the position given to MakeCamera, so the two must change together.
    label.transform().setRotation(LookRotation(Vec3(0, 4.2f, 3) - Vec3(0, 6, -11)));
    TextMesh& text = label.AddComponent<TextMesh>();
    text.text = "Hopline";
    text.characterSize = 1.2f;
    text.font = Font::DefaultBold();
    text.color = {0.2f, 0.2f, 0.3f, 1};

    GameObject& fountain = GameObject::Create("Fountain", &r);
    fountain.transform().setPosition({0, 0.1f, 3});
    fountain.transform().setRotation(Euler(-90, 0, 0));  // emit upwards
    ParticleSettings s;
    s.startSpeed = {4, 6};
    s.startLifetime = {1.2f, 1.8f};
    s.startSize = {0.15f, 0.3f};
    s.gravityModifier = 0.6f;
    s.rateOverTime = 40;
    s.startColor = {1, 1, 1, 1};
    // Alpha falls from 1 to 0 over a particle's life, so it fades out instead of vanishing at
    // once.
    s.colorOverLifetime = {{0, {0.6f, 0.9f, 1, 1}}, {1, {1, 1, 1, 0}}};
    fountain.AddComponent<ParticleSystem>(s);
    return root;
}

GameObject& BuildCubeField(int count, bool shadows) {
    GameObject& root = GameObject::Create("Cube Field");
    Transform& r = root.transform();
    // 20 across and 50 deep per layer, seen from above and behind.
    MakeCamera(r, {0, 38, -30}, {0, 0, 24});
    MakeLight(r);
    const auto cube = Mesh::Cube();
    const auto material = std::make_shared<Material>(BuiltinShader::Lit, Color(0.9f, 0.45f, 0.3f, 1));
    // A count of zero or less leaves just the camera and the light under the root.
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("Cube", &r);
        // Fills a row of 20, then 50 rows, then the next layer: cube 1234 gets x 14, z 11 and y 1.
        const int x = i % 20, z = (i / 20) % 50, y = i / 1000;
        // Subtracting 9.5 centres columns 0 to 19 on x 0. The spacing of 1.5 exceeds a unit cube's
        // diagonal of about 1.41, so turned neighbours do not touch.
        go.transform().setPosition({(x - 9.5f) * 1.5f, 0.5f + y * 1.5f, z * 1.5f});
        go.transform().setRotation(Euler(0, i * 7.0f, 0));
        go.AddComponent<MeshRenderer>(cube, material).castShadows = shadows;
    }
    return root;
}

}  // namespace engine
