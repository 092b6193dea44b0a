// Offscreen GL with no display: Mesa's surfaceless EGL platform and a framebuffer object that
// stands in for the window's back buffer.

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/screen.h"
#include "engine/render/desktop/gl_driver.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_surface.h"

namespace engine {

namespace {

// One display for the process, never terminated: terminating it would unload the driver under
// any other offscreen surface still alive, and displays are cheap to keep.
EGLDisplay SurfacelessDisplay() {
    // Set up on the first call only. If the setup throws, the static stays uninitialised and the
    // next call tries again.
    static EGLDisplay display = [] {
        PinGlDrivers();
        // Asked without a display, this looks at EGL's client extensions, which can be known
        // before any display exists.
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            throw std::runtime_error("EGL: the surfaceless platform is not available");
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor))
            throw std::runtime_error(
                fmt::format("EGL: no surfaceless display (error 0x{:x})", eglGetError()));
        return d;
    }();
    return display;
}

// Owns a context with no EGL surface, so there is no default framebuffer to draw into: the
// framebuffer object made here takes its place. The device lives in that context and must go
// before it, which fixes the order of the destructor.
class OffscreenSurface final : public RenderSurface {
  public:
    OffscreenSurface(int width, int height, GlProfile profile, std::unique_ptr<GlProgramStore> programs)
        : size_(width, height) {
        // Checked before EGL is touched, so a bad size throws with nothing to undo.
        if (width < 1 || height < 1 || width > Screen::kMaxSurfaceSide || height > Screen::kMaxSurfaceSide)
            throw std::invalid_argument(fmt::format("offscreen surface: bad size {}x{}", width, height));
        display_ = SurfacelessDisplay();
        const bool es = profile == GlProfile::Es30;
        const char* what = es ? "GLES 3.0" : "OpenGL 3.3 core";
        // eglCreateContext makes a context for the API bound at that moment, so this has to come
        // before it.
        if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
            throw std::runtime_error(fmt::format("EGL: {} is not available", what));
        // The default surface type asks for windows, which a surfaceless display has none of.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, leaving the count at 0, so both are
        // tested.
        if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1)
            throw std::runtime_error(fmt::format("EGL: no configuration for {}", what));
        const EGLint coreAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
        const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, es ? esAttributes : coreAttributes);
        if (context_ == EGL_NO_CONTEXT)
            throw std::runtime_error(fmt::format("EGL: no {} context (error 0x{:x})", what, eglGetError()));
        // The GL calls below act on the current context, so it is made current before the first of
        // them.
        MakeCurrent();

        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        // Renderbuffers are enough: the image can be drawn and read back, but not sampled as a
        // texture. Colour is the first and depth the second; there is no stencil.
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The destructor does not run for an object whose constructor throws, so the GL
            // objects and the context are freed by hand here and in the catch below.
            Release();
            throw std::runtime_error("offscreen framebuffer is incomplete");
        }
        try {
            // The device gets the framebuffer and size through this callback, which holds the
            // surface's address: the surface must not move while the device can call it.
            device_ = CreateGlDevice([this] { return GlSurfaceInfo{framebuffer_, size_.x, size_.y}; },
                                     std::move(programs));
        } catch (...) {
            Release();
            throw;
        }
    }

    ~OffscreenSurface() override {
        // Another surface's context may be current. Names are numbered per context, so deleting
        // framebuffer 1 there could destroy the other surface's image and leave this one's.
        MakeCurrent();
        device_.reset();
        Release();
    }

    glm::ivec2 size() const override { return size_; }
    RenderDevice& device() override { return *device_; }
    void MakeCurrent() override {
        // Switching contexts makes GL flush the old one, so nothing is done when this one is
        // already current.
        if (eglGetCurrentContext() != context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
    // Nothing is shown, so wait for the frame instead: the next one starts from a finished image.
    void Present() override { glFinish(); }

  private:
    // Needs this surface's context current, for the two deletes. The context is then unbound
    // before it is destroyed, because EGL puts off destroying a context for as long as it is
    // current.
    void Release() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    glm::ivec2 size_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace

// Leaves the new surface's context current on the calling thread. Throws std::invalid_argument for
// a bad size and std::runtime_error when EGL or the framebuffer fails.
std::unique_ptr<RenderSurface> CreateOffscreenSurface(int width, int height, GlProfile profile,
                                                      std::unique_ptr<GlProgramStore> programs) {
    return std::make_unique<OffscreenSurface>(width, height, profile, std::move(programs));
}

}  // namespace engine
