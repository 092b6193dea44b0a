/*
 * Moves linked GL programs between the driver and a ProgramCache, keyed by the program's parts.
 * Restore loads a kept binary into a program and reports whether it linked; for a program that has
 * to be linked, BeforeLink goes ahead of the link and Keep after it. All three first ask whether
 * the driver has any binary format and otherwise do nothing.
 */
#include "engine/render/desktop/gl_program_binaries.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"

namespace engine {

namespace {

class ProgramBinaryStore final : public GlProgramStore {
  public:
    explicit ProgramBinaryStore(ProgramCache cache) : cache_(std::move(cache)) {}

    bool Restore(unsigned program, std::span<const std::string_view> parts) override {
        if (!usable()) return false;
        const std::optional<ProgramBinary> kept = cache_.Load(parts);
        if (!kept) return false;
        glProgramBinary(program, kept->format, kept->bytes.data(), static_cast<GLsizei>(kept->bytes.size()));
        // A format the driver no longer knows raises GL_INVALID_ENUM: a refusal like any other.
        (void)glGetError();
        // glProgramBinary sets the link status as a link would, so this tells whether the binary
        // was taken.
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) Log::Debug("program cache: the driver refused {}", cache_.FileFor(parts).string());
        return linked;
    }

    void BeforeLink(unsigned program) override {
        // The hint counts from the next link on, so setting it after the link would be too late
        // for Keep.
        if (usable()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }

    void Keep(unsigned program, std::span<const std::string_view> parts) override {
        if (!usable()) return;
        GLint length = 0;
        glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
        if (length <= 0) return;
        ProgramBinary binary;
        binary.bytes.resize(static_cast<size_t>(length));
        GLenum format = 0;
        GLsizei written = 0;
        glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
        if (written <= 0) return;
        // The driver may write fewer bytes than it announced; the unused tail must not be stored
        // as part of the binary.
        binary.bytes.resize(static_cast<size_t>(written));
        binary.format = format;
        cache_.Store(parts, binary);
    }

  private:
    // Asked once, with the device's context current.
    bool usable() {
        if (!usable_) {
            // Core from GL 4.1 and GLES 3.0; a 3.3 context has it as an extension, or not at all.
            const bool api = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
                             epoxy_has_gl_extension("GL_ARB_get_program_binary");
            // Stays 0 when the call is not supported, so such a context is not asked for an enum
            // it does not know. Version 41 means 4.1.
            GLint formats = 0;
            if (api) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
            usable_ = formats > 0;
            if (!*usable_) Log::Debug("program cache: the driver offers no program binaries");
        }
        return *usable_;
    }

    ProgramCache cache_;
    std::optional<bool> usable_;
};

}  // namespace

std::unique_ptr<GlProgramStore> CreateProgramBinaryStore(ProgramCache cache) {
    return std::make_unique<ProgramBinaryStore>(std::move(cache));
}

}  // namespace engine
