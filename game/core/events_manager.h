#pragma once
// The game's publish-and-subscribe hub: a fixed vocabulary of events, each with its handler type,
// its list (subscribe / unsubscribe through the returned Event) and its Cast operation. Everything
// is class-wide; the lists live as long as the running Engine, so handlers never outlive the
// objects of one game run.
//
// Those that carry traffic today: OnUpdate (cast every frame by the scene's EventPump, with
// OnFixedUpdate and OnLateUpdate, which nothing hears yet), OnChangeGameState (every write of
// GameManager::gameState), OnStartGame (the director has set a level up, behind the loading
// curtain) and OnChangeSound (the sound switch). The rest is vocabulary kept so that publishers
// and subscribers agree on names.

#include <string>

#include "engine/core/math.h"
#include "game/core/event.h"
#include "game/core/structs.h"

namespace game {

class EventsManager {
  public:
    using ActionEvent = Event<>::Handler;
    using ActionEventBool = Event<bool>::Handler;
    using ActionEventBoolInt = Event<bool, int>::Handler;
    using ActionEventBoolBool = Event<bool, bool>::Handler;
    using ActionEventBoolString = Event<bool, std::string>::Handler;
    using ActionEventColor = Event<engine::Color>::Handler;
    using ActionEventString = Event<std::string>::Handler;
    using ActionEventInt = Event<int>::Handler;
    using ActionEventStringInt = Event<std::string, int>::Handler;
    using ActionEventIntInt = Event<int, int>::Handler;
    using ActionEventIntDoubleBool = Event<int, double, bool>::Handler;
    using ActionEventFloat = Event<float>::Handler;
    using ActionEventGameState = Event<GameState>::Handler;

    // The events, in declaration order.
    static Event<>& OnUpdate();
    static Event<>& OnFixedUpdate();
    static Event<>& OnLateUpdate();
    static Event<>& OnChangeSound();
    static Event<>& OnChangeLanguage();
    static Event<>& OnSocialAccountNotConnected();
    static Event<>& OnSocialAccountConnected();
    static Event<>& OnChangeFriends();
    static Event<>& OnChangeProfilePicture();
    static Event<std::string, int>& OnChangeFriendStatus();
    static Event<bool>& OnMailNotification();
    static Event<bool, int>& OnChangeCharacterSelected();
    static Event<std::string>& OnChangeName();
    static Event<int>& OnChangePoints();
    static Event<int>& OnChangeGems();
    static Event<int>& OnChangeLevel();
    static Event<>& OnChangeSeason();
    static Event<GameState>& OnChangeGameState();
    static Event<>& OnStartGame();
    static Event<int, int>& OnChangeAmountPlayers();
    static Event<>& OnConnect();
    static Event<>& OnDisconnect();

    static void CastUpdate();
    static void CastFixedUpdate();
    static void CastLateUpdate();
    static void CastChangeSound();
    static void CastChangeLanguage();
    static void CastSocialAccountNotConnected();
    static void CastSocialAccountConnected();
    static void CastChangeFriends();
    static void CastChangeProfilePicture();
    static void CastChangeFriendStatus(std::string val, int val2);
    static void CastMailNotification(bool enable);
    static void CastChangeCharacterSelected(bool isKid, int idkid);
    static void CastChangeName(std::string name);
    static void CastChangePoints(int points);
    static void CastChangeGems(int gems);
    static void CastChangeLevel(int level);
    static void CastChangeSeason();
    static void CastChangeGameState(GameState gameState);
    static void CastStartGame();
    // Spelled without the u of the event's name, as every caller has always written it.
    static void CastChangeAmontPlayers(int currentPlayers, int totalPlayers);
    static void CastConnect();
    static void CastDisconnect();

    // Empties OnChangeSound and OnChangeLanguage only.
    static void ClearAllEvents();
};

}  // namespace game
