// Tests: game/util/singleton.h
#include "game/util/singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {
namespace {

// Checks two ways of keeping one object of a class: Singleton, which is looked up through
// Instance(), and StaticInstance, whose static reference is claimed in Awake. The fixture collects
// log lines, because a refused or duplicate object is reported there as well as in the returned
// pointer. Objects are made between BeginConstruction and EndConstruction, so that fields can be
// set before the components wake. Removal finishes in RunFrame, so tests look once before the
// frame and once after it.
struct Logged {
    engine::LogLevel level;
    std::string text;
};

class SingletonTest : public ::testing::Test {
  protected:
    SingletonTest() {
        // SetSink returns the sink it replaces, which is kept so the destructor can put it back.
        previous_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view m) {
            log.push_back({l, std::string(m)});
        });
    }
    // The sink in place captures this, so it must go before the log vector is destroyed.
    ~SingletonTest() override { engine::Log::SetSink(previous_); }

    // Makes a named object with one T. The flag has to be set before EndConstruction, as waking
    // depends on it.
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

// The count is static and outlives a test, so a test that compares it sets it to 0 first.
struct Counter : Singleton<Counter> {
    void OnAwake() override { ++awakened; }
    static inline int awakened = 0;
};

// Lookup is static for each T, so a type of its own keeps this test clear of instances from the
// others.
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
    // No frame runs before the next lookup, so a destroyed instance must count as gone at once; a
    // stale cached pointer would give the first again.
    engine::Destroy(first.gameObject());
    Lonely& second = Spawn<Lonely>("second");
    EXPECT_EQ(Lonely::Instance(), &second);
}

TEST_F(SingletonTest, DuplicatesLoseTheirComponentAtTheEndOfTheFrame) {
    Twin& first = Spawn<Twin>("first");
    Twin& second = Spawn<Twin>("second");
    engine::GameObject& secondObject = second.gameObject();
    // This lookup meets both components, keeps the first and logs one warning.
    EXPECT_EQ(Twin::Instance(), &first);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log[0].text,
              "[Singleton<Twin>] There should never be more than one Singleton of type Twin in the scene, "
              "but 2 were "
              "found. The first instance found will be used, and all others will be destroyed.");
    // The Ref turns false if the object is destroyed, which tells losing the component from losing
    // the whole object.
    const engine::Ref<engine::GameObject> kept(secondObject);
    engine.RunFrame(0.016f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetComponent<Twin>(), nullptr);
    EXPECT_EQ(Twin::Instance(), &first);
    // The lookup after the frame adds no second warning, as only one component is left.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SingletonTest, PersistentCopyRemovesItselfWithoutWaking) {
    Keeper::awakened = 0;
    Keeper& first = Spawn<Keeper>("first", true);
    // Setting the flag moves the object out of its own scene into the engine's persistent one.
    EXPECT_EQ(&first.gameObject().scene(), &engine.scenes().persistent());
    EXPECT_EQ(Keeper::Instance(), &first);

    // Written out instead of calling Spawn, because the object and its Ref are needed before
    // EndConstruction, where the copy wakes and gives up.
    engine.BeginConstruction();
    engine::GameObject& copyObject = engine::GameObject::Create("copy");
    copyObject.AddComponent<Keeper>()._persistent = true;
    const engine::Ref<engine::GameObject> copy(copyObject);
    engine.EndConstruction();
    EXPECT_FALSE(copyObject.activeInHierarchy());  // gone from every lookup at once
    // Still 1: the copy left without running OnAwake.
    EXPECT_EQ(Keeper::awakened, 1);
    engine.RunFrame(0.016f);
    // Here the whole object goes, unlike the non-persistent Twin, which loses only its component.
    EXPECT_FALSE(copy);
    EXPECT_EQ(Keeper::Instance(), &first);
}

TEST_F(SingletonTest, NothingIsHandedOutOnceQuitting) {
    Counter& only = Spawn<Counter>("counter");
    EXPECT_EQ(Counter::Instance(), &only);
    engine.Quit();
    EXPECT_TRUE(SingleObject::Quitting());
    // The instance still exists but is withheld, and each refused call logs its own warning.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Counter::Instance(), nullptr);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log[1].text,
              "[Singleton<Counter>] Instance will not be returned because the application is quitting.");
}

// The two object kinds side by side: a persistent Singleton, and a static `instance` whose
// second object destroys itself or stays inert.
struct Kept : Singleton<Kept> {};
struct GivesWay : StaticInstance<GivesWay> {
    void Awake() override { BecomeInstance(Second::DestroysItself); }
};
struct Inert : StaticInstance<Inert> {
    void Awake() override { BecomeInstance(Second::StaysInert); }
};

// Returns the base Component so that every instantiation has the same signature and fits in
// Kind::wake. The if constexpr compiles the _persistent line for Singleton types only; the flag is
// set because a persistent copy gives up its whole object.
template <typename T>
engine::Component& Wake(const std::string& name) {
    engine::Engine& engine = engine::Engine::current();
    engine.BeginConstruction();
    T& manager = engine::GameObject::Create(name).AddComponent<T>();
    if constexpr (std::is_base_of_v<Singleton<T>, T>) manager._persistent = true;
    engine.EndConstruction();
    return manager;
}

// One row for each kind, so the same test body can run over them all. The members are plain
// function pointers, which lambdas without captures convert to.
struct Kind {
    const char* name;
    engine::Component& (*wake)(const std::string&);
    engine::Component* (*read)();
    void (*forget)();  // what an earlier test may have left in the class-wide reference
    const char* secondLine;
    bool secondKeepsItsObject;
};

const Kind kKinds[] = {
    {"persistent Singleton", Wake<Kept>, []() -> engine::Component* { return Kept::Instance(); }, [] {},
     "[Singleton<Kept>] A second Kept woke while the first lives: it destroys its own object.", false},
    {"instance that gives way", Wake<GivesWay>,
     []() -> engine::Component* { return GivesWay::instance.get(); }, [] { GivesWay::instance = nullptr; },
     "[instance<GivesWay>] A second GivesWay woke while the first lives: it destroys its own object.", false},
    {"instance that stays inert", Wake<Inert>, []() -> engine::Component* { return Inert::instance.get(); },
     [] { Inert::instance = nullptr; },
     "[instance<Inert>] A second Inert woke while the first lives: it stays inert.", true},
};

TEST_F(SingletonTest, ASecondObjectOfEitherKindIsToldInOneLineAndTheFirstStays) {
    // The verbose flag is shared by the whole process, so it is saved and restored; the expected
    // lines are at Debug level and need it on.
    const bool verbose = engine::Log::verbose();
    engine::Log::SetVerbose(true);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        kind.forget();
        engine::Component& first = kind.wake("first");
        // Whatever the first object logged is dropped, so the single line counted below belongs to
        // the second.
        log.clear();
        // Taken before the frame runs, since the second object may be gone after it.
        const engine::Ref<engine::GameObject> second(kind.wake("second").gameObject());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].level, engine::LogLevel::Debug);
        EXPECT_EQ(log[0].text, kind.secondLine);
        engine.RunFrame(0.016f);
        // False for the two kinds that destroy the second object, true for the one that leaves it
        // inert.
        EXPECT_EQ(static_cast<bool>(second), kind.secondKeepsItsObject);
        EXPECT_EQ(kind.read(), &first);
    }
    engine::Log::SetVerbose(verbose);
}

TEST(SingleObjects, EitherKindAloneReadsEmptyOnceQuitting) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        engine::Engine engine;  // a fresh quit flag, raised by this kind's quit step only
        kind.forget();
        const engine::Component& only = kind.wake("only");
        // Reading the object before Quit proves that the null afterwards comes from quitting and
        // not from a failed wake.
        EXPECT_EQ(kind.read(), &only);
        engine.Quit();
        EXPECT_EQ(kind.read(), nullptr);
    }
}

}  // namespace
}  // namespace game
