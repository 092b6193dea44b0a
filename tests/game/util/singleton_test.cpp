// Tests: game/util/singleton.h
#include "game/util/singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {
namespace {

struct Logged {
    engine::LogLevel level;
    std::string text;
};

class SingletonTest : public ::testing::Test {
  protected:
    SingletonTest() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view m) {
            log.push_back({l, std::string(m)});
        });
    }
    ~SingletonTest() override { engine::Log::SetSink(previous_); }

    template <typename T>
    T& Spawn(const std::string& name, bool persistent = false) {
        engine.BeginConstruction();
        T& manager = engine::GameObject::Create(name).AddComponent<T>();
        manager._persistent = persistent;
        engine.EndConstruction();
        return manager;
    }

    engine::Engine engine;
    std::vector<Logged> log;

  private:
    engine::Log::Sink previous_;
};

struct Counter : Singleton<Counter> {
    void OnAwake() override { ++awakened; }
    static inline int awakened = 0;
};

struct Lonely : Singleton<Lonely> {};
struct Twin : Singleton<Twin> {};
struct Keeper : Singleton<Keeper> {
    void OnAwake() override { ++awakened; }
    static inline int awakened = 0;
};

TEST_F(SingletonTest, FindsTheOneInstanceOnFirstUse) {
    Counter::awakened = 0;
    Counter& only = Spawn<Counter>("counter");
    EXPECT_EQ(Counter::awakened, 1);  // non-persistent objects still run OnAwake
    EXPECT_EQ(Counter::Instance(), &only);
    EXPECT_TRUE(log.empty());
}

TEST_F(SingletonTest, MissingInstanceLogsAndGivesNull) {
    EXPECT_EQ(Lonely::Instance(), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log[0].text,
              "[Singleton<Lonely>] An instance is needed in the scene and no existing instances were found, "
              "returning "
              "null");

    // A destroyed instance is absent and the next lookup replaces it.
    Lonely& first = Spawn<Lonely>("first");
    EXPECT_EQ(Lonely::Instance(), &first);
    engine::Destroy(first.gameObject());
    Lonely& second = Spawn<Lonely>("second");
    EXPECT_EQ(Lonely::Instance(), &second);
}

TEST_F(SingletonTest, DuplicatesLoseTheirComponentAtTheEndOfTheFrame) {
    Twin& first = Spawn<Twin>("first");
    Twin& second = Spawn<Twin>("second");
    engine::GameObject& secondObject = second.gameObject();
    EXPECT_EQ(Twin::Instance(), &first);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log[0].text,
              "[Singleton<Twin>] There should never be more than one Singleton of type Twin in the scene, "
              "but 2 were "
              "found. The first instance found will be used, and all others will be destroyed.");
    const engine::Ref<engine::GameObject> kept(secondObject);
    engine.RunFrame(0.016f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetComponent<Twin>(), nullptr);
    EXPECT_EQ(Twin::Instance(), &first);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SingletonTest, PersistentCopyRemovesItselfWithoutWaking) {
    Keeper::awakened = 0;
    Keeper& first = Spawn<Keeper>("first", true);
    EXPECT_EQ(&first.gameObject().scene(), &engine.scenes().persistent());
    EXPECT_EQ(Keeper::Instance(), &first);

    engine.BeginConstruction();
    engine::GameObject& copyObject = engine::GameObject::Create("copy");
    copyObject.AddComponent<Keeper>()._persistent = true;
    const engine::Ref<engine::GameObject> copy(copyObject);
    engine.EndConstruction();
    EXPECT_FALSE(copyObject.activeInHierarchy());  // gone from every lookup at once
    EXPECT_EQ(Keeper::awakened, 1);
    engine.RunFrame(0.016f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Keeper::Instance(), &first);
}

TEST_F(SingletonTest, NothingIsHandedOutOnceQuitting) {
    Counter& only = Spawn<Counter>("counter");
    EXPECT_EQ(Counter::Instance(), &only);
    engine.Quit();
    EXPECT_TRUE(SingletonBase::Quitting());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Counter::Instance(), nullptr);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log[1].text,
              "[Singleton<Counter>] Instance will not be returned because the application is quitting.");
}

}  // namespace
}  // namespace game
