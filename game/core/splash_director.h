#pragma once
// Start-up: the "0-Splash" scene loads "1-Game" on top of itself with its activation held back,
// lets it come alive once its data is in, sets the menu up, hides the splash 1 second later and
// unloads "0-Splash" 0.7 seconds after that. The loading routine runs on the game-state holder,
// which the start-up scene keeps across scene loads, so it outlives the scene it came from.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "game/util/singleton.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class PanelTransitions;

inline constexpr const char* kSplashScene = "0-Splash";
inline constexpr const char* kGameScene = "1-Game";

class SplashDirector : public StaticInstance<SplashDirector> {
  public:
    engine::Ref<PanelTransitions> panelSplash;
    // Optional: a bar whose right anchor follows progress(), eased so it fills smoothly.
    engine::Ref<engine::ui::RectTransform> progressFill;

    // The first director to wake starts the loading routine on GameManager::instance.
    void Awake() override;

    // How far start-up has come, 0..1: the game scene's load, then the menu set up.
    float progress() const;

    void Update() override;

  private:
    static engine::Task<> Load(engine::Ref<SplashDirector> self);

    std::shared_ptr<engine::AsyncOperation> loadOperation;
    engine::Routine loading_;
    bool menuReady_ = false;
    float shownProgress_ = 0;
};

}  // namespace game
