// Tests: engine/render/gl_programs.cpp, engine/render/desktop/gl_program_binaries.cpp
#include "engine/render/gl_programs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/render/desktop/gl_program_binaries.h"
#include "engine/render/gl_api.h"
#include "engine/render/mesh.h"
#include "engine/render/render_surface.h"
#include "engine/render/scene_renderer.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// What the device asked of its store.
struct Counts {
    int compiled = 0;  // linked from their texts
    int restored = 0;
    int kept = 0;
};

class CountingStore final : public GlProgramStore {
  public:
    CountingStore(std::unique_ptr<GlProgramStore> store, Counts& counts)
        : store_(std::move(store)), counts_(counts) {}
    bool Restore(unsigned program, std::span<const std::string_view> parts) override {
        const bool restored = store_->Restore(program, parts);
        counts_.restored += restored;
        return restored;
    }
    void BeforeLink(unsigned program) override {
        ++counts_.compiled;
        store_->BeforeLink(program);
    }
    void Keep(unsigned program, std::span<const std::string_view> parts) override {
        ++counts_.kept;
        store_->Keep(program, parts);
    }

  private:
    std::unique_ptr<GlProgramStore> store_;
    Counts& counts_;
};

void ExpectRed(const Color& c) {
    EXPECT_NEAR(c.x, 1, 0.02f);
    EXPECT_NEAR(c.y, 0, 0.02f);
    EXPECT_NEAR(c.z, 0, 0.02f);
}

// Each device is a new run of the game, its programs kept in one folder, on Mesa with program
// binaries asked for. Mesa reads that setting once, when the driver starts in a process: under
// ctest each test has a process of its own and gets binaries, but where another GL test started
// the driver with the shader cache off, the driver offers no binary format, and the cache must
// then keep nothing and still draw.
class GlProgramsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env.Set("MESA_SHADER_CACHE_DISABLE", "false");
        env.Set("MESA_SHADER_CACHE_DIR", (temp.path() / "mesa").string());
    }

    std::unique_ptr<RenderSurface> NewRun(Counts& counts) {
        auto store = std::make_unique<CountingStore>(CreateProgramBinaryStore(ProgramCache(folder)), counts);
        return CreateOffscreenSurface(8, 8, GlProfile::Core33, std::move(store));
    }

    // The middle of a frame where each material fills the view in turn, the last one on top.
    static Color Draw(RenderSurface& surface, const std::vector<const Material*>& materials) {
        SceneRenderer renderer(surface);
        RenderFrame frame;
        CameraView camera;
        camera.position = {0, 0, -5};
        frame.cameras = {camera};
        for (const Material* m : materials) {
            DrawItem item;
            item.mesh = quad.get();
            item.material = m;
            item.model = glm::scale(Mat4(1), Vec3(20));
            frame.items.push_back(item);
        }
        renderer.Render(frame);
        return surface.device().ReadPixels(nullptr).pixel(4, 4);
    }

    // The folder is made with the first file kept.
    std::vector<std::filesystem::path> KeptFiles() const {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists(folder)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    // Asked with a device's context current.
    static bool DriverOffersBinaries() {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        return formats > 0;
    }

    // Without binary formats every run compiles its program again, keeps nothing, draws the same.
    void ExpectEveryRunCompiles() {
        for (int run = 0; run < 2; ++run) {
            Counts counts;
            ExpectRed(Draw(*NewRun(counts), {&red}));
            EXPECT_EQ(counts.compiled, 1);
            EXPECT_EQ(counts.restored, 0);
        }
        EXPECT_TRUE(KeptFiles().empty());
    }

    game::TempDir temp;
    game::ScopedEnv env;
    std::filesystem::path folder = temp.path() / "programs";
    static inline const std::shared_ptr<Mesh> quad = Mesh::Quad();
    Material red{BuiltinShader::UnlitColor, colors::red};
};

TEST_F(GlProgramsTest, AProgramLinkedInOneRunIsRestoredInTheNextAndDrawsTheSame) {
    Counts first;
    auto run = NewRun(first);
    if (!DriverOffersBinaries()) return ExpectEveryRunCompiles();
    ExpectRed(Draw(*run, {&red}));
    run.reset();
    EXPECT_EQ(first.compiled, 1);
    EXPECT_EQ(first.kept, 1);
    ASSERT_EQ(KeptFiles().size(), 1u) << "the driver offers binary formats but gave no binary";

    Counts second;
    ExpectRed(Draw(*NewRun(second), {&red}));
    EXPECT_EQ(second.restored, 1);
    EXPECT_EQ(second.compiled, 0);
}

// A kept program that cannot be used is compiled from its texts, draws as it should, and is kept
// anew for the run after.
TEST_F(GlProgramsTest, ADamagedOrRefusedBinaryIsCompiledAgainAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](std::vector<char>& f) { f.resize(f.size() / 2); }},
        {"a byte of the binary changed", [](std::vector<char>& f) { f[f.size() - 5] ^= 0x40; }},
        // The file is sound, but its format is not one the driver knows: the driver refuses it.
        {"refused by the driver", [](std::vector<char>& f) { f[4] ^= 0x5a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        Counts keep;
        auto run = NewRun(keep);
        if (!DriverOffersBinaries()) return ExpectEveryRunCompiles();
        Draw(*run, {&red});
        run.reset();
        ASSERT_EQ(KeptFiles().size(), 1u);
        const std::filesystem::path file = KeptFiles()[0];
        std::vector<char> bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

        Counts damaged;
        ExpectRed(Draw(*NewRun(damaged), {&red}));
        EXPECT_EQ(damaged.restored, 0);
        EXPECT_EQ(damaged.compiled, 1);
        EXPECT_EQ(damaged.kept, 1);

        Counts after;
        ExpectRed(Draw(*NewRun(after), {&red}));
        EXPECT_EQ(after.restored, 1);
    }
}

TEST_F(GlProgramsTest, ShadersWithTheSameTextsShareOneProgram) {
    const auto& unlit = *Shader::Get(BuiltinShader::UnlitColor);
    auto twin = std::make_shared<Shader>("Test/Twin", unlit.vertexSource(), unlit.fragmentSource(),
                                         unlit.properties(), unlit.state());
    auto green =
        std::make_shared<Shader>("Test/Green", unlit.vertexSource(),
                                 "out vec4 o_color;\nvoid main() { o_color = vec4(0.0, 1.0, 0.0, 1.0); }\n",
                                 std::vector<ShaderProperty>{}, unlit.state());
    Material twinRed(twin), greenMaterial(green);
    twinRed.setColor(colors::red);
    Counts counts;
    auto surface = NewRun(counts);
    ExpectRed(Draw(*surface, {&red, &twinRed}));
    EXPECT_EQ(counts.compiled, 1);
    const Color c = Draw(*surface, {&greenMaterial});
    EXPECT_NEAR(c.y, 1, 0.02f);
    EXPECT_EQ(counts.compiled, 2);
}

// A prepared program is built before any draw and used by the first; what is wrong with a text
// shows at that draw, as it would without preparing.
TEST_F(GlProgramsTest, PreparedProgramsAreBuiltAheadAndTheirErrorsWaitForTheFirstDraw) {
    Counts counts;
    auto surface = NewRun(counts);
    auto broken =
        std::make_shared<Shader>("Test/Broken", Shader::Get(BuiltinShader::UnlitColor)->vertexSource(),
                                 "void main() { not glsl }\n", std::vector<ShaderProperty>{}, RenderState{});
    surface->device().Prepare(red.shader());
    surface->device().Prepare(*broken);
    EXPECT_EQ(counts.compiled, 2);
    surface->device().BeginFrame();  // finishes what is done
    ExpectRed(Draw(*surface, {&red}));
    EXPECT_EQ(counts.compiled, 2) << "the first draw took the prepared program";

    Material brokenMaterial(broken);
    try {
        Draw(*surface, {&brokenMaterial});
        FAIL() << "a text that does not compile was drawn";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Test/Broken"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("fragment"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
