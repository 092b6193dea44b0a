/*
 * Writes asset files into a temporary folder, points Resources at it and checks what loading gives
 * back or which message an AssetError carries. The folder is an override that lasts as long as its
 * engine; without one, the GAME_ASSETS environment variable decides, then a folder fixed at build
 * time.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetAssetsDir(dir_); }
    // Creates the folders first, as ofstream does not. The temporary stream closes at the end of
    // its statement, so the text is in the file before a load.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }
    // The AssetError message of `load`, or a failure when nothing was thrown.
    template <typename F>
    std::string ErrorOf(F&& load) {
        try {
            load();
        } catch (const AssetError& e) {
            return e.what();
        }
        ADD_FAILURE() << "no AssetError thrown";
        return {};
    }
    Engine engine_;
    game::TempDir temp_;
    // Refers into temp_, so it has to be declared after it: members are built in order of
    // declaration.
    const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(ResourcesTest, LoadsJsonAndTextFromSubfolders) {
    Write("levels/start_a.json", R"({"pieces": [1, 2], "name": "start"})");
    Write("Emojis.txt", "a\nb\n");
    nlohmann::json j = Resources::LoadJson("levels/start_a");
    EXPECT_EQ(j["pieces"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(j["name"], "start");
    EXPECT_EQ(Resources::LoadText("Emojis.txt"), "a\nb\n");
    EXPECT_EQ(Resources::AssetPath("levels/start_a.json"), dir_ / "levels" / "start_a.json");
}

TEST_F(ResourcesTest, MissingFileIsNamed) {
    std::string message = ErrorOf([] { Resources::LoadJson("levels/nowhere"); });
    EXPECT_NE(message.find((dir_ / "levels" / "nowhere.json").string()), std::string::npos) << message;
    // A folder bearing the file's name exists but cannot be read as a file; the error must still
    // name it.
    std::filesystem::create_directories(dir_ / "folder.json");
    EXPECT_NE(ErrorOf([] { Resources::LoadJson("folder"); }).find("folder.json"), std::string::npos);
}

TEST_F(ResourcesTest, MalformedJsonReportsLineAndColumn) {
    struct Case {
        std::string text;
        std::string where;  // ":line:column:" expected in the message
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", ":3:11:"},  // the bad literal ends at its 4th character
        {"{\"a\": 1,}", ":1:9:"},
        {"{\n\"a\": [1, 2", ":2:11:"},  // the input ends inside the array
    };
    // Columns count from 1. In {"a": 1,} the closing brace, found where a key was due, is the 9th
    // character, hence :1:9:.
    for (const Case& c : cases) {
        Write("bad.json", c.text);
        std::string message = ErrorOf([] { Resources::LoadJson("bad"); });
        EXPECT_NE(message.find((dir_ / "bad.json").string() + c.where), std::string::npos)
            << "text: " << c.text << "\nmessage: " << message;
        EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetsFolderAreRejected) {
    Write("inside.json", "{}");
    // Absolute, backslashed and empty names are refused along with plain parent steps; a leading
    // ./ stays inside the folder and is allowed.
    for (const char* name : {"../inside", "levels/../../etc/passwd", "/etc/passwd", "..", "a\\..\\b", ""}) {
        EXPECT_THROW(Resources::LoadJson(name), AssetError) << name;
    }
    EXPECT_NO_THROW(Resources::LoadJson("./inside"));
}

TEST_F(ResourcesTest, EnvironmentChoosesTheDirectoryWhenNoneIsSet) {
    Write("GameParameters.json", R"({"timeScale": 1})");
    const char* old = std::getenv("GAME_ASSETS");
    // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer serves
    // just as a flag that there was a value to restore.
    std::string saved = old ? old : "";
    setenv("GAME_ASSETS", dir_.c_str(), 1);
    Resources::SetAssetsDir({});  // forget the cached lookup
    EXPECT_EQ(Resources::AssetsDir(), dir_);
    EXPECT_EQ(Resources::LoadJson("GameParameters")["timeScale"], 1);
    unsetenv("GAME_ASSETS");
    Resources::SetAssetsDir({});
    EXPECT_EQ(Resources::AssetsDir(), std::filesystem::path(HOPLINE_SOURCE_ASSETS));
    if (old) setenv("GAME_ASSETS", saved.c_str(), 1);
}

TEST(ResourcesFolder, AnOverrideEndsWithItsEngine) {
    game::TempDir dir;
    {
        Engine engine;
        Resources::SetAssetsDir(dir.path());
        EXPECT_EQ(Resources::AssetsDir(), dir.path());
    }
    // A second engine does not inherit the folder, so one test's override cannot reach the next.
    Engine engine;
    EXPECT_NE(Resources::AssetsDir(), dir.path());
}

}  // namespace
}  // namespace engine
