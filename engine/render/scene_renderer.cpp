/*
 * Turns a gathered frame into passes and instanced draws on the surface's device. Render builds
 * the blob shadows once, draws the cameras from lowest to highest depth, lays the overlay on top
 * and then serves the screenshot requests. Each camera filters items by layer and frustum, sorts
 * the survivors and merges matching neighbours into one draw. Draw items are passed along by
 * pointer, so the frame's lists and the meshes and materials they name must stay alive and unmoved
 * until Render returns. The surface is held by reference and has to outlive the renderer.
 */
#include "engine/render/scene_renderer.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/screen_batch.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The six planes of a view-projection matrix (GL clip space), normals pointing inwards.
class Frustum {
  public:
    // A point is inside clip space when -w <= x <= w, and likewise for y and z, so each plane is
    // the fourth row plus or minus one of the others. The matrix is indexed by column first, hence
    // the swapped subscripts in row. The planes are not normalised, which is enough for a sign
    // test but not for measuring distances.
    explicit Frustum(const Mat4& m) {
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 r3 = row(3);
        for (int i = 0; i < 3; ++i) {
            planes_[i * 2] = r3 + row(i);
            planes_[i * 2 + 1] = r3 - row(i);
        }
    }
    bool Intersects(const Bounds& b) const {
        for (const Vec4& p : planes_) {
            const Vec3 n(p);
            // Tests the box corner that lies furthest along the inward normal; if even that one is
            // behind the plane, the whole box is outside. A box near a frustum corner can pass all
            // six planes while being out of view, which costs a needless draw but loses nothing
            // visible.
            if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0) return false;
        }
        return true;
    }

  private:
    std::array<Vec4, 6> planes_;
};

// Rounds the edges rather than the size, so rectangles that share an edge leave no gap or overlap.
// With x 10.4 and width 5.3 the edges become 10 and 16, giving a width of 6, and a neighbour
// starting at 15.7 also begins at 16.
IntRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width)),
              y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Corners go around the quad in order, starting at the one with texture coordinate (0, 0); the two
// triangles share the diagonal from a to c.
std::shared_ptr<Mesh> FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const std::array<Vec3, 4> positions{a, b, c, d};
    const std::array<Vec3, 4> normals{normal, normal, normal, normal};
    const std::array<Vec2, 4> uvs{Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    return Mesh::FromArrays(positions, normals, uvs, indices);
}

}  // namespace

// The full-screen quad covers clip space from -1 to 1, so it needs no matrices. The ground quad is
// one unit wide, so MakeShadows can use a shadow's diameter directly as its scale.
SceneRenderer::SceneRenderer(RenderSurface& surface)
    : surface_(surface),
      fullScreenQuad_(FlatQuad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, -kForward)),
      groundQuad_(FlatQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, kUp)),
      blitMaterial_(BuiltinShader::UnlitTexture),
      shadowMaterial_(BuiltinShader::BlobShadow),
      overlayMaterial_(BuiltinShader::UI) {}

SceneRenderer::~SceneRenderer() {
    // GPU copies of our meshes and scratch images belong to the surface's context.
    surface_.MakeCurrent();
}

void SceneRenderer::Render(const RenderFrame& frame) {
    RenderDevice& device = surface_.device();
    surface_.MakeCurrent();
    device.BeginFrame();
    // After the swap at the end of the last frame this map holds the images of the frame before
    // it. Those not reused since are released here, which is why the context is made current
    // first.
    scratchUsed_.clear();

    const std::vector<DrawItem> shadows =
        settings.shadows.enabled ? MakeShadows(frame.items) : std::vector<DrawItem>{};

    std::vector<size_t> order(frame.cameras.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so cameras of equal depth draw in the order the frame lists them.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frame.cameras[a].depth < frame.cameras[b].depth; });
    if (order.empty()) {
        // No camera: show black rather than whatever the buffer held.
        const glm::ivec2 size = surface_.size();
        device.BeginPass({nullptr, {0, 0, size.x, size.y}, true, true, colors::black});
    }
    for (size_t i : order) DrawCamera(frame.cameras[i], frame, shadows);
    if (frame.overlay && !frame.overlay->empty()) DrawOverlay(*frame.overlay);

    scratch_.swap(scratchUsed_);  // scratch images not used this frame are let go

    WriteScreenshots();
}

void SceneRenderer::RequestScreenshot(std::string path, ScreenshotFailed failed) {
    screenshots_.push_back({std::move(path), std::move(failed)});
}

void SceneRenderer::WriteScreenshots() {
    RenderDevice& device = surface_.device();
    std::optional<Image> pixels;  // read once for every file of the frame
    // The queue is emptied before any request is served, so one made from a failure callback waits
    // for the next frame instead of changing the list being walked.
    for (const ScreenshotRequest& request : std::exchange(screenshots_, {})) {
        std::string why;
        if (!device.drawsPixels()) {
            why = fmt::format("screenshot '{}' skipped: the null renderer draws no pixels", request.path);
        } else {
            try {
                // If reading fails, pixels stays empty, so each remaining request tries again and
                // reports its own failure.
                if (!pixels) pixels = device.ReadPixels(nullptr);
                pixels->WritePng(request.path);
            } catch (const std::exception& e) {
                why = e.what();
            }
        }
        if (why.empty()) continue;
        if (request.failed)
            request.failed(why);
        else
            Log::Error("screenshot: {}", why);
    }
}

// Makes one flat quad per caster, placed under the bottom centre of its world bounds. Without a
// groundHeight callback the ground is at height 0; a callback that returns nothing means no shadow
// there.
std::vector<DrawItem> SceneRenderer::MakeShadows(const std::vector<DrawItem>& items) const {
    std::vector<DrawItem> shadows;
    const ShadowSettings& s = settings.shadows;
    for (const DrawItem& item : items) {
        if (!item.castShadow || !item.mesh) continue;
        const Bounds b = item.mesh->bounds().Transformed(item.model);
        const Vec3 foot{b.center.x, b.min().y, b.center.z};
        const std::optional<float> ground =
            s.groundHeight ? s.groundHeight(foot) : std::optional<float>(0.0f);
        if (!ground || b.max().y < *ground) continue;  // nothing below, or the caster is under the ground
        // A caster that is partly sunk into the ground counts as touching it and keeps its full
        // shadow.
        const float height = std::max(0.0f, foot.y - *ground);
        // With a fadeHeight of 4, a caster 1 above the ground keeps 0.75 of the strength, and from
        // 4 upwards it casts none. A fadeHeight of zero or less turns fading off.
        const float fade = s.fadeHeight > 0 ? 1 - height / s.fadeHeight : 1;
        if (fade <= 0) continue;
        const float diameter = 2.3f * std::max(b.extents.x, b.extents.z);
        DrawItem shadow;
        shadow.mesh = groundQuad_.get();
        shadow.material = &shadowMaterial_;
        // Lifted a little so it does not fight with the ground it lies on.
        shadow.model = glm::scale(glm::translate(Mat4(1), Vec3(foot.x, *ground + 0.02f, foot.z)),
                                  Vec3(diameter, 1, diameter));
        shadow.tint = Color(1, 1, 1, s.strength * fade);
        // Sharing the caster's layer means a camera that masks out the object leaves out its
        // shadow too.
        shadow.layer = item.layer;
        shadows.push_back(shadow);
    }
    return shadows;
}

// Looks first among the images of this frame, then among those of the last, and creates one only
// if both lack the size. Cameras of equal size share an image within a frame; that works because
// DrawCamera copies its result out before the next camera starts.
std::shared_ptr<RenderTexture> SceneRenderer::Scratch(int width, int height) {
    const auto key = std::make_pair(width, height);
    auto& slot = scratchUsed_[key];
    if (!slot) {
        auto it = scratch_.find(key);
        slot = it != scratch_.end() ? it->second : std::make_shared<RenderTexture>(width, height, 24);
    }
    return slot;
}

void SceneRenderer::DrawCamera(const CameraView& camera, const RenderFrame& frame,
                               const std::vector<DrawItem>& shadows) {
    RenderDevice& device = surface_.device();
    const RenderTexture* target = camera.targetTexture.get();
    const glm::ivec2 surfaceSize = surface_.size();
    const Vec2 targetSize = target ? Vec2(target->width(), target->height()) : Vec2(surfaceSize);
    const IntRect rect = ToPixels(camera.pixelRect(targetSize));
    if (rect.width <= 0 || rect.height <= 0) return;

    // Skybox-like or other modes that are neither SolidColor nor Nothing clear depth alone,
    // keeping the colours already in the target.
    PassDesc pass{target, rect, camera.clearFlags == ClearFlags::SolidColor,
                  camera.clearFlags != ClearFlags::Nothing, camera.backgroundColor};
    std::shared_ptr<RenderTexture> scratch;
    if (camera.imageEffect) {
        // Draw into a scratch image of the camera's rectangle, then pass it through the effect.
        scratch = Scratch(rect.width, rect.height);
        pass.target = scratch.get();
        pass.viewport = {0, 0, rect.width, rect.height};
        // A reused scratch image still holds an earlier picture, so both buffers are cleared
        // whatever the camera's flags say.
        pass.clearColor = pass.clearDepth = true;
        if (camera.clearFlags != ClearFlags::SolidColor) pass.color = colors::clear;
    }
    device.BeginPass(pass);

    FrameUniforms u;
    u.view = camera.worldToCameraMatrix();
    u.proj = camera.projectionMatrix(static_cast<float>(rect.width) / rect.height);
    u.cameraPosition = camera.position;
    const float lightLength = glm::length(frame.light.direction);
    // A zero direction cannot be normalised and falls back to light coming straight down.
    u.lightDirection = lightLength > 1e-6f ? frame.light.direction / lightLength : Vec3(0, -1, 0);
    u.lightColor = Color(Vec3(frame.light.color) * frame.light.intensity, 1);
    u.ambient = settings.ambient;
    u.fog = Vec3(settings.fogStart, settings.fogEnd, settings.fog ? 1 : 0);
    u.time = frame.time;
    u.targetSize = Vec2(rect.width, rect.height);
    u.globals = frame.globals;
    device.SetFrameUniforms(u);

    const Mat4 viewProj = u.proj * u.view;
    const Frustum frustum(viewProj);
    std::vector<const DrawItem*> visible;
    visible.reserve(frame.items.size() + shadows.size());
    auto consider = [&](const DrawItem& item) {
        // The layer check has to come before the shift below, since shifting a 32-bit value by 32
        // or more is undefined. A negative layer cast to unsigned ends up above 31 and is dropped
        // here as well.
        if (!item.mesh || !item.material || item.layer > 31) return;
        if (!(camera.cullingMask & (1u << item.layer))) return;
        if (item.frustumCull && !frustum.Intersects(item.mesh->bounds().Transformed(item.model))) return;
        visible.push_back(&item);
    };
    for (const DrawItem& item : frame.items) consider(item);
    for (const DrawItem& item : shadows) consider(item);
    DrawItems(camera, visible);

    if (scratch) FullScreenPass(*scratch, target, rect, camera.imageEffect.get());
}

// Sorts the items by key, then walks the sorted list and issues one instanced draw per run of
// equal queue, material and mesh.
void SceneRenderer::DrawItems(const CameraView& camera, const std::vector<const DrawItem*>& items) {
    struct Key {
        int queue;
        uint64_t shader, material;
        const Mesh* mesh;
        float depth;
        uint32_t order;  // the item's place in the list: equal keys keep it, so every run draws alike
        const DrawItem* item;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    const Vec3 forward = camera.forward();
    for (const DrawItem* item : items) {
        const Material& m = *item->material;
        // Depth is measured along the view direction, while the choice of farMesh below uses the
        // straight-line distance, so turning the camera does not switch meshes.
        float depth = glm::dot(Vec3(item->model[3]) - camera.position, forward);
        if (!std::isfinite(depth)) depth = 0;  // a NaN would break the sort's ordering
        const Vec3 at(item->model[3]);
        const bool far = item->farMesh && glm::distance(at, camera.position) > item->farDistance;
        keys.push_back({m.state.queue, m.shader().serial(), m.serial(), far ? item->farMesh : item->mesh,
                        depth, static_cast<uint32_t>(keys.size()), item});
    }
    // Opaque things are grouped by what they share so that equal pairs become one instanced draw;
    // see-through things must go far to near, and only neighbours that match can merge.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Depth matters only from the transparent queue upwards. Below it, items are grouped by
        // shader, material and mesh without regard to distance.
        if (a.queue >= queue::kTransparent) {
            if (a.depth != b.depth) return a.depth > b.depth;
        }
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh->serial() != b.mesh->serial()) return a.mesh->serial() < b.mesh->serial();
        return a.order < b.order;
    });

    RenderDevice& device = surface_.device();
    for (size_t i = 0; i < keys.size();) {
        size_t j = i;
        instances_.clear();
        // Only neighbours merge: see-through items sorted as A, A, B, A take three draws, because
        // joining the last A to the first two would break the far to near order.
        while (j < keys.size() && keys[j].queue == keys[i].queue && keys[j].material == keys[i].material &&
               keys[j].mesh == keys[i].mesh) {
            instances_.push_back({keys[j].item->model, keys[j].item->tint});
            ++j;
        }
        device.Draw(*keys[i].mesh, *keys[i].item->material, instances_);
        i = j;
    }
}

// Draws over the finished camera pictures, so nothing is cleared. The projection maps pixels
// directly, with the origin at the bottom left and y upwards.
void SceneRenderer::DrawOverlay(const ScreenBatch& overlay) {
    RenderDevice& device = surface_.device();
    const glm::ivec2 size = surface_.size();
    device.BeginPass({nullptr, {0, 0, size.x, size.y}, false, false, {}});
    FrameUniforms u;
    u.proj = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
    u.targetSize = Vec2(size);
    device.SetFrameUniforms(u);
    const Mesh& mesh = overlay.mesh();
    const InstanceData identity;
    // All segments share one mesh and differ in index range, texture and clip. The list order is
    // kept, so later segments are painted over earlier ones.
    for (const ScreenBatch::Segment& s : overlay.segments()) {
        overlayMaterial_.setMainTexture(s.texture);
        device.SetClip(s.clip ? std::optional<IntRect>(ToPixels(*s.clip)) : std::nullopt);
        device.Draw(mesh, overlayMaterial_, {&identity, 1}, s.firstIndex, s.indexCount);
    }
    // A clip stays in force until lifted, so the last segment's would otherwise limit later draws.
    device.SetClip(std::nullopt);
}

void SceneRenderer::Blit(const Texture& source, const RenderTexture* destination, const Material* material) {
    // Blit can be called outside Render, so it cannot count on the context being current.
    surface_.MakeCurrent();
    const glm::ivec2 size =
        destination ? glm::ivec2(destination->width(), destination->height()) : surface_.size();
    FullScreenPass(source, destination, {0, 0, size.x, size.y}, material);
}

void SceneRenderer::FullScreenPass(const Texture& source, const RenderTexture* destination,
                                   const IntRect& rect, const Material* material) {
    RenderDevice& device = surface_.device();
    device.BeginPass({destination, rect, false, false, {}});
    device.SetFrameUniforms({});  // identity matrices: the quad already spans clip space
    // Working on a copy keeps the texture and the state forced below out of the caller's material.
    Material pass = material ? *material : blitMaterial_;
    // The source is borrowed for this one draw; the copy of the material goes right after.
    pass.setMainTexture(std::shared_ptr<const Texture>(std::shared_ptr<const Texture>(), &source));
    pass.state.depthTest = pass.state.depthWrite = false;
    pass.state.cull = CullMode::Off;
    const InstanceData identity;
    device.Draw(*fullScreenQuad_, pass, {&identity, 1});
}

}  // namespace engine
