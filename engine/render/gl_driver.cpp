#include "engine/render/gl_driver.h"

#include <dlfcn.h>

namespace engine {

void PinGlDriver([[maybe_unused]] const char* library) {
#ifdef HOPLINE_SANITIZE
    // The handle is dropped on purpose: RTLD_NODELETE keeps the library whatever closes it later.
    dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace engine
