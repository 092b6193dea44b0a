#pragma once
// Sanitizer builds keep the GL driver loaded until exit: LeakSanitizer cannot see into a library
// that was unloaded (SDL and EGL unload Mesa when they shut down), so every allocation the driver
// made would be reported as a leak. Call before the first EGL, GLX or SDL video call; it does
// nothing in other builds.

namespace engine {

void PinGlDrivers();

}  // namespace engine
