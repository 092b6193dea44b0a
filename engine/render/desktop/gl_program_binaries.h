#pragma once
// The desktop's program store: binaries from glGetProgramBinary kept in a ProgramCache. A driver
// that offers no binary format gets nothing stored and nothing restored; one that refuses a kept
// binary (its own update, a damaged file) has the program compiled and the binary replaced.
// Not in the browser build: WebGL has no program binaries.

#include <memory>

#include "engine/render/desktop/program_cache.h"
#include "engine/render/gl_program_store.h"

namespace engine {

std::unique_ptr<GlProgramStore> CreateProgramBinaryStore(ProgramCache cache);

}  // namespace engine
