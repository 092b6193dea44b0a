#include "game/ui/game_messages.h"

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/game_parameters.h"
#include "game/util/collection_extensions.h"
#include "game/util/velmora_utils.h"

namespace game {

namespace {

// Waits keep whole milliseconds, as every timed wait of the game does.
engine::WaitSeconds Wait(float seconds) {
    const std::chrono::milliseconds span = VelmoraUtils::ToTimeSpanSeconds(seconds);
    return {static_cast<float>(span.count()) / 1000.0f};
}

}  // namespace

void GameMessages::Setup() {
    for (const auto& image : startMessages)
        if (image) image->setEnabled(false);
    if (endMessage) endMessage->setEnabled(false);
    PlayRandom();
}

void GameMessages::PlayRandom() {
    if (startMessages.empty()) return;
    engine::Tasks::Run(PlayRandomRoutine(this), "GameMessages.PlayRandom");
}

void GameMessages::PlayEndMessage() {
    engine::Tasks::Run(PlayEndRoutine(endMessage), "GameMessages.PlayEndMessage");
}

engine::Task<> GameMessages::PlayRandomRoutine(engine::Ref<GameMessages> self) {
    co_await Wait(GameParameters::Instance().startGameMessageDelay);
    if (!self) co_return;
    const engine::Ref<engine::ui::Image> image = PickRandom(self->startMessages);
    co_await ShowMessage(image);
}

engine::Task<> GameMessages::PlayEndRoutine(engine::Ref<engine::ui::Image> image) {
    co_await Wait(GameParameters::Instance().startGameMessageDelay);
    co_await ShowMessage(image);
}

engine::Task<> GameMessages::ShowMessage(engine::Ref<engine::ui::Image> image) {
    if (!image) co_return;
    const GameParameters& tuning = GameParameters::Instance();
    image->setEnabled(true);
    engine::Transform& scale = image->transform();
    // The same picture shown again while its last punch still runs: settle that one first, or
    // the new punch would take a mid-swing scale for the resting one and keep it.
    engine::Tweens::KillTarget(scale, true);
    engine::DOPunchScale(scale, engine::Vec3(0.5f), tuning.startGameMessageTweenDuration, 0, 1)
        .SetEase(engine::Ease::InOutCubic);
    co_await Wait(tuning.startGameMessageDuration);
    if (image) image->setEnabled(false);
}

}  // namespace game
