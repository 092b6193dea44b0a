/*
 * Keeps one set of event lists per Engine and gives static access to them. An On function returns
 * the list itself, through which callers subscribe and unsubscribe; the matching Cast function
 * invokes that same list with its arguments. Casting is synchronous: the handlers run on the
 * caller's stack, in subscription order, before the Cast returns. An exception thrown by a handler
 * reaches the caster and keeps the handlers after it from running.
 */
#include "game/core/events_manager.h"

#include "engine/core/engine.h"

namespace game {

namespace {

// The storage behind the On accessors. Event cannot be copied, so they hand out references, and
// the type arguments here must match the ones declared in the header. A new event needs a list
// here, an accessor and a Cast.
struct EventLists : engine::Service {
    Event<> onUpdate, onFixedUpdate, onLateUpdate, onChangeSound, onChangeLanguage;
    Event<> onSocialAccountNotConnected, onSocialAccountConnected, onChangeFriends, onChangeProfilePicture;
    Event<std::string, int> onChangeFriendStatus;
    Event<bool> onMailNotification;
    Event<bool, int> onChangeCharacterSelected;
    Event<std::string> onChangeName;
    Event<int> onChangePoints, onChangeGems, onChangeLevel;
    Event<> onChangeSeason;
    Event<GameState> onChangeGameState;
    Event<> onStartGame;
    Event<int, int> onChangeAmountPlayers;
    Event<> onConnect, onDisconnect;
};

// Looked up on each call instead of being cached, so a new Engine gets its own lists. A reference
// obtained under one Engine must not be kept for the next.
EventLists& lists() {
    return engine::Engine::current().service<EventLists>();
}

}  // namespace

Event<>& EventsManager::OnUpdate() {
    return lists().onUpdate;
}
Event<>& EventsManager::OnFixedUpdate() {
    return lists().onFixedUpdate;
}
Event<>& EventsManager::OnLateUpdate() {
    return lists().onLateUpdate;
}
Event<>& EventsManager::OnChangeSound() {
    return lists().onChangeSound;
}
Event<>& EventsManager::OnChangeLanguage() {
    return lists().onChangeLanguage;
}
Event<>& EventsManager::OnSocialAccountNotConnected() {
    return lists().onSocialAccountNotConnected;
}
Event<>& EventsManager::OnSocialAccountConnected() {
    return lists().onSocialAccountConnected;
}
Event<>& EventsManager::OnChangeFriends() {
    return lists().onChangeFriends;
}
Event<>& EventsManager::OnChangeProfilePicture() {
    return lists().onChangeProfilePicture;
}
Event<std::string, int>& EventsManager::OnChangeFriendStatus() {
    return lists().onChangeFriendStatus;
}
Event<bool>& EventsManager::OnMailNotification() {
    return lists().onMailNotification;
}
Event<bool, int>& EventsManager::OnChangeCharacterSelected() {
    return lists().onChangeCharacterSelected;
}
Event<std::string>& EventsManager::OnChangeName() {
    return lists().onChangeName;
}
Event<int>& EventsManager::OnChangePoints() {
    return lists().onChangePoints;
}
Event<int>& EventsManager::OnChangeGems() {
    return lists().onChangeGems;
}
Event<int>& EventsManager::OnChangeLevel() {
    return lists().onChangeLevel;
}
Event<>& EventsManager::OnChangeSeason() {
    return lists().onChangeSeason;
}
Event<GameState>& EventsManager::OnChangeGameState() {
    return lists().onChangeGameState;
}
Event<>& EventsManager::OnStartGame() {
    return lists().onStartGame;
}
Event<int, int>& EventsManager::OnChangeAmountPlayers() {
    return lists().onChangeAmountPlayers;
}
Event<>& EventsManager::OnConnect() {
    return lists().onConnect;
}
Event<>& EventsManager::OnDisconnect() {
    return lists().onDisconnect;
}

// A handler subscribed while this runs is first called on the next cast, because Invoke walks a
// snapshot of the list.
void EventsManager::CastUpdate() {
    OnUpdate().Invoke();
}
void EventsManager::CastFixedUpdate() {
    OnFixedUpdate().Invoke();
}
void EventsManager::CastLateUpdate() {
    OnLateUpdate().Invoke();
}
void EventsManager::CastChangeSound() {
    OnChangeSound().Invoke();
}
void EventsManager::CastChangeLanguage() {
    OnChangeLanguage().Invoke();
}
void EventsManager::CastSocialAccountNotConnected() {
    OnSocialAccountNotConnected().Invoke();
}
void EventsManager::CastSocialAccountConnected() {
    OnSocialAccountConnected().Invoke();
}
void EventsManager::CastChangeFriends() {
    OnChangeFriends().Invoke();
}
void EventsManager::CastChangeProfilePicture() {
    OnChangeProfilePicture().Invoke();
}
// The string is moved only as far as Invoke; each handler gets its own copy, so one that changes
// it does not affect the next.
void EventsManager::CastChangeFriendStatus(std::string val, int val2) {
    OnChangeFriendStatus().Invoke(std::move(val), val2);
}
void EventsManager::CastMailNotification(bool enable) {
    OnMailNotification().Invoke(enable);
}
void EventsManager::CastChangeCharacterSelected(bool isKid, int idkid) {
    OnChangeCharacterSelected().Invoke(isKid, idkid);
}
void EventsManager::CastChangeName(std::string name) {
    OnChangeName().Invoke(std::move(name));
}
// The value is passed on and not stored, so a handler that subscribes later is not told the latest
// points.
void EventsManager::CastChangePoints(int points) {
    OnChangePoints().Invoke(points);
}
void EventsManager::CastChangeGems(int gems) {
    OnChangeGems().Invoke(gems);
}
void EventsManager::CastChangeLevel(int level) {
    OnChangeLevel().Invoke(level);
}
void EventsManager::CastChangeSeason() {
    OnChangeSeason().Invoke();
}
// A handler may cast another state from inside this call, and the inner cast finishes first. With
// handlers A and B, if A answers EndPhase by casting GameOver, B hears GameOver and then EndPhase.
void EventsManager::CastChangeGameState(GameState gameState) {
    OnChangeGameState().Invoke(gameState);
}
void EventsManager::CastStartGame() {
    OnStartGame().Invoke();
}
void EventsManager::CastChangeAmontPlayers(int currentPlayers, int totalPlayers) {
    OnChangeAmountPlayers().Invoke(currentPlayers, totalPlayers);
}
void EventsManager::CastConnect() {
    OnConnect().Invoke();
}
void EventsManager::CastDisconnect() {
    OnDisconnect().Invoke();
}

// A cast already running on either list still finishes with its snapshot; after that, subscribers
// must subscribe again to be heard.
void EventsManager::ClearAllEvents() {
    OnChangeSound().Clear();
    OnChangeLanguage().Clear();
}

}  // namespace game
