// Tests: game/ui/language_choice.cpp
#include "game/ui/language_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/ui/texts.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// Feeds LanguageChoice system language names, a run's code and stored picks, and reads the outcome
// from Texts::Current. Match is checked on its own; the other tests call Start repeatedly against
// one store to show which source wins. The store is opened in a temporary directory, so a test
// begins without a pick, and log lines are kept to show that a bad stored value is reported.
class LanguageChoiceTest : public ::testing::Test {
  protected:
    LanguageChoiceTest() {
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    }
    // The sink writes to logged through this, so it is removed before the members go.
    ~LanguageChoiceTest() override { engine::Log::SetSink({}); }

    // Declared before the engine so that it is destroyed after it: the directory outlives the
    // store opened inside it.
    TempDir dir;
    engine::Engine engine;
    std::vector<std::string> logged;
};

TEST_F(LanguageChoiceTest, SystemNamesMatchTheShippedCodeOfTheirLanguage) {
    // Encoding and modifier suffixes are ignored, as are letter case and the choice of dash or
    // underscore. A region without its own texts falls back to its language, so pt-PT gives pt-BR;
    // names of no shipped language give an empty result.
    const struct {
        const char* system;
        std::optional<std::string> code;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de-AT", "de"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt-PT", "pt-BR"},
        {"PT-br", "pt-BR"},
        {"ru_RU@euro", "ru"},
        {"fr_CA.utf8", "fr"},
        {"en-US", "en"},
        {"es-419", "es"},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"ja_JP.UTF-8", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageChoice::Match(c.system), c.code) << c.system;
}

TEST_F(LanguageChoiceTest, TheRunsCodeBeatsTheStoredPickWhichBeatsTheSystem) {
    // The order is the preference: the first two entries match nothing, so French wins although
    // German is also available.
    const std::vector<std::string> system = {"C.UTF-8", "ja_JP", "fr_FR.UTF-8", "de_DE"};
    LanguageChoice::Start(std::nullopt, system);
    EXPECT_EQ(Texts::Current(), "fr") << "the first system language the game has";

    LanguageChoice::Choose("ru");
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetString("language"), "ru");
    LanguageChoice::Start(std::nullopt, system);
    EXPECT_EQ(Texts::Current(), "ru");

    LanguageChoice::Start("pt-BR", system);
    EXPECT_EQ(Texts::Current(), "pt-BR");
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetString("language"), "ru")
        << "a run's code is not stored";

    // The stored pick still answers here; once its key is deleted, the same call has no source
    // left and falls back to English.
    LanguageChoice::Start(std::nullopt, {"ja_JP"});
    EXPECT_EQ(Texts::Current(), "ru");
    engine::Engine::current().service<engine::OpenStore>().store().DeleteKey("language");
    LanguageChoice::Start(std::nullopt, {"ja_JP"});
    EXPECT_EQ(Texts::Current(), "en") << "nothing matches: English";
}

TEST_F(LanguageChoiceTest, AnUnknownCodeFailsFromTheCommandLineAndIsLoggedFromTheStore) {
    // Caught by hand rather than with a throw macro, because the message is part of the check: it
    // names the option, the bad code and the known ones.
    try {
        LanguageChoice::Start("xx", {});
        ADD_FAILURE() << "accepted xx";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "--language: unknown language 'xx' (known: en, es, pt-BR, fr, de, ru)");
    }
    // Written straight to the store, past Choose, as a value the game does not know. Start must
    // not throw for it but log it and go on to the system's languages.
    engine::Engine::current().service<engine::OpenStore>().store().SetString("language", "klingon");
    LanguageChoice::Start(std::nullopt, {"de_DE.UTF-8"});
    EXPECT_EQ(Texts::Current(), "de");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("\"klingon\""), std::string::npos) << logged.front();
}

}  // namespace
}  // namespace game
