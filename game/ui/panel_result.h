#pragma once
// The two result panels. Both restart the same way: the loading curtain comes up, a new palette
// is dealt, the next level (after a win) or the same one (after a loss) is built behind it, and
// the curtain lifts. The scene binds each panel's button to TryAgain.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "game/ui/panel_transitions.h"
#include "game/ui/texts.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class PanelResult : public PanelTransitions {
  public:
    engine::Ref<engine::GameObject> buttonNext;
    // "Progress is not being saved": up on a card shown while the store holds writes it could not
    // make, so the player learns it before a reload takes the progress away.
    engine::Ref<engine::GameObject> noticeUnsaved;
    // The card grows by noticeRoom while the notice is up, and only then.
    engine::Ref<engine::ui::RectTransform> card;
    float noticeRoom = 0;

    PanelResult();
    void ShowButtons();
    virtual void TryAgain();

  protected:
    void ShowStoreNotice();
};

// The win screen: coins, the multiplier and the reward revealed half a second apart, then the
// button, 2 seconds after Setup; a tap anywhere meanwhile shows it all at once. The numbers are
// shown as given, never recomputed. When the reward shows, the top bar counts up to the balance.
class PanelGameOver : public PanelResult {
  public:
    engine::Ref<engine::ui::Text> textCoins;
    engine::Ref<engine::GameObject> coinsPanel;
    engine::Ref<engine::ui::Text> textMultiplier;  // "x2.5", one decimal, '.' whatever the locale
    engine::Ref<engine::ui::Text> textCoinsMultiplied;
    engine::Ref<engine::GameObject> coinsMultipliedPanel;
    engine::Ref<engine::ParticleSystem> confetiFX;
    engine::Ref<engine::GameObject> revealSkip;      // the area a tap skips on; up while revealing
    static constexpr float kCountUpSeconds = 0.45f;  // done before the button shows

    // Shows the panel (after `delay`), fills and hides the rows and plays the confetti before it
    // returns; the rows come up on later frames, on game time counted from this call (not from
    // the delay). `position` is accepted and not shown.
    void Setup(int position, int coins, int coinsMultiplied, float multiplier, float delay);
    void TryAgain() override;
    // Ends the reveal's waits: the rows and the button show at once.
    void SkipReveal() { skipped_ = true; }

  private:
    // Bound to no object: the panel's own activity (a delayed show) does not hold it back.
    static engine::Task<> Reveal(engine::Ref<PanelGameOver> self);
    // Half a second of game time, or less once a tap skipped the reveal.
    static engine::WaitUntil Beat(engine::Ref<PanelGameOver> self);
    bool skipped_ = false;
};

// The lose screen, shown after a delay, its button half a second later. It says what went wrong
// when told (in the player's language); otherwise its text stays as the scene wrote it. Its title fits how
// far the runner got: near the exit the level was nearly won, earlier the line simply ran out.
class PanelLose : public PanelResult {
  public:
    // From this share of the course on, the loss was a near thing.
    static constexpr float kNearlyThere = 0.75f;

    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textReason;

    // `progress`: how far along the course the runner got, 0 to 1.
    // `reasonKey` and `args`: the explanation's string-table entry and its placeholders' values.
    void Setup(float delay, std::string_view reasonKey = {}, const Texts::Args& args = {},
               float progress = 1);
    // The string-table key of the title.
    static std::string_view TitleKey(float progress);
};

}  // namespace game
