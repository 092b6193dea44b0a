/*
 * Registers a light with the renderer while it is enabled, and describes it as a direction taken
 * from its transform.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace engine {

DirectionalLight Light::directional() const {
    return {transform().forward(), color, intensity};
}

void Light::OnEnable() {
    Engine::current().service<Renderer>().Add(*this);
}

void Light::OnDisable() {
    if (auto* r = Engine::current().findService<Renderer>()) r->Remove(*this);
}

}  // namespace engine
