// Tests: engine/render/desktop/program_cache.cpp, engine/platform/desktop/user_folders.cpp
#include "engine/render/desktop/program_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Stores program binaries on disk under a key made of several texts, and checks that a wrong key
// or a damaged file reads as a missing entry. The fixture gives each test its own cache in a
// temporary folder. Tests store a binary, may change the file that FileFor names, and load it
// again. The key texts here are string literals, so the views into them stay valid for the whole
// run.
const std::array<std::string_view, 3> kParts{"Mesa llvmpipe 4.5", "void main() {}",
                                             "out vec4 c; void main() {}"};

// Fills the bytes with 3, 10, 17 and so on, modulo 256. As 7 is odd the pattern repeats only after
// 256 bytes, so neighbouring bytes differ and a shift or a changed byte shows.
ProgramBinary Binary(uint32_t format, size_t size) {
    ProgramBinary binary{format, std::vector<uint8_t>(size)};
    for (size_t i = 0; i < size; ++i) binary.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return binary;
}

// Stream buffer iterators take the bytes as they are, whitespace included. A file that cannot be
// opened gives an empty vector.
std::vector<char> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file, so a shortened version leaves no old tail. The stream closes on return,
// before the cache reads the file again.
void Write(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ProgramCacheTest : public ::testing::Test {
  protected:
    // Must be declared before the cache, whose initialiser uses its path. The fixture does not
    // create the "programs" folder, so the first Store has to.
    game::TempDir temp;
    ProgramCache cache{temp.path() / "programs"};
};

TEST_F(ProgramCacheTest, AStoredProgramLoadsBackOnlyForTheSameParts) {
    EXPECT_FALSE(cache.Load(kParts)) << "nothing stored yet";
    const ProgramBinary binary = Binary(0x8741, 3000);
    ASSERT_TRUE(cache.Store(kParts, binary));
    EXPECT_EQ(cache.Load(kParts), binary);

    // Another driver, another text, or the same text split differently between the stages.
    const std::array<std::string_view, 3> otherDriver{"Mesa llvmpipe 4.6", kParts[1], kParts[2]};
    const std::array<std::string_view, 3> otherText{kParts[0], "void main() { }", kParts[2]};
    const std::array<std::string_view, 3> moved{kParts[0], "void main() {} out vec4 c;", " void main() {}"};
    for (const auto& parts : {otherDriver, otherText, moved}) EXPECT_FALSE(cache.Load(parts)) << parts[1];

    // Much shorter than the 3000 bytes stored before, so any remains of the older entry would
    // show.
    const ProgramBinary newer = Binary(0x8742, 10);
    ASSERT_TRUE(cache.Store(kParts, newer));
    EXPECT_EQ(cache.Load(kParts), newer);
}

// Whatever happened to the file, it reads as missing, and storing again mends it.
TEST_F(ProgramCacheTest, ADamagedEntryReadsAsMissingUntilStoredAgain) {
    const ProgramBinary binary = Binary(1, 500);
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    // Each case edits a good file's bytes in memory. The last one leaves the size's lower four
    // bytes alone, so a reader that cut the size to 32 bits would wrongly accept the file.
    const Case cases[] = {
        {"empty", [](std::vector<char>& f) { f.clear(); }},
        {"cut inside the header", [](std::vector<char>& f) { f.resize(12); }},
        {"cut inside the binary", [](std::vector<char>& f) { f.pop_back(); }},
        {"one byte of the binary changed", [](std::vector<char>& f) { f[f.size() / 2] ^= 0x10; }},
        {"bytes after the end", [](std::vector<char>& f) { f.push_back(0); }},
        {"another file's magic", [](std::vector<char>& f) { f[0] = 'X'; }},
        {"a size over 4 GB", [](std::vector<char>& f) { f[20] = 1; }},  // the size's fifth byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh entry for each case, so that damage does not add up from one to the next.
        ASSERT_TRUE(cache.Store(kParts, binary));
        std::vector<char> file = Read(cache.FileFor(kParts));
        c.damage(file);
        Write(cache.FileFor(kParts), file);
        EXPECT_FALSE(cache.Load(kParts));
        // The damaged file is still in place, so Store must overwrite it and not skip the work
        // because a file exists.
        ASSERT_TRUE(cache.Store(kParts, binary));
        EXPECT_EQ(cache.Load(kParts), binary);
    }
}

TEST_F(ProgramCacheTest, EntriesAreWrittenWholeUnderTheirOwnName) {
    ASSERT_TRUE(cache.Store(kParts, Binary(1, 64)));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "programs"))
        names.push_back(entry.path().filename().string());
    // Comparing the whole list makes any second file in the folder fail the test.
    EXPECT_EQ(names, std::vector<std::string>{cache.FileFor(kParts).filename().string()})
        << "no temporary left";
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeMadeStoresNothingAndSaysSo) {
    // A plain file where a parent folder is needed makes creation fail for every user, which a
    // permission would not do for root.
    std::ofstream(temp.path() / "file") << "in the way";
    const ProgramCache blocked(temp.path() / "file" / "programs");
    EXPECT_FALSE(blocked.Store(kParts, Binary(1, 64)));
    EXPECT_FALSE(blocked.Load(kParts));
    // Uses the working cache, so the refusal comes from the empty binary and not from the folder.
    EXPECT_FALSE(cache.Store(kParts, ProgramBinary{1, {}})) << "an empty binary is not kept";
}

TEST(ProgramCacheFolder, IsInTheUsersCacheFolder) {
    game::ScopedEnv env;
    env.Set("XDG_CACHE_HOME", "/srv/cache");
    EXPECT_EQ(ProgramCache::DefaultFolder(), std::filesystem::path("/srv/cache/hopline/programs"));
    // The XDG rules make a relative path invalid, so the folder falls back to .cache under HOME.
    env.Set("XDG_CACHE_HOME", "relative/ignored");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(ProgramCache::DefaultFolder(), std::filesystem::path("/home/player/.cache/hopline/programs"));
}

}  // namespace
}  // namespace engine
