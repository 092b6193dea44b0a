#pragma once
// What a platform supplies, and where each platform's part lives. The desktop's (SDL2, OpenGL 3.3
// through epoxy, SQLite) sits in folders named desktop/, the browser's (emscripten, WebGL 2, the
// page's storage) in folders named web/; each build compiles its own and leaves the other's out.
// Paths below are from engine/ unless they start with app/.
//
// Objects the app makes and hands to the engine:
// - RenderSurface (render/render_surface.h), where frames are drawn: Window
//   (platform/desktop/window.h) and CreateOffscreenSurface (render/desktop/gl_offscreen.cpp);
//   WebCanvas (platform/web/web_canvas.h).
// - AudioBackend (audio/audio_backend.h), given to Audio::SetBackend, where the mix is heard:
//   SdlAudioBackend (audio/desktop/sdl_audio_backend.h); WebAudioBackend
//   (platform/web/web_audio_backend.h).
// - The events of a frame, posted to TouchInput, Keyboard and ui::TextInput, and the pause of a
//   hidden game: DesktopPlatform (platform/desktop/desktop_platform.h, with sdl_touch.h, sdl_keys.h
//   and ui/desktop/sdl_text_input.h); WebPlatform (platform/web/web_platform.h, with
//   platform/page_pointer.h, kept free of the browser to be tested on the desktop).
// - app::Run (app/run.h), the program's loop: app/desktop/run.cpp; app/web/web_run.cpp.
//
// Functions each platform defines once:
// - KeyValueStore::Storage::Open (platform/key_value_storage.h), where the profile is kept:
//   SQLite (platform/desktop/sqlite_key_value_storage.cpp); localStorage with a durable copy
//   (platform/web/web_key_value_storage.cpp).
// - SystemLanguages, PlayHapticOutput and WriteAnalyticsLine, below.
//
// Desktop only: the user's folders (platform/desktop/user_folders.h) and the GL program cache
// (render/desktop/program_cache.h); a page has neither folders nor program binaries.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/haptics.h"

namespace engine {

// The languages the system asks programs to speak, most wanted first, as it names them
// ("de_DE.UTF-8", "pt-BR"), unset and empty entries left out. Desktop: LC_ALL, LC_MESSAGES and
// LANG, in the order the C library gives them weight (desktop/system_languages.cpp); browser:
// navigator.languages (web/web_system_languages.cpp).
std::vector<std::string> SystemLanguages();

// Plays a haptic pattern and returns at once: a game controller's rumble on a desktop
// (desktop/sdl_haptic_output.cpp), the phone's vibration and a gamepad's rumble in a browser
// (web/web_haptic_output.cpp).
void PlayHapticOutput(HapticPattern pattern);

// Writes one analytics line (with its newline); the reason when it could not, else empty. Desktop:
// appended to `file` (desktop/analytics_file.cpp); browser: the console, whatever `file` says
// (web/web_analytics_console.cpp).
std::string WriteAnalyticsLine(const std::filesystem::path& file, const std::string& line);

}  // namespace engine
