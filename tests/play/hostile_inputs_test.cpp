// Tests: engine/core/json_parse.cpp, engine/core/resources.cpp, game/core/asset_reader.cpp, game/core/game_parameters.cpp, game/core/prefabs_manager.cpp, game/core/player_director.cpp, content/level_content.cpp, game/level/color_palette.cpp, game/sound/sound_recipes.cpp, game/ui/emojis.cpp, engine/platform/touch_script.cpp, app/options.cpp
// Every loader of outside data, fed what a broken disk, a bad edit or a hostile user could give it:
// truncated and random text, wrong types in every field, numbers and strings too large, nesting
// deep enough to overflow the stack, NaN tokens, a byte-order mark, repeated keys. Each case must
// end in a clear refusal (an error naming the file and the field or reason, on one short line) or
// in the loader's documented safe default; a crash or a hang fails the whole run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/bot.h"
#include "content/game_content.h"
#include "content/headless_session.h"
#include "content/look/effect_recipes.h"
#include "engine/core/asset_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/touch_input.h"
#include "game/core/game_director.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"
#include "game/core/prefabs_manager.h"
#include "game/level/color_palette.h"
#include "game/runner/player_manager.h"
#include "game/sound/sound_recipes.h"
#include "game/ui/emojis.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

constexpr size_t kMaxMessage = 400;  // what engine::ClipMessage allows
constexpr size_t kHuge = 10 << 20;   // 10 MB

enum class Outcome { Refused, Loads, Either };

struct Hostile {
    std::string label;
    std::string text;
    Outcome outcome;
    std::string mention;  // a refusal's message names this (a field, or the reason)
};

std::string Nested(char open, const std::string& inner, char close, size_t depth) {
    return std::string(depth, open) + inner + std::string(depth, close);
}

std::string DeepObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

// Every member of the document, and the first two elements of every array (the rest are alike).
void CollectPaths(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            out.push_back(at / key);
            CollectPaths(member, at / key, out);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < std::min<size_t>(value.size(), 2); ++i) {
            out.push_back(at / i);
            CollectPaths(value[i], at / i, out);
        }
    }
}

// The name a message gives a value at `path`: its own key, or that of the member holding it.
std::string FieldOf(const json::json_pointer& path) {
    for (json::json_pointer p = path; !p.empty(); p = p.parent_pointer()) {
        const std::string& token = p.back();
        if (token.find_first_not_of("0123456789") != std::string::npos) return token;
    }
    return {};
}

enum class Kind { Null, Bool, Number, String, Array, Object };
Kind KindOf(const json& v) {
    if (v.is_boolean()) return Kind::Bool;
    if (v.is_number()) return Kind::Number;
    if (v.is_string()) return Kind::String;
    if (v.is_array()) return Kind::Array;
    if (v.is_object()) return Kind::Object;
    return Kind::Null;
}

// The document with the value at `path` written as raw text (tokens JSON has no value for).
std::string WithRaw(json document, const json::json_pointer& path, const std::string& raw) {
    constexpr std::string_view kMark = "\"@@raw@@\"";
    document[path] = "@@raw@@";
    std::string text = document.dump(1);
    text.replace(text.find(kMark), kMark.size(), raw);
    return text;
}

// The hostile variants of a valid JSON object text.
std::vector<Hostile> HostileJson(const std::string& original) {
    const json doc = json::parse(original);
    std::vector<Hostile> cases = {
        {"empty", "", Outcome::Refused, ""},
        {"blank", " \n\t\r\n ", Outcome::Refused, ""},
        {"byte-order mark", "\xEF\xBB\xBF" + original, Outcome::Loads, ""},
        {"deep arrays", Nested('[', "", ']', 100'000), Outcome::Refused, "deeper"},
        {"deep objects", DeepObjects(100'000), Outcome::Refused, "deeper"},
        {"unclosed deep arrays", std::string(100'000, '['), Outcome::Refused, "deeper"},
        {"a 10 MB string", "\"" + std::string(kHuge, 'x') + "\"", Outcome::Refused, ""},
        {"10 MB of spaces", std::string(kHuge, ' '), Outcome::Refused, ""},
        {"an unterminated 10 MB string", "{\"" + std::string(kHuge, 'x'), Outcome::Refused, ""},
        {"a 10 MB key", "{\"" + std::string(kHuge, 'k') + "\":1," + original.substr(original.find('{') + 1),
         Outcome::Either, ""},
        {"a repeated key", "{\"" + doc.begin().key() + "\":null," + original.substr(original.find('{') + 1),
         Outcome::Refused, "twice"},
        {"bytes after a NUL", original + std::string("\0{\"junk\":1}", 11), Outcome::Refused, "NUL"},
        {"a NUL at the end", original + std::string(1, '\0'), Outcome::Refused, "NUL"},
    };
    const std::string trimmed = original.substr(0, original.find_last_not_of(" \n\r\t") + 1);
    for (size_t cut : {size_t{1}, trimmed.size() / 4, trimmed.size() / 2, trimmed.size() - 1})
        cases.push_back(
            {"truncated to " + std::to_string(cut) + " bytes", trimmed.substr(0, cut), Outcome::Refused, ""});
    std::mt19937 random(1234);
    for (size_t length : {1, 2, 7, 64, 1000, 4096}) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
        cases.push_back({"random bytes, " + std::to_string(length), bytes, Outcome::Refused, ""});
    }

    std::vector<json::json_pointer> paths;
    CollectPaths(doc, json::json_pointer(), paths);
    bool firstNumber = true, firstString = true;
    for (const json::json_pointer& path : paths) {
        const json& value = doc[path];
        const std::string where = path.to_string(), field = FieldOf(path);
        for (const json& wrong :
             {json(nullptr), json(false), json(3), json("text"), json::array(), json::object()}) {
            if (KindOf(wrong) == KindOf(value)) continue;
            json edited = doc;
            edited[path] = wrong;
            cases.push_back({where + " = " + wrong.dump(), edited.dump(1), Outcome::Refused, field});
        }
        cases.push_back({where + " nested 100,000 deep", WithRaw(doc, path, Nested('[', "1", ']', 100'000)),
                         Outcome::Refused, "deeper"});
        if (value.is_number()) {
            // Neither a float nor an int field takes 1e308; 2^31 fits a float but not an int.
            for (const char* big : {"1e308", "-1e308"})
                cases.push_back({where + " = " + big, WithRaw(doc, path, big), Outcome::Refused, field});
            for (const char* edge : {"2147483648", "-2147483649", "18446744073709551616", "1e-320"})
                cases.push_back({where + " = " + edge, WithRaw(doc, path, edge), Outcome::Either, ""});
            if (firstNumber) {
                for (const char* token : {"NaN", "Infinity", "-Infinity", "nan"})
                    cases.push_back({where + " = " + token, WithRaw(doc, path, token), Outcome::Refused, ""});
                cases.push_back(
                    {where + " = 1e999", WithRaw(doc, path, "1e999"), Outcome::Refused, "overflow"});
            }
            firstNumber = false;
        }
        if (value.is_string() && firstString) {
            json edited = doc;
            edited[path] = std::string(kHuge, 'n');
            cases.push_back({where + " is 10 MB long", edited.dump(1), Outcome::Either, ""});
            firstString = false;
        }
    }
    return cases;
}

void ExpectRefusalMessage(const Hostile& c, const std::string& message, const std::string& file) {
    EXPECT_LE(message.size(), kMaxMessage) << message.substr(0, 2 * kMaxMessage);
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_NE(message.find(file), std::string::npos) << message;
    if (!c.mention.empty()) {
        EXPECT_NE(message.find(c.mention), std::string::npos) << message;
    }
}

// --- Assets ---------------------------------------------------------------------------------

struct AssetLoader {
    const char* name;
    const char* file;  // under the assets folder
    std::function<void()> load;
};
void PrintTo(const AssetLoader& loader, std::ostream* os) {
    *os << loader.name;
}

// The start-up path: tuning, catalogue, every piece and the slots, each checked.
void LoadGameContent() {
    game::GameParameters::Unload();
    game::PrefabsManager::Unload();
    content::RegisterGameContent();
}

void LoadPalettes() {
    game::ColorPalette::LoadAll();
}

void LoadEmojis() {
    game::Emojis::FromJson(engine::Resources::LoadJson("Emojis"), "Emojis.json");
}

void LoadSounds() {
    game::SoundRecipes::Load();
}

void LoadEffects() {
    content::look::EffectRecipes::FromJson(engine::Resources::LoadJson("effects"), "effects.json");
}

class HostileAsset : public ::testing::TestWithParam<AssetLoader> {
  protected:
    void SetUp() override {
        std::filesystem::copy(HOPLINE_SOURCE_ASSETS, assets_.path(),
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetAssetsDir(assets_.path());
    }
    void Write(const std::string& text) {
        // A new file rather than a truncated one: ext4 flushes a file truncated and rewritten
        // when it is closed, which made thousands of cases wait on the disk.
        std::filesystem::remove(assets_.path() / GetParam().file);
        std::ofstream(assets_.path() / GetParam().file, std::ios::binary) << text;
    }

    engine::Engine engine_;
    game::TempDir assets_;
};

TEST_P(HostileAsset, EveryVariantIsRefusedClearlyOrLoads) {
    const AssetLoader& loader = GetParam();
    std::ifstream in(assets_.path() / loader.file, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), {});
    ASSERT_NO_THROW(loader.load());

    for (const Hostile& c : HostileJson(original)) {
        SCOPED_TRACE(c.label);
        Write(c.text);
        std::string error;
        try {
            loader.load();
        } catch (const engine::AssetError& e) {
            error = e.what();
        }
        // Anything but an AssetError escapes and fails the test with its own message.
        if (c.outcome == Outcome::Loads) {
            EXPECT_EQ(error, "");
        }
        if (c.outcome == Outcome::Refused) {
            EXPECT_NE(error, "") << "loaded";
        }
        if (!error.empty()) ExpectRefusalMessage(c, error, loader.file);
    }
    Write(original);
}

INSTANTIATE_TEST_SUITE_P(
    Loaders, HostileAsset,
    ::testing::Values(AssetLoader{"tuning", "GameParameters.json", LoadGameContent},
                      AssetLoader{"catalogue", "PrefabsManager.json", LoadGameContent},
                      AssetLoader{"start_piece", "levels/LevelStart_0.json", LoadGameContent},
                      AssetLoader{"middle_piece", "levels/LevelPiece_0.json", LoadGameContent},
                      AssetLoader{"end_piece", "levels/LevelEnd_0.json", LoadGameContent},
                      AssetLoader{"slots", "levels/slots.json", LoadGameContent},
                      AssetLoader{"palettes", "palettes.json", LoadPalettes},
                      AssetLoader{"emojis", "Emojis.json", LoadEmojis},
                      AssetLoader{"sounds", "sounds.json", LoadSounds},
                      AssetLoader{"effects", "effects.json", LoadEffects}),
    [](const auto& info) { return std::string(info.param.name); });

// A piece the catalogue names and the folder lacks is unknown; one that is there but cannot be
// used says why, and bytes that are not text come out escaped.
TEST(HostilePiece, ABrokenPieceSaysWhyAndOnlyAMissingOneIsUnknown) {
    namespace fs = std::filesystem;
    game::TempDir assets;
    fs::copy(HOPLINE_SOURCE_ASSETS, assets.path(), fs::copy_options::recursive);
    engine::Engine engine;
    engine::Resources::SetAssetsDir(assets.path());
    const fs::path piece = assets.path() / "levels/LevelPiece_0.json";
    const auto write = [&](const std::string& text) { std::ofstream(piece, std::ios::binary) << text; };
    struct Case {
        std::string label;
        std::function<void()> damage;
        std::string mention;
        bool unknown;
    };
    const Case cases[] = {
        {"missing", [&] { fs::remove(piece); }, "no such asset file", true},
        {"truncated", [&] { write("{\"length\": 2"); }, "LevelPiece_0.json:1:13: invalid JSON: syntax error",
         false},
        {"a folder", [&] { fs::create_directory(piece); }, "a folder, not an asset file", false},
        {"binary", [&] { write("\xFF\xFE{}"); }, "\\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(piece);
        c.damage();
        std::string error;
        try {
            LoadGameContent();
        } catch (const engine::AssetError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("LevelPiece_0.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        EXPECT_EQ(error.find("unknown piece template") != std::string::npos, c.unknown) << error;
        EXPECT_EQ(error.find('\xFF'), std::string::npos) << "a raw byte";
    }
    fs::remove_all(piece);
    fs::copy_file(fs::path(HOPLINE_SOURCE_ASSETS) / "levels/LevelPiece_0.json", piece);
    EXPECT_NO_THROW(LoadGameContent());
}

// --- Numbers at the ends of their ranges and beyond -----------------------------------------

// Every one of these once overflowed a conversion or ran without bound. Beyond its range each is
// refused naming the file, the field and the range; at the end of its range the game plays on it
// (the bot, the runner, the followers, the course) without a fault. Run under the sanitizer build
// (./test --sanitize: UBSan halts on the first error) this is where an overflow would show.
struct Extreme {
    const char* label;
    const char* file;  // under the assets folder
    std::function<void(json&)> edit;
    const char* field;  // named by the refusal; empty: it must load and play
};

json& FirstObject(json& piece, const char* type) {
    for (json& o : piece["objects"])
        if (o["type"] == type) return o;
    throw std::logic_error(std::string("no ") + type + " in the piece");
}

// The piece with `count` objects: its own, then coins spread along it.
void WithObjects(json& piece, size_t count) {
    const json coin = FirstObject(piece, "coin");
    json& objects = piece["objects"];
    const float length = piece["length"].get<float>();
    for (size_t i = 0; objects.size() < count; ++i) {
        objects.push_back(coin);
        objects.back()["position"][2] = length * static_cast<float>(i % 100) / 100;
        objects.back()["position"][0] = i < 100 ? -2 : 2;
    }
}

const Extreme kExtremes[] = {
    {"timeScale 1e9", "GameParameters.json", [](json& j) { j["timeScale"] = 1e9; }, "timeScale"},
    {"timeScale at its top", "GameParameters.json", [](json& j) { j["timeScale"] = 10; }, ""},
    {"jumpDuration 1e-30", "GameParameters.json", [](json& j) { j["jumpDuration"] = 1e-30; }, "jumpDuration"},
    {"jumpDuration at its bottom", "GameParameters.json", [](json& j) { j["jumpDuration"] = 0.05; }, ""},
    {"followersDistance 1e9", "GameParameters.json", [](json& j) { j["followersDistance"] = 1e9; },
     "followersDistance"},
    {"followersDistance at its top", "GameParameters.json", [](json& j) { j["followersDistance"] = 20; }, ""},
    {"highJumpDurationMultiplier 1e-30", "GameParameters.json",
     [](json& j) { j["highJumpDurationMultiplier"] = 1e-30; }, "highJumpDurationMultiplier"},
    {"highJumpDurationMultiplier at its bottom", "GameParameters.json",
     [](json& j) { j["highJumpDurationMultiplier"] = 0.1; }, ""},
    {"jumpHeightHolding 1e9", "GameParameters.json", [](json& j) { j["jumpHeightHolding"] = 1e9; },
     "jumpHeightHolding"},
    {"jumpHeightHolding at its top", "GameParameters.json", [](json& j) { j["jumpHeightHolding"] = 50; }, ""},
    {"numberOfPiecesForLevel 2^31-1", "GameParameters.json",
     [](json& j) { j["numberOfPiecesForLevel"] = 2147483647; }, "numberOfPiecesForLevel"},
    {"piece length 2^31", "levels/LevelPiece_0.json", [](json& j) { j["length"] = 2147483648.0; }, "length"},
    {"piece length at its top", "levels/LevelPiece_0.json", [](json& j) { j["length"] = 500; }, ""},
    {"coin value 2^31-1", "levels/LevelPiece_0.json",
     [](json& j) { FirstObject(j, "coin")["value"] = 2147483647; }, "value"},
    {"coin value at its top", "levels/LevelPiece_0.json",
     [](json& j) { FirstObject(j, "coin")["value"] = 1000; }, ""},
    {"gate value 2^31-1", "levels/LevelPiece_0.json",
     [](json& j) { FirstObject(j, "gate")["value"] = 2147483647; }, "value"},
    {"gate value at its top", "levels/LevelPiece_0.json",
     [](json& j) { FirstObject(j, "gate")["value"] = 100; }, ""},
    {"20,000 objects", "levels/LevelPiece_0.json", [](json& j) { WithObjects(j, 20'000); }, "objects"},
    {"201 objects", "levels/LevelPiece_0.json", [](json& j) { WithObjects(j, 201); }, "objects"},
    {"no objects", "levels/LevelPiece_0.json", [](json& j) { j["objects"] = json::array(); }, "objects"},
    {"objects at their top", "levels/LevelPiece_0.json", [](json& j) { WithObjects(j, 200); }, ""},
};

class HostileNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(HOPLINE_SOURCE_ASSETS, assets_.path(),
                              std::filesystem::copy_options::recursive);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level >= engine::LogLevel::Warning) problems_.emplace_back(m);
        });
    }
    void TearDown() override { engine::Log::SetSink({}); }
    // A run reads the edited assets, keeps its profile in data_ and deals from seed 7.
    void Prepare() {
        engine::Resources::SetAssetsDir(assets_.path());
        engine::Engine::current().service<engine::OpenStore>().Open(data_.path());
        engine::Engine::current().service<engine::Analytics>().Open(data_.path());
        engine::Random::Seed(7);
    }
    void Edit(const Extreme& e) {
        const std::filesystem::path path = assets_.path() / e.file;
        json j = json::parse(std::ifstream(path));
        e.edit(j);
        std::ofstream(path, std::ios::trunc) << j.dump(1);
    }
    // The game from its menu with the bot, for `frames` frames or `levels` levels.
    std::vector<content::LevelResult> Play(int levels, long frames) {
        engine::Engine engine;
        Prepare();
        content::HeadlessSession session(engine);
        content::Bot bot;
        return session.Play(
            levels, 1.0f / 60, [&] { bot.Step(); }, {}, frames);
    }

    game::TempDir assets_, data_;
    std::vector<std::string> problems_;
};

TEST_F(HostileNumbers, EachExtremeIsRefusedWithItsRangeOrPlaysSafely) {
    const std::filesystem::path shipped = HOPLINE_SOURCE_ASSETS;
    for (const Extreme& e : kExtremes) {
        SCOPED_TRACE(e.label);
        Edit(e);
        problems_.clear();
        if (*e.field) {
            try {
                Play(1, 1);
                ADD_FAILURE() << "loaded";
            } catch (const engine::AssetError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(e.file), std::string::npos) << message;
                EXPECT_NE(message.find(std::string("`") + e.field + "`"), std::string::npos) << message;
                EXPECT_NE(message.find("must be from"), std::string::npos) << message;
            }
        } else {
            Play(1, 60 * 20);
            EXPECT_TRUE(problems_.empty()) << problems_.front();
        }
        std::filesystem::copy_file(shipped / e.file, assets_.path() / e.file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The bot sizes its searches by the tuning: given hops a billion units high (as a debugger or a
// test may set, past any loader), it still decides each loop in a bounded number of steps, and
// the level goes on instead of hanging in the first loop's decision.
TEST_F(HostileNumbers, TheBotsSearchesStayShortWhateverTheTuning) {
    engine::Engine engine;
    Prepare();
    content::HeadlessSession session(engine);
    game::GameParameters::Instance().jumpHeightHolding = 1e9f;
    content::Bot bot;
    session.Play(
        1, 1.0f / 60, [&] { bot.Step(); }, {}, 60 * 20);
    ASSERT_TRUE(game::GameDirector::instance);
    EXPECT_GT(game::GameDirector::instance->playerManagerMe().walkedDistance,
              2 * game::GameParameters::Instance().JumpLength());
}

// The profile's counters at their limits: a win pays and moves on without wrapping, and the
// level shown next is still a level.
TEST_F(HostileNumbers, AProfileAtItsLimitsStaysThereThroughAWin) {
    engine::KeyValueStore(data_.path())
        .SetString(game::PlayerDirector::kKey, R"({"nickname":"Max","coins":2147483640,"level":2147483647})");
    const auto played = Play(3, 60 * 300);
    ASSERT_FALSE(played.empty());
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const auto& r) { return r.won; }));
    for (const content::LevelResult& r : played) EXPECT_EQ(r.level, 2147483647) << r.Line();
    EXPECT_EQ(engine::KeyValueStore(data_.path()).GetString(game::PlayerDirector::kKey),
              R"({"nickname":"Max","coins":2147483647,"level":2147483647})");
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

// A window side of 2^31 - 1 once reached the device manager's arithmetic; a frame time of 1e-30
// made a level that never ends.
TEST(HostileCommandLine, NumbersOutOfTheirRangeAreRefused) {
    game::TempDir data;
    struct Case {
        std::string option;
        std::vector<std::string> values;
        std::string range;
    };
    const Case cases[] = {
        {"--width", {"2147483647", "15", "0"}, "must be from 16 to 8192 pixels"},
        {"--height", {"2147483647", "15", "0"}, "must be from 16 to 8192 pixels"},
        {"--dt",
         {"1e-30", "0.00009", "0", "-0.1", "1.01", "1e30", "nan"},
         "must be from 0.0001 to 1 seconds"},
    };
    for (const Case& c : cases) {
        for (const std::string& value : c.values) {
            SCOPED_TRACE(c.option + " " + value);
            const game::testing::GameExit e = game::testing::RunGame(
                {"--headless", "--frames", "1", c.option, value, "--data-dir", data.path().string()});
            EXPECT_EQ(e.code, 2);
            EXPECT_EQ(e.err, "play: " + c.option + ": " + c.range + ", got '" + value + "'\n");
            EXPECT_TRUE(e.out.empty()) << e.out;
        }
    }
    // The ends of the frame time's range play.
    for (const std::string value : {"0.0001", "1"}) {
        SCOPED_TRACE("--dt " + value);
        const game::testing::GameExit e = game::testing::RunGame(
            {"--headless", "--frames", "3", "--dt", value, "--data-dir", data.path().string()});
        EXPECT_EQ(e.code, 0) << e.err;
    }
}

// --- The stored profile ---------------------------------------------------------------------

// A record that is not an object of the right types is logged and ignored as a whole: the holder
// keeps the values it had and the stored text stays until the next save.
TEST(HostileProfile, IsIgnoredWithOneErrorOrLoads) {
    game::TempDir data;
    engine::Engine engine;
    engine::KeyValueStore& store = engine::Engine::current().service<engine::OpenStore>().Open(data.path());
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level >= engine::LogLevel::Warning) errors.emplace_back(m);
    });
    const std::string valid = R"({"nickname":"Ana","coins":120,"level":7})";
    for (const Hostile& c : HostileJson(valid)) {
        SCOPED_TRACE(c.label);
        errors.clear();
        store.SetString(game::PlayerDirector::kKey, c.text);
        // Each case a new holder, the only one: it loads the record as it wakes.
        game::PlayerDirector& p = engine::GameObject::Create("profile").AddComponent<game::PlayerDirector>();
        const engine::Ref<engine::GameObject> holder(p.gameObject());
        const bool kept = p.nickname == "You" && p.coins == 0 && p.level == 1;
        if (c.outcome == Outcome::Refused) {
            EXPECT_TRUE(kept) << p.nickname.substr(0, 40) << " " << p.coins << " " << p.level;
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_LE(errors[0].size(), 2 * kMaxMessage);
            if (!c.mention.empty()) {
                EXPECT_NE(errors[0].find(c.mention), std::string::npos) << errors[0];
            }
        }
        if (c.outcome == Outcome::Loads) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(p.coins, 120);
        }
        EXPECT_EQ(store.GetString(game::PlayerDirector::kKey), c.text);
        engine::DestroyImmediate(*holder);
    }
    // Another type under the key reads as no text at all.
    store.SetFloat(game::PlayerDirector::kKey, 3.5f);
    errors.clear();
    const auto& p = engine::GameObject::Create("profile").AddComponent<game::PlayerDirector>();
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(errors.size(), 1u);
    engine::Log::SetSink({});
}

// --- The scripted touch file ----------------------------------------------------------------

TEST(HostileTouchScript, IsRefusedWithTheLineOrLoads) {
    std::mt19937 random(99);
    std::string noise(4096, '\0');
    for (char& b : noise) b = static_cast<char>(random() & 0xFF);
    struct Case {
        std::string label, text;
        Outcome outcome;
        std::string mention;
        size_t lines = 0;  // when it loads
    };
    const Case cases[] = {
        {"empty", "", Outcome::Loads, "", 0},
        {"comments and blanks", "# none\n\n   \n", Outcome::Loads, "", 0},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1 0 began 10 20\n2 0 ended 10 20\n",
         Outcome::Loads, "", 2},
        {"CRLF line ends", "1 0 began 10 20\r\n2 0 ended 10 20\r\n", Outcome::Loads, "", 2},
        {"a 10 MB comment", "# " + std::string(kHuge, 'c') + "\n1 0 began 1 1\n", Outcome::Refused,
         "longer than"},
        {"random bytes", noise, Outcome::Refused, ""},
        {"truncated line", "1 0 began 10", Outcome::Refused, "fields"},
        {"extra field", "1 0 began 1 1 1", Outcome::Refused, "fields"},
        {"frame 0", "0 0 began 1 1", Outcome::Refused, "frame"},
        {"frame 2^63", "9223372036854775808 0 began 1 1", Outcome::Refused, "frame"},
        {"frame as text", "one 0 began 1 1", Outcome::Refused, "frame"},
        {"finger 2^31", "1 2147483648 began 1 1", Outcome::Refused, "finger"},
        {"negative finger", "1 -1 began 1 1", Outcome::Refused, "finger"},
        {"phase 5", "1 0 5 1 1", Outcome::Refused, "phase"},
        {"x 1e999", "1 0 began 1e999 1", Outcome::Refused, "position"},
        {"x 1e308", "1 0 began 1e308 1", Outcome::Refused, "position"},
        {"y NaN", "1 0 began 1 nan", Outcome::Refused, "position"},
        {"y infinity", "1 0 began 1 inf", Outcome::Refused, "position"},
        {"a 10 MB token", "1 0 began " + std::string(kHuge, '7') + " 1", Outcome::Refused, "longer than"},
        {"a 10 MB line of fields", std::string(kHuge / 2, '1') + std::string(kHuge / 2, ' '),
         Outcome::Refused, "longer than"},
        {"moved before began", "1 0 moved 1 1", Outcome::Refused, "not down"},
        {"began twice", "1 0 began 1 1\n2 0 began 1 1", Outcome::Refused, "down"},
        {"frames going back", "2 0 began 1 1\n1 0 ended 1 1", Outcome::Refused, "after frame"},
        {"two lines in a frame", "1 0 began 1 1\n1 0 moved 2 2", Outcome::Loads, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::istringstream in(c.text);
        try {
            const engine::TouchScript script = engine::TouchScript::Parse(in, "touches.txt");
            EXPECT_NE(c.outcome, Outcome::Refused) << "loaded";
            EXPECT_EQ(script.lines().size(), c.lines);
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(c.outcome, Outcome::Loads) << message;
            ExpectRefusalMessage({c.label, c.text, c.outcome, c.mention}, message, "touches.txt:");
        }
    }
    game::TempDir dir;
    EXPECT_THROW(engine::TouchScript::Load(dir.path()), engine::AssetError);  // a folder
    EXPECT_THROW(engine::TouchScript::Load(dir.path() / "none.txt"), engine::AssetError);
}

}  // namespace
