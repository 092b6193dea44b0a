#pragma once
// The particle effects: the catalogue's VFX templates and the bursts the pieces carry for their
// pick-ups, made from the recipes in assets/effects.json. Effects are seeded on their own, so
// showing them never shifts the game's random sequence, and a burst on a piece stays inactive (no
// per-frame work) until its moment comes.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace content::look {

enum class Effect {
    FlashAppear,        // a follower joins: a white flash with sparks
    Disappear,          // a follower is taken away: a puff of smoke with red sparks
    Confetti,           // a fountain of confetti
    ConfettiExplosion,  // a body bursts at a target: confetti all round
    CoinSparkle,        // a coin is taken
    GateBurst,          // a gate is passed, in the gate's colour across its width
    TargetBurst,        // a target is hit, in the target's colour
};

// Adds the effect's particle systems under `root`; they play as soon as `root` is active.
// `color` tints the bursts that take their piece's colour. Returns the effect's length in
// seconds (its last particle is gone by then).
float BuildEffect(engine::GameObject& root, Effect effect, const engine::Color& color = engine::Color(1));

// On the visible body of a pick-up: when that body is hidden (taken), it wakes `burst`, an
// inactive effect object beside it, which then removes itself once played.
class BurstOnHide final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> burst;
    void OnDisable() override;
};

// An inactive burst under `owner` that `body` wakes when it is hidden.
void AddBurstOnHide(engine::GameObject& owner, engine::GameObject& body, Effect effect,
                    const engine::Color& color, const engine::Vec3& at = engine::Vec3(0));

}  // namespace content::look
