#include "engine/render/desktop/gl_driver.h"

#include <dlfcn.h>

#include <initializer_list>

namespace engine {

void PinGlDrivers() {
#ifdef HOPLINE_SANITIZE
    // Handles are dropped on purpose: RTLD_NODELETE keeps a library whatever closes it later. The
    // DRI driver is what EGL and GLX load underneath; a library that is not there is skipped.
    for (const char* library :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace engine
