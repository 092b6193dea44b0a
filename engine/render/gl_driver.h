#pragma once
// Sanitizer builds keep the GL driver loaded until exit: LeakSanitizer cannot see into a library
// that was unloaded, so every allocation Mesa made would be reported as a leak. Call before the
// first EGL or GL call; it does nothing in other builds.

namespace engine {

void PinGlDriver(const char* library);

}  // namespace engine
