#pragma once
// Where the GL device keeps linked programs between runs (the desktop's:
// desktop/gl_program_binaries.h).
// Programs are GL names; `parts` names a program: the driver, then each text it is built from.

#include <span>
#include <string_view>

namespace engine {

class GlProgramStore {
  public:
    virtual ~GlProgramStore() = default;
    // Links `program` from what was kept; false when nothing was, or the driver refused it.
    virtual bool Restore(unsigned program, std::span<const std::string_view> parts) = 0;
    // Before `program` is linked from its texts: some drivers must be told that it will be kept.
    virtual void BeforeLink(unsigned program) = 0;
    // After it was: keeps its binary.
    virtual void Keep(unsigned program, std::span<const std::string_view> parts) = 0;
};

}  // namespace engine
