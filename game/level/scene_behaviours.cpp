/*
 * Small independent components, each overriding one engine callback to adjust or preserve its own
 * object; the height follower also reads shared game state through GameManager and GameDirector.
 */
#include "game/level/scene_behaviours.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/runner/player_manager.h"
#include "game/util/transform_extensions.h"

namespace game {

void KeepRotation::LateUpdate() {
    transform().setRotation(engine::kIdentity);
}

void KeepSquare::Update() {
    engine::ui::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    // A size delta is added to the distance between the anchors, so it equals the height only
    // while the vertical anchors coincide. The width is taken from the resulting rect, so
    // stretched horizontal anchors work too.
    rect->setSizeDelta({rect->sizeDelta().x, rect->rect().width});
}

void FollowGameObject::FixedUpdate() {
    if (engine::GameObject* followed = target.get())
        transform().setPosition(followed->transform().position());
}

void FollowPlayerY::Update() {
    if (GameManager::CurrentGameState() == GameState::Menu) return;
    const GameDirector* director = GameDirector::instance.get();
    // Between levels there may be no runner to follow.
    if (!director || director->players.empty() || !director->players[0]) return;
    SetYPosition(transform(), director->players[0]->transform().root().position().y);
}

void DontDestroyOnLoad::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace game
