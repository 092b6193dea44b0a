#pragma once
// The GL device's programs. One program serves every shader with the same two texts (the
// interface, world text and plain textures share one), so what a driver compiles for a
// program's states is shared as well. A program can be prepared before its first draw: where the
// driver compiles on threads of its own (GL_KHR_parallel_shader_compile) frames go on meanwhile,
// and the first draw waits only for what is not done. A GlProgramStore, where there is one, hands
// back programs linked in earlier runs.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/gl_program_store.h"

namespace engine {

class Shader;

enum class EngineUniform {
    View,
    Proj,
    ViewProj,
    CameraPos,
    LightDir,
    LightColor,
    Ambient,
    Fog,
    Time,
    TargetSize
};

struct GlUniform {
    GLint location;
    GLenum type;
    bool engine;  // an EngineUniform rather than a property
    int id;       // EngineUniform or PropertyId
    // What the program holds since the device last set it, so that an unchanged value (the
    // frame's matrices, a material drawn again) is not sent again.
    mutable std::array<float, 16> held{};
    mutable bool isHeld = false;
};

struct GlProgram {
    GLuint id = 0;
    std::vector<GlUniform> uniforms;
};

class GlPrograms {
  public:
    // With the device's context current.
    GlPrograms(bool es, std::unique_ptr<GlProgramStore> store);
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // Starts building the shader's program if nothing has yet; errors wait for Get.
    void Prepare(const Shader& shader);
    // Finishes what the driver has done with prepared programs, without waiting for the rest.
    void FinishReady();
    // The shader's program, linked. Throws std::invalid_argument for a text with a #version line
    // and std::runtime_error for one that does not compile or link, naming the shader.
    const GlProgram& Get(const Shader& shader);
    // Forgets every program without deleting it: the context that held them is gone.
    void Abandon();

  private:
    struct Entry;
    Entry& EntryFor(const Shader& shader);
    // What names the entry's program to the store.
    std::array<std::string_view, 4> Parts(const Entry& entry) const;
    void Start(Entry& entry);
    void Finish(Entry& entry);

    const bool es_;
    const bool parallel_;  // the driver says when a compile is done without waiting for it
    std::unique_ptr<GlProgramStore> store_;
    const std::string driver_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Entry>> byTexts_;
    std::unordered_map<uint64_t, Entry*> byShader_;  // by Shader::serial, what a draw looks up
    std::vector<Entry*> pending_;
};

}  // namespace engine
