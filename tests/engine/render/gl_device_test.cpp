// Tests: engine/render/gl_device.cpp, engine/render/desktop/gl_offscreen.cpp
#include "engine/render/gl_device.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/gl_api.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_batch.h"

namespace engine {
namespace {

// Renders one frame into a surface whose framebuffer is half its stated size each way and reads
// the pixels back. The camera viewport is a fraction of the surface, and the overlay quads and
// clip are in its 96 x 128 pixels, while the checks look at the 48 x 64 framebuffer, so every edge
// must arrive halved. The test runs once per GL profile, since the profile decides which context
// the surface is built on.
constexpr Color kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// A surface of 96 x 128 pixels whose framebuffer holds half as many each way, as a browser's
// canvas does for a slow GPU: what is drawn into it is placed in surface pixels.
class HalfSizedSurface final : public RenderSurface {
  public:
    static constexpr int kWidth = 96, kHeight = 128;
    explicit HalfSizedSurface(GlProfile profile) : host_(CreateOffscreenSurface(8, 8, profile)) {
        // The GL calls below act on the current context, so the host's must be current first. The
        // host's own 8 x 8 size plays no part in the result.
        host_->MakeCurrent();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth / 2, kHeight / 2);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth / 2, kHeight / 2);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        // The device asks this callback for its target: the framebuffer, its real size in pixels,
        // and the factor from surface to framebuffer pixels on each axis. It captures this, so the
        // surface must stay at one address while the device lives.
        device_ = CreateGlDevice([this] {
            return GlSurfaceInfo{framebuffer_, kWidth / 2, kHeight / 2, 0.5f, 0.5f};
        });
    }
    ~HalfSizedSurface() override {
        // Another context may be current by now, and GL names can only be deleted in the context
        // that owns them. The device goes first, while the framebuffer its callback names still
        // exists.
        host_->MakeCurrent();
        device_.reset();
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
    }
    glm::ivec2 size() const override { return {kWidth, kHeight}; }
    RenderDevice& device() override { return *device_; }
    void MakeCurrent() override { host_->MakeCurrent(); }

  private:
    std::unique_ptr<RenderSurface> host_;  // for its context
    GLuint framebuffer_ = 0, renderbuffers_[2] = {};
    std::unique_ptr<RenderDevice> device_;
};

class ScaledSurface : public ::testing::TestWithParam<GlProfile> {};

TEST_P(ScaledSurface, CamerasOverlayAndClipsArePlacedInSurfacePixels) {
    HalfSizedSurface surface(GetParam());
    SceneRenderer renderer(surface);
    RenderFrame frame;
    CameraView left;  // the left half of the surface
    left.position = {0, 0, -5};
    left.backgroundColor = kBlue;
    left.viewport = Rect{0, 0, 0.5f, 1};
    // The frame has no items, so the blue comes from the camera's background alone. Its viewport
    // is 48 surface pixels wide, which is framebuffer columns 0 to 23.
    frame.cameras = {left};
    ScreenBatch overlay;
    overlay.AddQuad(Rect{60, 20, 8, 8}, kGreen);
    overlay.PushClip(Rect{80, 100, 8, 8});
    overlay.AddQuad(Rect{0, 0, 96, 128}, colors::red);  // only the clip's 8 x 8 shows
    overlay.PopClip();
    // The frame holds only a pointer, so the overlay must outlive Render.
    frame.overlay = &overlay;
    renderer.Render(frame);
    const Image image = surface.device().ReadPixels(nullptr);  // top row first
    ASSERT_EQ(image.width, 48);
    ASSERT_EQ(image.height, 64);
    const auto at = [&](int x, int y) { return image.pixel(x, 63 - y); };  // from the bottom, as GL
    struct Expected {
        int x, y;
        Color color;
    };
    // The points sit just inside and just outside the edges. The green quad at x 60 to 68 lands on
    // columns 30 to 33, so 29 and 34 must be black; the clip at y 100 to 108 lands on rows 50 to
    // 53.
    for (const Expected& e : {Expected{0, 0, kBlue},
                              {23, 63, kBlue},
                              {24, 0, colors::black},
                              {47, 63, colors::black},
                              {30, 10, kGreen},
                              {33, 13, kGreen},
                              {29, 10, colors::black},
                              {34, 13, colors::black},
                              {40, 50, colors::red},
                              {43, 53, colors::red},
                              {39, 50, colors::black},
                              {44, 53, colors::black}}) {
        const Color c = at(e.x, e.y);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], e.color[i], 0.02f) << "at " << e.x << "," << e.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScaledSurface, ::testing::Values(GlProfile::Core33, GlProfile::Es30),
                         [](const auto& info) {
                             return info.param == GlProfile::Core33 ? "Core33" : "Es30";
                         });

}  // namespace
}  // namespace engine
