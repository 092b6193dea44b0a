/*
 * Cuts a rendered object into two new objects, gives each half a body, a collider and a timer,
 * then pushes them apart. SliceObjects runs the whole sequence and the other two functions are its
 * steps. The bodies have to exist before the separation, because the offsets and forces are
 * applied to them. Lifetime, offset and forces are read from GameParameters on each cut.
 */
#include "game/level/slice_manager.h"

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_slicer.h"
#include "game/core/game_parameters.h"
#include "game/level/self_destruct_timer.h"

namespace game {

namespace {
constexpr float kExplosionRadius = 20;
}

void SliceManager::SliceObjects(engine::Collider& objectToSlice, engine::Vec3 position,
                                engine::Vec3 cutNormal) {
    engine::GameObject& source = objectToSlice.gameObject();
    auto* renderer = source.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const std::shared_ptr<engine::Material> crossSection = renderer->sharedMaterial();
    const auto slice = engine::SliceObject(source, position, cutNormal);
    // Both early returns come before any half is created, so a cut that fails leaves nothing to
    // undo.
    if (!slice) return;

    engine::GameObject& lower =
        engine::CreateHalf(source, slice->lower, crossSection, source.name() + " lower");
    engine::GameObject& upper =
        engine::CreateHalf(source, slice->upper, crossSection, source.name() + " upper");
    engine::Rigidbody& lowerBody = AddRigidbodyAndCollider(lower);
    engine::Rigidbody& upperBody = AddRigidbodyAndCollider(upper);
    const float lifetime = GameParameters::Instance().sliceLifetime;
    lower.AddComponent<SelfDestructTimer>().Setup(lifetime);
    upper.AddComponent<SelfDestructTimer>().Setup(lifetime);
    // The upper half is passed as the positive body. The blast point sits one unit above the cut:
    // a cut at height 0 is blasted from height 1.
    SeparateMeshes(upperBody, lowerBody, cutNormal, position + engine::kUp);
    // Hidden last, so an exception in the steps above leaves the source still drawn.
    renderer->setEnabled(false);
}

engine::Rigidbody& SliceManager::AddRigidbodyAndCollider(engine::GameObject& go) {
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.setInterpolation(engine::RigidbodyInterpolation::Interpolate);
    body.setConstraints(engine::kFreezePositionX | engine::kFreezeRotationY |
                        engine::kFreezeRotationZ);  // 98
    auto& collider = go.AddComponent<engine::MeshCollider>();
    // The collider is built from the half's own vertex positions; without a renderer or mesh it is
    // given no points.
    if (const auto* renderer = go.GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh) {
        std::vector<engine::Vec3> points;
        points.reserve(renderer->mesh->vertices().size());
        for (const engine::Vertex& v : renderer->mesh->vertices()) points.push_back(v.position);
        collider.SetVertices(std::move(points));
    }
    const int layer = engine::Engine::current().service<engine::LayerNames>().NameToLayer("BrokenFloor");
    if (layer < 0) throw std::logic_error("no physics layer is named \"BrokenFloor\"");
    go.setLayer(layer);
    return body;
}

void SliceManager::SeparateMeshes(engine::Rigidbody& positive, engine::Rigidbody& negative,
                                  engine::Vec3 localPlaneNormal, engine::Vec3 explosionPoint) {
    const GameParameters& tuning = GameParameters::Instance();
    const engine::Mat4 worldToLocal = positive.transform().worldToLocalMatrix();
    const engine::Vec3 n = glm::normalize(glm::transpose(glm::mat3(worldToLocal)) * localPlaneNormal);
    // n has length 1, so sliceSeparation is the distance each half moves: 0.1 opens a gap of 0.2.
    positive.setPosition(positive.position() + n * tuning.sliceSeparation);
    negative.setPosition(negative.position() - n * tuning.sliceSeparation);
    const engine::Vec3 lift = engine::kUp * tuning.upwardsCompensationForce;
    positive.AddForce(lift);
    negative.AddForce(lift);
    // Both halves get the same force, centre and radius, so only their positions make the pushes
    // differ.
    positive.AddExplosionForce(tuning.explosionForce, explosionPoint, kExplosionRadius);
    negative.AddExplosionForce(tuning.explosionForce, explosionPoint, kExplosionRadius);
}

}  // namespace game
