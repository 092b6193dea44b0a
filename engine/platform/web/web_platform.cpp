#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/page_pointer.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/ui/text_input.h"

namespace engine {

namespace {

// JavaScript inside, which clang-format would break.
// clang-format off
// The insets the page's CSS gives (env(safe-area-inset-*), in CSS pixels), measured on an
// element the page keeps for it, top, bottom, left, right.
EM_JS(void, hopline_safe_area, (float* out), {
    let probe = document.getElementById("safe-area-probe");
    if (!probe) {
        // Built on the first call and found by its id afterwards. Script cannot read env()
        // directly, but as padding it comes back from getComputedStyle as plain pixel lengths.
        probe = document.createElement("div");
        probe.id = "safe-area-probe";
        probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) " +
            "env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    const s = getComputedStyle(probe);
    const px = v => parseFloat(v) || 0;
    HEAPF32[out >> 2] = px(s.paddingTop);
    HEAPF32[(out >> 2) + 1] = px(s.paddingBottom);
    HEAPF32[(out >> 2) + 2] = px(s.paddingLeft);
    HEAPF32[(out >> 2) + 3] = px(s.paddingRight);
});

// 1 portrait, 2 upside down, 3 landscape left, 4 landscape right; 0 when the browser cannot say.
EM_JS(int, hopline_orientation, (), {
    const type = (screen.orientation && screen.orientation.type) || "";
    return {"portrait-primary": 1, "portrait-secondary": 2, "landscape-primary": 3,
            "landscape-secondary": 4}[type] || 0;
});

// The on-screen keyboard comes up for a focused text element: a hidden one stands in for the
// game's input field while it wants text.
// The back gesture (or button) is Back, as Escape is: the page keeps one entry of its own on top
// of the history for it to take, put there at the first touch or click (a browser skips entries
// made before the player did anything), and put back each time it is taken.
EM_JS(void, hopline_watch_back, (), {
    if (window.hoplineBack) return;
    window.hoplineBack = {pressed: false};
    const push = () => history.pushState({hopline: true}, "");
    addEventListener("pointerdown", push, {once: true, capture: true});
    addEventListener("popstate", () => {
        window.hoplineBack.pressed = true;
        push();
    });
});

EM_JS(int, hopline_take_back, (), {
    const back = window.hoplineBack;
    if (!back || !back.pressed) return 0;
    back.pressed = false;
    return 1;
});

// The on-screen keyboard comes up for a focused text element: a hidden one stands in for the
// game's input field while it wants text.
EM_JS(void, hopline_want_text, (int on), {
    let field = document.getElementById("text-input-proxy");
    if (!field) {
        field = document.createElement("input");
        field.id = "text-input-proxy";
        field.autocomplete = "off";
        // Nearly invisible rather than display:none, because an element that is not displayed
        // cannot take focus. The 16px font keeps iOS Safari from zooming the page in when the
        // field gets it.
        field.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;font-size:16px";
        // Soft keyboards often send no usable key events, only what they put in the field.
        field.addEventListener("input", e => {
            if (e.inputType === "deleteContentBackward") {
                Module._hopline_page_backspace();
            } else if (e.data) {
                // The C string lives on the module's heap only for the length of this call, so the
                // receiver must not keep the pointer.
                const text = allocateUTF8(e.data);
                Module._hopline_page_typed(text);
                _free(text);
            }
            field.value = "";
        });
        document.body.appendChild(field);
    }
    if (on && document.activeElement !== field) field.focus();
    if (!on && document.activeElement === field) field.blur();
});
// clang-format on

std::optional<ui::TextInputEvent::Kind> EditingKey(std::string_view key) {
    using Kind = ui::TextInputEvent::Kind;
    if (key == "Backspace") return Kind::Backspace;
    if (key == "Delete") return Kind::Delete;
    if (key == "ArrowLeft") return Kind::Left;
    if (key == "ArrowRight") return Kind::Right;
    if (key == "Home") return Kind::Home;
    if (key == "End") return Kind::End;
    if (key == "Enter") return Kind::Submit;
    return std::nullopt;
}

// A key that types one character: its UTF-8 is one code point.
bool IsCharacter(const char* key) {
    const auto lead = static_cast<unsigned char>(key[0]);
    // The lead byte tells how long one code point is, and the whole name must be exactly that
    // long. "é" is C3 A9: C3 >> 5 is 6, so 2 bytes are expected and 2 are found. "Shift" starts
    // with an ASCII byte, so 1 is expected but 5 are found, and it is refused. An empty name fails
    // on its first byte.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    return key[0] && std::strlen(key) == length;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void hopline_page_typed(const char* text) {
    ui::TextInput& input = Engine::current().service<ui::TextInput>();
    if (input.wanted()) input.PushText(text);
}
EMSCRIPTEN_KEEPALIVE void hopline_page_backspace() {
    ui::TextInput& input = Engine::current().service<ui::TextInput>();
    if (input.wanted()) input.PushKey(ui::TextInputEvent::Kind::Backspace);
}
}

struct WebPlatform::Callbacks {
    static PagePointerTranslator::Phase PhaseOf(int type) {
        using Phase = PagePointerTranslator::Phase;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                return Phase::Start;
            case EMSCRIPTEN_EVENT_TOUCHEND:
            case EMSCRIPTEN_EVENT_MOUSEUP:
                return Phase::End;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                return Phase::Cancel;
            default:
                return Phase::Move;
        }
    }

    // Only the touches this event changed, in the page's order; true keeps the browser from
    // scrolling and from making mouse events up from them.
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            // Positions are CSS pixels relative to the canvas; the translator knows both the CSS
            // and the buffer size from SyncScreen.
            self.pointers_->Touch(t.identifier, PhaseOf(type), Vec2(t.targetX, t.targetY),
                                  self.engine_.service<TouchInput>());
        }
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
        self.pointers_->Mouse(PhaseOf(type), Vec2(e->targetX, e->targetY),
                              self.engine_.service<TouchInput>());
        return EM_TRUE;
    }

    static EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        const std::string_view key = e->key;
        if (auto f = KeyFromName(key)) {  // the page names them as we do, Escape included
            if (!e->repeat) self.engine_.service<Keyboard>().Post(*f);
            return EM_TRUE;  // and not the browser's help or reload
        }
        ui::TextInput& input = self.engine_.service<ui::TextInput>();
        if (!input.wanted() || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
        if (auto edit = EditingKey(key)) {
            input.PushKey(*edit);
            return EM_TRUE;
        }
        if (IsCharacter(e->key)) {
            input.PushText(e->key);
            return EM_TRUE;
        }
        return EM_FALSE;
    }

    static EM_BOOL Resize(int, const EmscriptenUiEvent*, void* user) {
        // Only marks the change, so a burst of events between two polls costs one SyncScreen.
        static_cast<WebPlatform*>(user)->resized_ = true;
        return EM_FALSE;
    }

    static EM_BOOL Orientation(int, const EmscriptenOrientationChangeEvent*, void* user) {
        static_cast<WebPlatform*>(user)->resized_ = true;
        return EM_FALSE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        self.hidden_ = e->hidden;
        // A lost context's wait for the browser counts from when the page can be seen.
        if (!e->hidden) self.lostSince_ = emscripten_get_now();
        self.UpdatePause(e->hidden ? "page hidden" : "page shown");
        return EM_FALSE;
    }

    // True: the default is prevented, which is what lets the browser restore the context.
    static EM_BOOL ContextLost(int, const void*, void* user) {
        static_cast<WebPlatform*>(user)->LoseContext();
        return EM_TRUE;
    }

    static EM_BOOL ContextRestored(int, const void*, void* user) {
        auto& self = *static_cast<WebPlatform*>(user);
        self.canvas_.Restore();
        self.UpdatePause("WebGL context restored");
        return EM_TRUE;
    }
};

WebPlatform::WebPlatform(Engine& engine, WebCanvas& canvas)
    : engine_(engine), canvas_(canvas), pointers_(std::make_unique<PagePointerTranslator>()) {
    ListenToCanvas();
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::KeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Callbacks::Resize);
    emscripten_set_orientationchange_callback(this, EM_TRUE, Callbacks::Orientation);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, Callbacks::Visibility);
    hopline_watch_back();
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden;
    paused_ = hidden_;
    engine_.service<Audio>().SetSuspended(paused_);
    SyncScreen();
}

// What is set on the canvas element itself, again on a new element that replaced it.
void WebPlatform::ListenToCanvas() {
    const char* target = canvas_.selector().c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, Callbacks::Mouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, Callbacks::Mouse);
    emscripten_set_webglcontextlost_callback(target, this, EM_TRUE, Callbacks::ContextLost);
    emscripten_set_webglcontextrestored_callback(target, this, EM_TRUE, Callbacks::ContextRestored);
}

// Paused while the page is hidden or the canvas has no context: held fingers are cancelled and
// the sound suspended; the first frame after starts the clock afresh.
void WebPlatform::UpdatePause(const char* why) {
    const bool paused = hidden_ || canvas_.lost();
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pointers_->CancelAll(engine_.service<TouchInput>());
    } else {
        resumed_ = true;
    }
    Log::Debug("{}: {}", why, paused ? "paused" : "resumed");
    engine_.service<Audio>().SetSuspended(paused);
}

void WebPlatform::LoseContext() {
    if (canvas_.lost()) return;
    canvas_.Lose();
    lostSince_ = emscripten_get_now();
    UpdatePause("WebGL context lost");
}

void WebPlatform::WatchContext() {
    // The browser may have taken the context with its event still to come: no frame may run on
    // it meanwhile (a GL call there does nothing, and a check of a new target's state fails).
    if (!canvas_.lost() && canvas_.contextGone()) LoseContext();
    if (!canvas_.lost() || hidden_ || emscripten_get_now() - lostSince_ < kContextWaitMs) return;
    Log::Warning("page: the WebGL context did not come back in {} s; drawing on a new canvas",
                 kContextWaitMs / 1000);
    if (canvas_.Replace()) {
        ListenToCanvas();
        resized_ = true;
    }
    lostSince_ = emscripten_get_now();  // when no context came either, the next try is as far off
    UpdatePause("new canvas");
}

WebPlatform::~WebPlatform() {
    // Events must not reach a destroyed platform through the user pointer. This removes every
    // listener registered through the html5 API, not just the ones set above.
    emscripten_html5_remove_all_event_listeners();
}

void WebPlatform::SyncScreen() {
    resized_ = false;
    canvas_.Resize();
    const glm::ivec2 pixels = canvas_.size();
    pointers_->SetSizes(Vec2(canvas_.cssSize()), Vec2(pixels));
    Screen& screen = engine_.service<Screen>();
    screen.SetSize(pixels.x, pixels.y);
    screen.SetOrientation(static_cast<ScreenOrientation>(hopline_orientation()));
    float insets[4] = {};
    hopline_safe_area(insets);
    const auto scale = static_cast<float>(canvas_.pixelsPerCssPixel());
    try {
        screen.SetSafeAreaInsets(insets[0] * scale, insets[1] * scale, insets[2] * scale, insets[3] * scale);
    } catch (const std::invalid_argument& e) {
        Log::Warning("page: safe area ignored: {}", e.what());
        screen.SetSafeAreaInsets(0, 0, 0, 0);
    }
}

void WebPlatform::PollEvents() {
    if (resized_) SyncScreen();
    if (hopline_take_back()) engine_.service<Keyboard>().Post(Key::Back);
    hopline_want_text(engine_.service<ui::TextInput>().wanted() ? 1 : 0);
}

bool WebPlatform::contextLost() const {
    return canvas_.lost();
}

bool WebPlatform::TakeResumed() {
    // Reading clears the mark, so one return to the page is reported once, however many polls
    // follow.
    return std::exchange(resumed_, false);
}

}  // namespace engine
