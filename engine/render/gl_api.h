#pragma once
// The GL entry points: libepoxy on the desktop (a 3.3 core context, or GLES 3 where asked for),
// the browser's WebGL 2 through Emscripten's GLES 3 headers.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether the current context speaks GLES (WebGL 2 always does) rather than desktop GL.
inline bool GlContextIsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

// The context's version as major * 10 + minor (33 for 3.3, 30 for GLES 3.0).
inline int GlContextVersion() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

// Lets the driver compile shaders on threads of its own (GL_KHR_parallel_shader_compile); true
// when it can then say that a compile is done without waiting for it (GL_COMPLETION_STATUS_KHR).
// A browser compiles apart from the page anyway and is asked only when a program is needed.
inline bool GlAllowParallelCompile() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (!epoxy_has_gl_extension("GL_KHR_parallel_shader_compile")) return false;
    glMaxShaderCompilerThreadsKHR(0xFFFFFFFFu);  // as many as it likes
    return true;
#endif
}

}  // namespace engine
