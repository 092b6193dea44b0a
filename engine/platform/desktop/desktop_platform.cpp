/*
 * Connects one window to the engine's services through a single event listener. The listener first
 * looks for a size change and for hiding or showing, then offers the event to the key, touch and
 * text translators in that order, stopping at the first that takes it. It also keeps paused_
 * current, while PollEvents reports whether to go on.
 */
#include "engine/platform/desktop/desktop_platform.h"

#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/sdl_keys.h"
#include "engine/platform/desktop/sdl_touch.h"
#include "engine/platform/desktop/window.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/ui/desktop/sdl_text_input.h"

namespace engine {

namespace {

// Whether the event hides the application (minimised, hidden, sent to the background) or brings
// it back; nothing for other events.
std::optional<bool> Hidden(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return false;
                default:
                    return std::nullopt;
            }
        // Nothing rather than false: an unrelated event, such as a lost focus, must not resume a
        // paused game.
        default:
            return std::nullopt;
    }
}

}  // namespace

DesktopPlatform::DesktopPlatform(Engine& engine, std::shared_ptr<Window> window)
    : engine_(engine), window_(std::move(window)), touches_(std::make_unique<SdlTouchTranslator>()) {
    SyncSizes();
    listener_ = window_->AddEventListener([this](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSizes();
        // Hiding can arrive as more than one event, say minimised and then hidden. The second no
        // longer differs from paused_, so the audio is switched and the log written once.
        if (auto hidden = Hidden(event); hidden && *hidden != paused_) {
            paused_ = *hidden;
            engine_.service<Audio>().SetSuspended(paused_);
            Log::Debug("window {}", paused_ ? "hidden: paused" : "shown: resumed");
        }
        if (TranslateSdlKey(event, engine_.service<Keyboard>())) return;
        if (!touches_->Translate(event, engine_.service<TouchInput>())) ui::SdlTextInput::Translate(event);
    });
}

DesktopPlatform::~DesktopPlatform() {
    // The listener captures this, and the window is shared, so it may outlive this object.
    window_->RemoveEventListener(listener_);
}

void DesktopPlatform::SyncSizes() {
    const glm::ivec2 points = window_->windowSize();
    const glm::ivec2 pixels = window_->size();
    touches_->SetSizes(Vec2(points), Vec2(pixels));
    Engine::current().service<Screen>().SetSize(pixels.x, pixels.y);
}

void DesktopPlatform::WaitForEvents(int milliseconds) const {
    // Given a null event, SDL leaves what arrived in the queue, where the next poll still finds
    // it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool DesktopPlatform::PollEvents() {
    ui::SdlTextInput::Sync();
    // quit_ is never cleared, so after one failed poll each later call returns false too.
    if (!window_->PollEvents()) quit_ = true;
    return !quit_;
}

}  // namespace engine
