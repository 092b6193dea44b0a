#pragma once
// The game's voice: which effect plays for which moment of the game, the music loop under the
// menu and the run, and the sound switch. The switch is stored under "sound" in the key-value
// store (1 on, 0 off; missing means on) and every change of it is announced on the event bus
// (OnChangeSound), which is how the music here and the switch's picture on the menu follow it.
//
// Effects are named as in assets/sounds.json; the panels play theirs by their sound-event names
// ("Panel_In", "Panel_Out", or what the scene gave them). One of each effect starts per frame at
// most: a frame that shows two panels plays one whoosh, not a doubled one.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/events_manager.h"
#include "game/core/update_order.h"

namespace game {

namespace Sounds {
inline constexpr std::string_view kPanelIn = "Panel_In";
inline constexpr std::string_view kPanelOut = "Panel_Out";
inline constexpr std::string_view kTap = "Tap";
inline constexpr std::string_view kCount = "Count";  // "3", "2", "1"
inline constexpr std::string_view kGo = "Go";
inline constexpr std::string_view kHop = "Hop";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kGateAdd = "GateAdd";
inline constexpr std::string_view kGateTake = "GateTake";
inline constexpr std::string_view kGlassCrack = "GlassCrack";
inline constexpr std::string_view kCannonLoad = "CannonLoad";
inline constexpr std::string_view kCannonShoot = "CannonShoot";
inline constexpr std::string_view kTargetHit = "TargetHit";
inline constexpr std::string_view kBurst = "Burst";
inline constexpr std::string_view kReveal = "Reveal";  // one note per revealed row of the win card
inline constexpr std::string_view kLose = "Lose";      // the lose card's entrance
// Every effect the game plays; the recipes must have them all.
inline constexpr std::array kPlayed = {
    kPanelIn,  kPanelOut,   kTap,        kCount,       kGo,        kHop,   kCoin,   kGateAdd,
    kGateTake, kGlassCrack, kCannonLoad, kCannonShoot, kTargetHit, kBurst, kReveal, kLose};
}  // namespace Sounds

class SoundManager : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kFrameStart;
    static inline engine::Ref<SoundManager> instance;
    static constexpr const char* kKey = "sound";

    // Nothing while the sound is off, on the silent sink, or with no SoundManager in the scene.
    static void Play(std::string_view effect, float pitch = 1);
    // The hop sound for a hop peaking at `peak` units: higher for a higher hop.
    static void PlayHop(float peak);
    // The win card's note for revealed row `row` (from 0).
    static void PlayRevealRow(int row);

    static bool IsSoundOn();
    // Stores the switch and announces it (OnChangeSound), if it changes.
    static void SetSoundOn(bool on);
    static void ToggleSound() { SetSoundOn(!IsSoundOn()); }

    // Becomes the instance and makes the sounds (once per Engine) if they can be heard now.
    void Awake() override;
    // Starts the music if the sound is on.
    void Start() override;
    // Sounds not made yet are made in the frame after the manager's first: the game scene starts
    // with it, and the frame that sets the menu up should not wait for what nobody hears yet.
    void Update() override;
    void OnDestroy() override;

  private:
    void PlayEffect(std::string_view effect, float pitch);
    // Music on or off as the switch says; effects stop when it goes off.
    void ApplySwitch();

    bool musicPlaying_ = false;
    long startedInFrame_ = 0;
    std::unordered_map<std::string, long> effectStartedInFrame_;
};

}  // namespace game
