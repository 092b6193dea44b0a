/*
 * Draws meshes with materials through OpenGL, making GL objects for meshes and textures when they
 * are first used. A frame runs BeginFrame, then for each pass BeginPass, SetFrameUniforms and a
 * series of Draw calls, which upload what changed, set state and uniforms, and issue one instanced
 * draw. Each resource's slot holds its GL object with the device's serial and the uploaded
 * version, so stale copies are noticed. Names of dropped objects collect in a shared bin that the
 * device empties while its context is current. Pipeline state and uniform values are remembered to
 * avoid repeated calls, so GL calls that bypass these caches would leave them wrong.
 */
#include "engine/render/gl_device.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_programs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// GL names whose owners went away; deleted at the start of the next frame, when the device's
// context is surely current.
struct Garbage {
    std::vector<GLuint> buffers, arrays, textures, framebuffers, renderbuffers;
};

// The destructor makes no GL call, since a mesh can be destroyed while another context, or none,
// is current. It hands its names to the bin, and if the device has let go of the bin they are
// simply forgotten.
struct GlMesh {
    std::weak_ptr<Garbage> bin;
    GLuint vao = 0, vbo = 0, ibo = 0;
    ~GlMesh() {
        if (auto b = bin.lock()) {
            b->arrays.push_back(vao);
            b->buffers.insert(b->buffers.end(), {vbo, ibo});
        }
    }
};

// filter, wrap and mipmaps record what the GL texture was last set to; Bind compares the first two
// with the Texture's own fields to notice a change.
struct GlTexture {
    std::weak_ptr<Garbage> bin;
    GLuint texture = 0;
    FilterMode filter{};
    WrapMode wrap{};
    bool mipmaps = false;
    GLuint framebuffer = 0, depth = 0;  // render textures only
    ~GlTexture() {
        if (auto b = bin.lock()) {
            b->textures.push_back(texture);
            if (framebuffer) b->framebuffers.push_back(framebuffer);
            if (depth) b->renderbuffers.push_back(depth);
        }
    }
};

class GlDevice final : public RenderDevice {
  public:
    GlDevice(std::function<GlSurfaceInfo()> surface, std::unique_ptr<GlProgramStore> store,
             GlDeviceOptions options)
        : surface_(std::move(surface)), options_(options), programs_(es_, std::move(store)) {
        const int version = GlContextVersion();
        // Versions are major * 10 + minor, so a desktop 3.2 context gives 32 and is refused. This
        // comes before any GL object is made, so the throw leaves none behind.
        if (version < (es_ ? 30 : 33))
            throw std::runtime_error(
                fmt::format("OpenGL 3.3 core or GLES 3.0 is needed; the context offers {}{}.{}",
                            es_ ? "GLES " : "", version / 10, version % 10));
        glGenBuffers(1, &instanceBuffer_);
        glFrontFace(GL_CW);  // our meshes wind clockwise (left-handed world, see mesh.h)
        // Stays on for good: glClear ignores the viewport but obeys the scissor, so this is what
        // keeps a pass's clear inside its own rectangle.
        glEnable(GL_SCISSOR_TEST);
        Log::Debug("renderer: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    }

    ~GlDevice() override {
        if (abandoned_) return;
        // The context dies with the surface right after us and takes every name with it; only
        // the programs (GlPrograms deletes its own) and the instance stream are ours alone.
        glDeleteBuffers(1, &instanceBuffer_);
        EmptyGarbage();
    }

    bool drawsPixels() const override { return true; }

    // For a context that is already gone. Its names are plain numbers that may mean other objects
    // in a newer context, so from here on neither the destructor nor the resources still alive may
    // delete them.
    void Abandon() override {
        abandoned_ = true;
        garbage_ = std::make_shared<Garbage>();  // the copies resources still hold drop into no bin
        programs_.Abandon();
    }

    void Prepare(const Shader& shader) override { programs_.Prepare(shader); }

    void BeginFrame() override {
        RenderDevice::BeginFrame();
        EmptyGarbage();
        programs_.FinishReady();
        if (!options_.checkErrors) return;
        // One call returns one recorded error and clears it; if several are recorded, the others
        // turn up in later frames.
        if (const GLenum e = glGetError(); e != GL_NO_ERROR)
            Log::Warning("renderer: GL error 0x{:x} last frame", e);
    }

    void BeginPass(const PassDesc& pass) override {
        ++stats_.passes;
        // Asked anew for each pass, so a resized surface or a changed framebuffer is picked up.
        const GlSurfaceInfo surface = surface_();
        GLuint fbo = surface.framebuffer;
        toBuffer_ = {1, 1};
        if (pass.target)
            fbo = Upload(*pass.target).framebuffer;
        else
            toBuffer_ = {surface.scaleX, surface.scaleY};
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        currentFramebuffer_ = fbo;
        currentTarget_ = pass.target;
        // toBuffer_ must already be this pass's, as ToBuffer scales by it.
        viewport_ = ToBuffer(pass.viewport);
        const IntRect& v = viewport_;
        glViewport(v.x, v.y, v.width, v.height);
        glScissor(v.x, v.y, v.width, v.height);
        GLbitfield mask = 0;
        if (pass.clearColor) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(pass.color.x, pass.color.y, pass.color.z, pass.color.w);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            // glClear leaves depth alone while the depth mask is off, as the last material may
            // have left it. Going through SetDepthWrite keeps the remembered state true.
            SetDepthWrite(true);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (mask) glClear(mask);
    }

    // Nothing is sent yet: BindUniforms reads the copy at each draw. The copy still points to the
    // caller's globals, which must live until the last draw that uses them.
    void SetFrameUniforms(const FrameUniforms& u) override { frame_ = u; }

    void SetClip(const std::optional<IntRect>& clip) override {
        const IntRect& v = viewport_;
        if (!clip) {
            glScissor(v.x, v.y, v.width, v.height);
            return;
        }
        // The clip is cut to the viewport so that it cannot let drawing out of the pass. With a
        // viewport of 100 x 100 at 0, 0 and a clip of 50 x 30 at 80, 20, the scissor is 20 x 30 at
        // 80, 20. Without overlap the size is 0 and nothing is drawn; a negative size would be a
        // GL error.
        const IntRect c = ToBuffer(*clip);
        const int x0 = std::max(v.x, c.x), y0 = std::max(v.y, c.y);
        const int x1 = std::min(v.x + v.width, c.x + c.width);
        const int y1 = std::min(v.y + v.height, c.y + c.height);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }

    void Draw(const Mesh& mesh, const Material& material, std::span<const InstanceData> instances,
              int firstIndex, int indexCount) override {
        const int total = static_cast<int>(mesh.indices().size());
        // A negative count means the rest of the mesh: of 36 indices from 12 on, 24. Empty or
        // out-of-range requests return before they are counted or uploaded.
        if (indexCount < 0) indexCount = total - firstIndex;
        if (instances.empty() || indexCount <= 0 || firstIndex < 0 || firstIndex + indexCount > total) return;
        Count(mesh, instances.size(), indexCount);

        const GlMesh& m = Upload(mesh);
        const GlProgram& program = programs_.Get(material.shader());
        if (program.id != boundProgram_) {
            glUseProgram(program.id);
            boundProgram_ = program.id;
        }
        ApplyState(material.state);
        BindUniforms(program, material);

        // The vertex array also carries the index buffer and the attribute pointers, so this one
        // bind selects the whole mesh. StreamInstances can follow it, because the GL_ARRAY_BUFFER
        // binding is not part of the vertex array.
        glBindVertexArray(m.vao);
        StreamInstances(instances.data(), instances.size_bytes());
        // With an index buffer bound, the pointer argument is a byte offset: first index 12 gives
        // 48.
        glDrawElementsInstanced(
            GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)),
            static_cast<GLsizei>(instances.size()));
    }

    Image ReadPixels(const RenderTexture* target) override {
        GLuint fbo;
        Image image;
        if (target) {
            fbo = Upload(*target).framebuffer;
            image = Image(target->width(), target->height());
        } else {
            const GlSurfaceInfo s = surface_();
            fbo = s.framebuffer;
            image = Image(s.width, s.height);
        }
        // Only the read side is bound, so draws that follow still go to the pass's target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        image.FlipRows();  // GL's first row is the bottom one
        return image;
    }

  private:
    // A rectangle of the pass's pixels in its framebuffer's: the same but for a scaled surface.
    IntRect ToBuffer(const IntRect& r) const {
        const auto x = [this](int v) { return static_cast<int>(std::lround(v * toBuffer_.x)); };
        const auto y = [this](int v) { return static_cast<int>(std::lround(v * toBuffer_.y)); };
        // The size is the difference of two rounded edges, so neighbours neither overlap nor leave
        // a gap. At scale 1.5, pixel 1 covers 2 to 3 and pixel 2 covers 3 to 5; rounding a width
        // of 1 by itself would give 2 and make the first run into the second.
        return {x(r.x), y(r.y), x(r.x + r.width) - x(r.x), y(r.y + r.height) - y(r.y)};
    }

    void EmptyGarbage() {
        Garbage& g = *garbage_;
        if (!g.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
        if (!g.arrays.empty()) glDeleteVertexArrays(static_cast<GLsizei>(g.arrays.size()), g.arrays.data());
        if (!g.textures.empty()) glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
        if (!g.framebuffers.empty())
            glDeleteFramebuffers(static_cast<GLsizei>(g.framebuffers.size()), g.framebuffers.data());
        if (!g.renderbuffers.empty())
            glDeleteRenderbuffers(static_cast<GLsizei>(g.renderbuffers.size()), g.renderbuffers.data());
        // Emptied so that no name is deleted twice: GL may hand the number out again.
        g = {};
    }

    const GlMesh& Upload(const Mesh& mesh) {
        // The slot lives in the mesh and says which device filled it, so a mesh last drawn by
        // another device gets new objects here. After that only a changed version sends data
        // again, and then the whole of it.
        GpuSlot& slot = mesh.gpu();
        if (slot.device != serial() || !slot.object) {
            auto m = std::make_shared<GlMesh>();
            m->bin = garbage_;
            glGenVertexArrays(1, &m->vao);
            glGenBuffers(1, &m->vbo);
            glGenBuffers(1, &m->ibo);
            glBindVertexArray(m->vao);
            glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);  // stays with the VAO
            auto attribute = [](GLuint index, GLint size, size_t offset) {
                glEnableVertexAttribArray(index);
                glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset));
            };
            attribute(0, 3, offsetof(Vertex, position));
            attribute(1, 3, offsetof(Vertex, normal));
            attribute(2, 2, offsetof(Vertex, uv));
            attribute(3, 4, offsetof(Vertex, color));
            // The instance stream is always read from its start (see StreamInstances).
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            // Locations 4 to 7 take the four Vec4s at the start of InstanceData, at bytes 0, 16,
            // 32 and 48, and 8 takes the colour. The divisor 1 moves them on once per instance
            // instead of once per vertex. Shaders must declare their inputs at these same
            // locations.
            for (GLuint i = 4; i <= 8; ++i) {
                glEnableVertexAttribArray(i);
                glVertexAttribDivisor(i, 1);
                const size_t offset = i < 8 ? (i - 4) * sizeof(Vec4) : offsetof(InstanceData, color);
                glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      reinterpret_cast<const void*>(offset));
            }
            slot = GpuSlot();
            slot.object = m;
            slot.device = serial();
            slot.version = mesh.version() - 1;  // forces the upload below
        }
        auto* m = static_cast<GlMesh*>(slot.object.get());
        if (slot.version != mesh.version()) {
            // Must come first: the index buffer filled below is whichever one the bound vertex
            // array holds, and another mesh's would be overwritten.
            glBindVertexArray(m->vao);
            glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
            glBufferData(GL_ARRAY_BUFFER, mesh.vertices().size() * sizeof(Vertex), mesh.vertices().data(),
                         GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices().size() * sizeof(uint32_t),
                         mesh.indices().data(), GL_STATIC_DRAW);
            slot.version = mesh.version();
        }
        return *m;
    }

    // Acts on the texture bound to the active unit, which must be t's. A mipmap filter is chosen
    // only when levels exist, since GL treats a texture without them as incomplete and does not
    // sample it properly.
    static void ApplySampling(GlTexture& t, const Texture& texture, bool mipmaps) {
        const GLint mag = texture.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint min = texture.filter == FilterMode::Point
                              ? (mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                              : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        const GLint wrap = texture.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.filter = texture.filter;
        t.wrap = texture.wrap;
        t.mipmaps = mipmaps;
    }

    // Overwriting the slot releases any object of an earlier device. The slot owns the new one, so
    // the reference holds until the slot is replaced.
    GlTexture& NewTexture(const Texture& texture) {
        auto t = std::make_shared<GlTexture>();
        t->bin = garbage_;
        glGenTextures(1, &t->texture);
        GpuSlot& slot = texture.gpu();
        slot = GpuSlot();
        slot.object = t;
        slot.device = serial();
        return *t;
    }

    // Made once per device and never refilled from the CPU: the picture exists only in GL, so on a
    // new device the target starts out cleared.
    GlTexture& Upload(const RenderTexture& rt) {
        GpuSlot& slot = rt.gpu();
        if (slot.device == serial() && slot.object) return *static_cast<GlTexture*>(slot.object.get());
        GlTexture& t = NewTexture(rt);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        ApplySampling(t, rt, false);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        if (rt.depthBits() > 0) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  rt.depthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                  rt.width(), rt.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error(
                fmt::format("render texture {}x{} is not usable (0x{:x})", rt.width(), rt.height(), status));
        // A new target starts cleared, not with whatever the driver's memory held. It may be made
        // in the middle of a pass (first sampled there), so the pass's target comes back after.
        glScissor(0, 0, rt.width(), rt.height());
        glClearColor(0, 0, 0, 0);
        SetDepthWrite(true);
        glClear(GL_COLOR_BUFFER_BIT | (t.depth ? GL_DEPTH_BUFFER_BIT : 0));
        glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
        glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        return t;
    }

    // Leaves the texture bound on the active unit, so the caller picks the unit first. Anything
    // that is not a RenderTexture is taken to be a Texture2D.
    GLuint Bind(const Texture& texture) {
        if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
            GlTexture& t = Upload(*rt);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            if (t.filter != rt->filter || t.wrap != rt->wrap) ApplySampling(t, *rt, false);
            return t.texture;
        }
        const auto& tex = static_cast<const Texture2D&>(texture);
        GpuSlot& slot = tex.gpu();
        GlTexture* t;
        if (slot.device != serial() || !slot.object) {
            t = &NewTexture(tex);
            slot.version = tex.version() - 1;
        } else {
            t = static_cast<GlTexture*>(slot.object.get());
        }
        glBindTexture(GL_TEXTURE_2D, t->texture);
        if (slot.version != tex.version()) {
            // GL's first row is v = 0, the bottom; images keep their top row first.
            Image level = tex.pixels();
            level.FlipRows();
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The mipmaps are made here, not by glGenerateMipmap: software drivers run that as a
            // draw whose shader they compile on first use, tens of milliseconds of start-up.
            for (int i = 0;; ++i) {
                glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, level.rgba.data());
                // GL wants a mipmapped texture to have each level down to 1 x 1: a 64 x 32 image
                // needs levels 0 to 6.
                if (!tex.mipmaps() || (level.width == 1 && level.height == 1)) break;
                level = level.Halved();
            }
            ApplySampling(*t, tex, tex.mipmaps());
            slot.version = tex.version();
            tex.ReleasePixels();  // the driver keeps a copy of its own
        } else if (t->filter != tex.filter || t->wrap != tex.wrap) {
            // Sampling can change without new pixels; the levels are those of the last upload,
            // hence t's own mipmaps flag.
            ApplySampling(*t, tex, t->mipmaps);
        }
        return t->texture;
    }

    // Sends a value only when it differs from what the program holds: most draws share the
    // frame's matrices and many a material with the one before, and every call costs the driver.
    static bool Changed(const GlUniform& u, const float* value, size_t count) {
        // Bit for bit: a NaN is sent again, and -0 is not taken for 0.
        if (u.isHeld && std::memcmp(value, u.held.data(), count * sizeof(float)) == 0) return false;
        // GL keeps uniform values per program, and so does this record, which therefore stays
        // right when programs alternate. A caller must send the value after true, with that
        // program in use.
        std::copy(value, value + count, u.held.begin());
        u.isHeld = true;
        return true;
    }
    static void SetMatrix(const GlUniform& u, const Mat4& m) {
        if (Changed(u, &m[0][0], 16)) glUniformMatrix4fv(u.location, 1, GL_FALSE, &m[0][0]);
    }
    static void SetVector(const GlUniform& u, const float* v, int size) {
        if (!Changed(u, v, static_cast<size_t>(size))) return;
        if (size == 4) glUniform4fv(u.location, 1, v);
        if (size == 3) glUniform3fv(u.location, 1, v);
        if (size == 2) glUniform2fv(u.location, 1, v);
    }
    static void SetFloat(const GlUniform& u, float v) {
        if (Changed(u, &v, 1)) glUniform1f(u.location, v);
    }
    // Kept as a float only to share Changed; small unit numbers are exact in one.
    static void SetUnit(const GlUniform& u, int unit) {
        const float held = static_cast<float>(unit);
        if (Changed(u, &held, 1)) glUniform1i(u.location, unit);
    }

    void SetEngineUniform(const GlUniform& u) {
        const FrameUniforms& f = frame_;
        switch (static_cast<EngineUniform>(u.id)) {
            case EngineUniform::View:
                SetMatrix(u, f.view);
                break;
            case EngineUniform::Proj:
                SetMatrix(u, f.proj);
                break;
            case EngineUniform::ViewProj:
                SetMatrix(u, f.proj * f.view);
                break;
            case EngineUniform::CameraPos:
                SetVector(u, &f.cameraPosition[0], 3);
                break;
            case EngineUniform::LightDir:
                SetVector(u, &f.lightDirection[0], 3);
                break;
            case EngineUniform::LightColor:
                SetVector(u, &f.lightColor[0], 4);
                break;
            case EngineUniform::Ambient:
                SetVector(u, &f.ambient[0], 4);
                break;
            case EngineUniform::Fog:
                SetVector(u, &f.fog[0], 3);
                break;
            case EngineUniform::Time:
                SetFloat(u, f.time);
                break;
            case EngineUniform::TargetSize: {
                // A pass given as 800 x 600 on a surface scaled by 1.5 yields 1200 x 900.
                const Vec2 size = f.targetSize * toBuffer_;  // in the pixels gl_FragCoord counts
                SetVector(u, &size[0], 2);
                break;
            }
        }
    }

    // The program must already be in use, as glUniform calls act on the current one. A property is
    // looked up in the material, then in the frame's globals; if neither has it, a neutral value
    // is sent, so nothing lingers from the previous material.
    void BindUniforms(const GlProgram& program, const Material& material) {
        const PropertyValues& own = material.values();
        static const PropertyValues none;
        const PropertyValues& global = frame_.globals ? *frame_.globals : none;
        // Units are dealt out in the order of the program's uniform list, so a sampler gets the
        // same unit at each draw and SetUnit seldom has to send it.
        int unit = 0;
        for (const GlUniform& u : program.uniforms) {
            if (u.engine) {
                SetEngineUniform(u);
                continue;
            }
            switch (u.type) {
                case GL_SAMPLER_2D: {
                    const auto* t = own.FindTexture(u.id);
                    if (!t) t = global.FindTexture(u.id);
                    const Texture* texture = (t && *t) ? t->get() : Texture2D::White().get();
                    // Sampling the texture being drawn into is undefined; show white instead.
                    if (texture == currentTarget_) texture = Texture2D::White().get();
                    // Before Bind, which binds, and may upload, on whichever unit is active.
                    glActiveTexture(GL_TEXTURE0 + unit);
                    Bind(*texture);
                    SetUnit(u, unit++);
                    break;
                }
                case GL_FLOAT: {
                    const float* v = own.FindFloat(u.id);
                    if (!v) v = global.FindFloat(u.id);
                    SetFloat(u, v ? *v : 0.0f);
                    break;
                }
                case GL_FLOAT_MAT4: {
                    const Mat4* m = own.FindMatrix(u.id);
                    if (!m) m = global.FindMatrix(u.id);
                    SetMatrix(u, m ? *m : Mat4(1));
                    break;
                }
                case GL_FLOAT_VEC2:
                case GL_FLOAT_VEC3:
                case GL_FLOAT_VEC4: {
                    const Vec4* v = own.FindVector(u.id);
                    if (!v) v = global.FindVector(u.id);
                    const Vec4 value = v ? *v : Vec4(0);
                    SetVector(u, &value[0], u.type == GL_FLOAT_VEC4 ? 4 : u.type == GL_FLOAT_VEC3 ? 3 : 2);
                    break;
                }
                default:
                    break;  // other types are not fed from properties
            }
        }
        glActiveTexture(GL_TEXTURE0);
    }

    // Each draw's instances get storage of their own (drivers rename it rather than wait for
    // draws still reading the old), always read from its start: the instance attributes of every
    // mesh are set once. Pointing them anew at each draw made llvmpipe revalidate the vertex
    // layout, some 30 microseconds a draw.
    void StreamInstances(const void* data, size_t bytes) {
        // New storage goes under the same buffer name, so the pointers that each mesh's vertex
        // array holds stay valid.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    }

    // Clears use this as well as materials. The initial -1 equals neither 0 nor 1, so the first
    // call reaches GL.
    void SetDepthWrite(bool on) {
        if (depthWrite_ != static_cast<int>(on)) {
            glDepthMask(on ? GL_TRUE : GL_FALSE);
            depthWrite_ = on;
        }
    }

    void ApplyState(const RenderState& s) {
        if (blend_ != static_cast<int>(s.blend)) {
            blend_ = static_cast<int>(s.blend);
            if (s.blend == BlendMode::Opaque) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
                // Alpha gives the target's alpha its own factors so that coverage adds up: 0.5
                // drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75. The remaining mode adds colour
                // weighted by source alpha and keeps the target's alpha unchanged.
                if (s.blend == BlendMode::Alpha)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
        }
        if (cull_ != static_cast<int>(s.cull)) {
            cull_ = static_cast<int>(s.cull);
            if (s.cull == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
            }
        }
        if (depthTest_ != static_cast<int>(s.depthTest)) {
            depthTest_ = s.depthTest;
            if (s.depthTest) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                // With the test disabled GL writes no depth either, whatever the depth mask says.
                glDisable(GL_DEPTH_TEST);
            }
        }
        SetDepthWrite(s.depthWrite);
    }

    std::function<GlSurfaceInfo()> surface_;
    GlDeviceOptions options_;
    // Declared before programs_, whose constructor takes it: members are initialised in the order
    // of declaration.
    const bool es_ = GlContextIsEs();
    // The device holds the lasting reference; resources have weak ones, so replacing or destroying
    // it cuts them off.
    std::shared_ptr<Garbage> garbage_ = std::make_shared<Garbage>();
    GlPrograms programs_;
    GLuint instanceBuffer_ = 0;
    FrameUniforms frame_;
    // Only compared with a texture about to be sampled, never followed.
    const RenderTexture* currentTarget_ = nullptr;
    GLuint currentFramebuffer_ = 0;
    IntRect viewport_;  // the pass's, in its framebuffer's pixels
    Vec2 toBuffer_{1};  // the pass's framebuffer pixels per pixel it is given in
    GLuint boundProgram_ = 0;
    bool abandoned_ = false;
    // Last state set, -1 when unknown.
    int blend_ = -1, cull_ = -1, depthTest_ = -1, depthWrite_ = -1;
};

}  // namespace

// The context must be current during this call, which throws std::runtime_error if its version is
// too low. The surface function is kept and called again later, so whatever it captures must
// outlive the device.
std::unique_ptr<RenderDevice> CreateGlDevice(std::function<GlSurfaceInfo()> surface,
                                             std::unique_ptr<GlProgramStore> programs,
                                             GlDeviceOptions options) {
    return std::make_unique<GlDevice>(std::move(surface), std::move(programs), options);
}

}  // namespace engine
