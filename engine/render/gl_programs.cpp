/*
 * Turns shader texts into linked GL programs and caches them by text pair, with a quicker lookup
 * by shader serial. Prepare and Get both go through EntryFor, which starts a build the first time
 * a text pair is seen: the program is restored from the store, or compile and link are issued and
 * the entry joins pending_. Finish later reads the results, which can block, and settles the entry
 * as Linked or Failed. Errors stay in the entry until Get throws them.
 */
#include "engine/render/gl_programs.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/render/shader.h"

namespace engine {

namespace {

constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR, which GLES 3 headers lack

const std::unordered_map<std::string, EngineUniform>& EngineUniformNames() {
    static const std::unordered_map<std::string, EngineUniform> names{
        {"u_view", EngineUniform::View},         {"u_proj", EngineUniform::Proj},
        {"u_viewProj", EngineUniform::ViewProj}, {"u_cameraPos", EngineUniform::CameraPos},
        {"u_lightDir", EngineUniform::LightDir}, {"u_lightColor", EngineUniform::LightColor},
        {"u_ambient", EngineUniform::Ambient},   {"u_fog", EngineUniform::Fog},
        {"u_time", EngineUniform::Time},         {"u_targetSize", EngineUniform::TargetSize},
    };
    return names;
}

// Shader texts are written once, in what GLSL 3.30 core and GLSL ES 3.00 have in common; the
// device puts the version line in front, and for ES the precisions it has no defaults for.
const char* GlslHeader(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
              : "#version 330 core\n";
}

// Comes first in Parts, so a program is named differently once the vendor, renderer or version
// string changes. A null from glGetString becomes an empty string, since std::string cannot be
// built from null.
std::string DriverIdentity(bool es) {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    return fmt::format("{}\n{}\n{}\n{}", text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION),
                       es ? "es" : "core");
}

std::string InfoLog(GLuint object, bool program) {
    char log[2048] = {};
    if (program)
        glGetProgramInfoLog(object, sizeof log, nullptr, log);
    else
        glGetShaderInfoLog(object, sizeof log, nullptr, log);
    return log;
}

std::vector<GlUniform> ActiveUniforms(GLuint program) {
    std::vector<GlUniform> uniforms;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, sizeof name, nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(program, name);
        // Active uniforms without a location, such as members of uniform blocks, cannot be set by
        // glUniform calls and are left out.
        if (location < 0) continue;
        const auto& engineNames = EngineUniformNames();
        auto e = engineNames.find(name);
        if (e != engineNames.end())
            uniforms.push_back({location, type, true, static_cast<int>(e->second), {}, false});
        else
            uniforms.push_back({location, type, false, Shader::PropertyToID(name), {}, false});
    }
    return uniforms;
}

}  // namespace

struct GlPrograms::Entry {
    enum class State { Building, Linked, Failed };
    std::string name;                      // the first shader's, for errors
    // std::map never moves its nodes, so these pointers hold while other programs are added.
    const std::string *vertex, *fragment;  // the texts, kept by byTexts_'s key
    GlProgram program;
    std::array<GLuint, 2> stages{};  // while building
    State state = State::Building;
    std::string error;
    bool misused = false;  // the error is the caller's (a #version line)
};

GlPrograms::GlPrograms(bool es, std::unique_ptr<GlProgramStore> store)
    : es_(es), parallel_(GlAllowParallelCompile()), store_(std::move(store)), driver_(DriverIdentity(es)) {}

// Needs the context current if any entries remain; after Abandon the map is empty and no GL call
// is made.
GlPrograms::~GlPrograms() {
    for (const auto& [texts, entry] : byTexts_) {
        for (GLuint stage : entry->stages)
            if (stage) glDeleteShader(stage);
        if (entry->program.id) glDeleteProgram(entry->program.id);
    }
}

// Two shaders with serials 5 and 9 but equal texts get one Entry: the second finds the texts
// present, skips Start and only adds its serial to byShader_.
GlPrograms::Entry& GlPrograms::EntryFor(const Shader& shader) {
    if (auto it = byShader_.find(shader.serial()); it != byShader_.end()) return *it->second;
    auto [at, added] = byTexts_.try_emplace({shader.vertexSource(), shader.fragmentSource()});
    if (added) {
        at->second = std::make_unique<Entry>();
        Entry& entry = *at->second;
        entry.name = shader.name();
        entry.vertex = &at->first.first;
        entry.fragment = &at->first.second;
        Start(entry);
    }
    byShader_.emplace(shader.serial(), at->second.get());
    return *at->second;
}

std::array<std::string_view, 4> GlPrograms::Parts(const Entry& entry) const {
    return {driver_, GlslHeader(es_), *entry.vertex, *entry.fragment};
}

void GlPrograms::Start(Entry& entry) {
    for (const std::string* text : {entry.vertex, entry.fragment})
        if (text->starts_with("#version")) {
            // Fails before any GL object exists, so the id stays 0 and the entry never enters
            // pending_.
            entry.state = Entry::State::Failed;
            entry.misused = true;
            entry.error = fmt::format(
                "shader '{}' starts with #version: leave it out, the device adds the one its context speaks",
                entry.name);
            return;
        }
    GLuint& id = entry.program.id;
    id = glCreateProgram();
    if (store_) {
        if (store_->Restore(id, Parts(entry))) {
            entry.program.uniforms = ActiveUniforms(id);
            entry.state = Entry::State::Linked;
            return;
        }
        // `id` refers to the entry's own field, so the fresh name below replaces the deleted one
        // there too.
        glDeleteProgram(id);  // a refused binary may leave it in any state
        id = glCreateProgram();
    }
    const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    for (int i = 0; i < 2; ++i) {
        GLuint& stage = entry.stages[i];
        stage = glCreateShader(kinds[i]);
        const char* texts[] = {GlslHeader(es_), (i == 0 ? entry.vertex : entry.fragment)->c_str()};
        // GL joins the two strings in order, which puts the version line ahead of the shader's
        // text.
        glShaderSource(stage, 2, texts, nullptr);
        glCompileShader(stage);
        glAttachShader(id, stage);
    }
    if (store_) store_->BeforeLink(id);
    // Linked without asking for the compile status, as that query could wait for the compiler. A
    // failed compile makes the link fail too, and Finish reports the compile error first.
    glLinkProgram(id);
    pending_.push_back(&entry);
}

// Expects an entry in state Building. The loop stops at the first error, so a vertex error hides a
// fragment one, and the link is only checked when both stages compiled.
void GlPrograms::Finish(Entry& entry) {
    std::erase(pending_, &entry);
    GLuint& id = entry.program.id;
    for (int i = 0; i < 2 && entry.error.empty(); ++i) {
        GLint ok = 0;
        glGetShaderiv(entry.stages[i], GL_COMPILE_STATUS, &ok);
        if (!ok)
            entry.error = fmt::format("shader '{}' ({} stage) does not compile: {}", entry.name,
                                      i == 0 ? "vertex" : "fragment", InfoLog(entry.stages[i], false));
    }
    GLint linked = 0;
    if (entry.error.empty()) glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (entry.error.empty() && !linked)
        entry.error = fmt::format("shader '{}' does not link: {}", entry.name, InfoLog(id, true));
    for (GLuint& stage : entry.stages) {
        glDeleteShader(stage);
        stage = 0;
    }
    if (!entry.error.empty()) {
        entry.state = Entry::State::Failed;
        glDeleteProgram(id);
        // Zero tells the destructor that there is nothing left to delete.
        id = 0;
        return;
    }
    entry.program.uniforms = ActiveUniforms(id);
    entry.state = Entry::State::Linked;
    if (store_) store_->Keep(id, Parts(entry));
}

void GlPrograms::Prepare(const Shader& shader) {
    EntryFor(shader);
}

void GlPrograms::FinishReady() {
    // A copy, because Finish erases from pending_ during the loop.
    const std::vector<Entry*> building = pending_;
    for (Entry* entry : building) {
        // Without parallel compile this stays GL_TRUE, so each pending program is finished in this
        // call.
        GLint done = GL_TRUE;
        if (parallel_) glGetProgramiv(entry->program.id, kCompletionStatus, &done);
        if (done) Finish(*entry);
    }
}

// A failed shader throws the same error on each call without being compiled again. The reference
// returned is good until Abandon or destruction.
const GlProgram& GlPrograms::Get(const Shader& shader) {
    Entry& entry = EntryFor(shader);
    if (entry.state == Entry::State::Building) Finish(entry);
    if (entry.state == Entry::State::Failed) {
        if (entry.misused) throw std::invalid_argument(entry.error);
        throw std::runtime_error(entry.error);
    }
    return entry.program;
}

void GlPrograms::Abandon() {
    // pending_ and byShader_ hold plain pointers into the entries that byTexts_ owns, so all three
    // are emptied together.
    pending_.clear();
    byShader_.clear();
    byTexts_.clear();
}

}  // namespace engine
