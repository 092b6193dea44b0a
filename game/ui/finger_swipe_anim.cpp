/*
 * Animates a hand icon between two marker transforms by means of coroutines. Enabling the
 * component picks one routine by movementType; that routine places the icon, then awaits the swipe
 * or circle helpers, which swap sprites and wait for their tweens to end. Unless cyclic is set,
 * the routine switches its own object off after one pass. Disabling kills the tweens on the icon's
 * transform, so tweens made here must have that transform as their target.
 */
#include "game/ui/finger_swipe_anim.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace game {

using engine::Ease;
using engine::Vec3;

void FingerSwipeAnim::OnEnable() {
    PlayAnim();
}

void FingerSwipeAnim::OnDisable() {
    if (icon) engine::Tweens::KillTarget(icon->transform());
}

void FingerSwipeAnim::PlayAnim() {
    switch (movementType) {
        case MovementType::linear:
            animRoutine = StartRoutine(DoLinearAnim(), "FingerSwipeAnim.DoLinearAnim");
            break;
        case MovementType::infinite:
            animRoutine = StartRoutine(DoInfiniteAnim(), "FingerSwipeAnim.DoInfiniteAnim");
            break;
        case MovementType::hold:
            animRoutine = StartRoutine(DoHoldAnim(), "FingerSwipeAnim.DoHoldAnim");
            break;
    }
}

// Stops the routine first, then switches the object off, which brings OnDisable in to end the
// icon's tweens.
void FingerSwipeAnim::KillAnim() {
    if (animRoutine.valid()) StopRoutine(animRoutine);
    gameObject().SetActive(false);
}

void FingerSwipeAnim::Show(const engine::ui::Sprite& sprite) {
    icon->setSprite(sprite);
}

// With the default timings one pass takes about 2 * (0.3 + 0.8) = 2.2 seconds. The markers are
// read anew for each leg, so a marker that has moved is followed from the next swipe on.
engine::Task<> FingerSwipeAnim::DoLinearAnim() {
    icon->transform().setPosition(handPositionA->position());
    while (true) {
        co_await HandMoveTo(handPositionB->position());
        co_await HandMoveTo(handPositionA->position());
        if (!cyclic) break;
    }
    gameObject().SetActive(false);
}

engine::Task<> FingerSwipeAnim::DoInfiniteAnim() {
    // Starts midway between the markers, because each loop leaves from the centre and comes back
    // to it; that shared centre is the crossing of the eight.
    icon->transform().setPosition((handPositionA->position() + handPositionB->position()) * 0.5f);
    while (true) {
        co_await HandDoCircleTo(handPositionB->position());
        co_await HandDoCircleTo(handPositionA->position());
        if (!cyclic) break;
    }
    gameObject().SetActive(false);
}

engine::Task<> FingerSwipeAnim::DoHoldAnim() {
    icon->transform().setPosition(handPositionA->position());
    while (true) {
        Show(fingerUp);
        co_await engine::WaitSeconds{waitDuration};
        Show(fingerTouching);
        co_await engine::WaitSeconds{holdDuration};
        if (!cyclic) break;
    }
    gameObject().SetActive(false);
}

engine::Task<> FingerSwipeAnim::HandMoveTo(Vec3 position) {
    Show(fingerUp);
    co_await engine::WaitSeconds{waitDuration};
    Show(fingerTouching);
    const engine::Tween move =
        engine::DOMove(icon->transform(), position, swipeDuration).SetEase(Ease::InOutCubic);
    // Waits on the tween itself rather than on a timer, so the next leg starts only when this move
    // has ended.
    const engine::WaitUntil moved{[move] { return !move.IsActive(); }};
    co_await moved;
}

engine::Task<> FingerSwipeAnim::HandDoCircleTo(Vec3 position) {
    engine::Transform& hand = icon->transform();
    const Vec3 origin = hand.position();
    // Half the horizontal distance from the hand to the target: from x = 0 to x = 2, r is 1.
    // Height differences do not count.
    const float r = std::abs(position.x - origin.x) * 0.5f;
    Show(fingerUp);
    co_await engine::WaitSeconds{waitDuration};
    Show(fingerTouching);

    // Relative moves add up: the horizontal one carries the hand across while the vertical legs
    // lift it r, drop it 2r and lift it r again, tracing the circle.
    const engine::Tween across =
        engine::DOBlendableMoveBy(hand, position - origin, swipeDuration).SetEase(Ease::InOutSine);
    // The vertical legs last 0.5 + 1 + 0.5 = 2 swipeDurations, the same as the way across plus the
    // way back, so both directions finish together. Their lifts, r - 2r + r, add up to zero and
    // leave the hand at its starting height.
    engine::Tweens::NewSequence()
        .Append(engine::DOBlendableMoveBy(hand, engine::kUp * r, swipeDuration * 0.5f).SetEase(Ease::OutSine))
        .Append(
            engine::DOBlendableMoveBy(hand, engine::kUp * (-2 * r), swipeDuration).SetEase(Ease::InOutSine))
        .Append(engine::DOBlendableMoveBy(hand, engine::kUp * r, swipeDuration * 0.5f).SetEase(Ease::InSine))
        .SetTarget(hand);
    const engine::WaitUntil acrossDone{[across] { return !across.IsActive(); }};
    co_await acrossDone;

    const engine::Tween back =
        engine::DOBlendableMoveBy(hand, origin - position, swipeDuration).SetEase(Ease::InOutSine);
    const engine::WaitUntil backDone{[back] { return !back.IsActive(); }};
    co_await backDone;
}

}  // namespace game
