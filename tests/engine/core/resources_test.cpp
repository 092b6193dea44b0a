// Tests: engine/core/resources.cpp, engine/core/json_parse.cpp
#include "engine/core/resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Checks how asset files are found, read as text or JSON, and reported when something is wrong.
// Each test gets its own temporary folder, which SetUp hands to the loader, so that files written
// by the helper lie where the next load looks. A second helper runs a load and returns the message
// of the AssetError it throws, which lets tests compare the exact wording. The last tests cover
// where the folder comes from: an override, the environment, or the built-in path, with the
// override lasting only as long as its engine.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetAssetsDir(dir_); }
    void Write(const std::string& relative, const std::string& text) {
        // An output stream does not create folders, so those in the relative path are made first.
        std::filesystem::create_directories((dir_ / relative).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before any load reads it.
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
        // This marks the test as failed but does not stop it, so an empty message is still
        // returned to the caller.
        ADD_FAILURE() << "no AssetError thrown";
        return {};
    }
    Engine engine_;
    game::TempDir temp_;
    // Refers into the temporary folder object, so it must stay declared after it.
    const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(ResourcesTest, LoadsJsonAndTextFromSubfolders) {
    Write("levels/start_a.json", R"({"pieces": [1, 2], "name": "start"})");
    Write("Emojis.txt", "a\nb\n");
    // JSON assets are named without their extension, which the loader adds; text assets and
    // AssetPath take the full file name.
    nlohmann::json j = Resources::LoadJson("levels/start_a");
    EXPECT_EQ(j["pieces"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(j["name"], "start");
    EXPECT_EQ(Resources::LoadText("Emojis.txt"), "a\nb\n");
    EXPECT_EQ(Resources::AssetPath("levels/start_a.json"), dir_ / "levels" / "start_a.json");
}

// Whatever stands where an asset should be is named, and nothing but a file is opened (a pipe
// would wait for a writer for ever).
TEST_F(ResourcesTest, WhatStandsInPlaceOfAnAssetIsNamed) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "folder.json");
    ASSERT_EQ(mkfifo((dir_ / "pipe.json").c_str(), 0644), 0);
    // The two links point at each other, so following either never reaches a file.
    fs::create_symlink(dir_ / "loop_b.json", dir_ / "loop_a.json");
    fs::create_symlink(dir_ / "loop_a.json", dir_ / "loop_b.json");
    fs::create_symlink(dir_ / "gone.json", dir_ / "dangling.json");
    fs::create_symlink("/dev/zero", dir_ / "device.json");
    std::ofstream(dir_ / "large.json") << "{}";
    // Growing the file fills it with NUL bytes; this one is a single byte over the limit, the next
    // one exactly on it.
    fs::resize_file(dir_ / "large.json", Resources::kMaxAssetSize + 1);
    std::ofstream(dir_ / "limit.json") << "{}";
    fs::resize_file(dir_ / "limit.json", Resources::kMaxAssetSize);
    struct Case {
        std::string name, found;
        bool missing = false;
    };
    const Case cases[] = {
        {"levels/nowhere", "no such asset file", true},
        {"nofolder/inside", "no such asset file", true},
        {"folder", "a folder, not an asset file"},
        {"pipe", "a named pipe (FIFO), not an asset file"},
        {"loop_a", "a loop of symbolic links, not an asset file"},
        {"dangling", "a symbolic link to nothing, not an asset file"},
        {"device", "a device or socket, not an asset file"},
        {"large", "larger than the 4 MB an asset file may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = ErrorOf([&] { Resources::LoadJson(c.name); });
        EXPECT_EQ(message, (dir_ / (c.name + ".json")).string() + ": " + c.found);
        bool missing = false;
        // Loaded a second time to look at the exception's type. MissingAssetError is also an
        // AssetError, so its handler has to come first.
        try {
            Resources::LoadJson(c.name);
        } catch (const MissingAssetError&) {
            missing = true;
        } catch (const AssetError&) {
        }
        EXPECT_EQ(missing, c.missing);
    }
    // At the limit it is read whole: here as JSON with NULs after it, which the parser refuses.
    EXPECT_EQ(Resources::LoadText("limit.json").size(), Resources::kMaxAssetSize);
    // The braces take columns 1 and 2, so the first NUL of the filling is at column 3.
    EXPECT_NE(ErrorOf([] { Resources::LoadJson("limit"); }).find(":1:3: invalid JSON: a NUL byte"),
              std::string::npos);
}

TEST_F(ResourcesTest, MalformedJsonReportsLineAndColumn) {
    // Columns count from 1. In the second text the brace after the stray comma is the 9th
    // character; in the third the last line has 10 characters, so the end of input is column 11.
    struct Case {
        std::string text;
        std::string where;  // ":line:column:" expected in the message
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", ":3:11:"},  // the bad literal ends at its 4th character
        {"{\"a\": 1,}", ":1:9:"},
        {"{\n\"a\": [1, 2", ":2:11:"},  // the input ends inside the array
    };
    for (const Case& c : cases) {
        Write("bad.json", c.text);
        std::string message = ErrorOf([] { Resources::LoadJson("bad"); });
        EXPECT_NE(message.find((dir_ / "bad.json").string() + c.where), std::string::npos)
            << "text: " << c.text << "\nmessage: " << message;
        // The JSON library's own message prefix must not show through.
        EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetsFolderAreRejected) {
    Write("inside.json", "{}");
    for (const char* name : {"../inside", "levels/../../etc/passwd", "/etc/passwd", "..", "a\\..\\b", ""}) {
        EXPECT_THROW(Resources::LoadJson(name), AssetError) << name;
    }
    // A dot that stays within the folder is accepted, so relative names are not refused as such.
    EXPECT_NO_THROW(Resources::LoadJson("./inside"));
}

TEST_F(ResourcesTest, EnvironmentChoosesTheDirectoryWhenNoneIsSet) {
    Write("GameParameters.json", R"({"timeScale": 1})");
    const char* old = std::getenv("GAME_ASSETS");
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    std::string saved = old ? old : "";
    setenv("GAME_ASSETS", dir_.c_str(), 1);
    Resources::SetAssetsDir({});  // forget the cached lookup
    EXPECT_EQ(Resources::AssetsDir(), dir_);
    EXPECT_EQ(Resources::LoadJson("GameParameters")["timeScale"], 1);
    unsetenv("GAME_ASSETS");
    Resources::SetAssetsDir({});
    EXPECT_EQ(Resources::AssetsDir(), std::filesystem::path(HOPLINE_SOURCE_ASSETS));
    // The environment belongs to the whole process, so a value that was set before is put back for
    // later tests.
    if (old) setenv("GAME_ASSETS", saved.c_str(), 1);
}

// Does without the fixture, whose engine would live through the whole test; here the first engine
// has to end before the second begins.
TEST(ResourcesFolder, AnOverrideEndsWithItsEngine) {
    game::TempDir dir;
    {
        Engine engine;
        Resources::SetAssetsDir(dir.path());
        EXPECT_EQ(Resources::AssetsDir(), dir.path());
    }
    Engine engine;
    EXPECT_NE(Resources::AssetsDir(), dir.path());
}

}  // namespace
}  // namespace engine
