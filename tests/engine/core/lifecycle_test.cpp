// Tests: engine/core/object.cpp, engine/core/game_object.cpp, engine/core/component.cpp, engine/core/scene.cpp, engine/core/templates.cpp, engine/core/log.cpp
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

// Checks the order in which the engine calls component hooks, and when objects wake, die, load and
// change parent. A recording component appends its tag and the hook's name to one shared list, so
// comparing that list with an expected one proves both which hooks ran and in what order. The
// fixture owns an engine and empties the list before each test. Tests run frames by hand, because
// starting, updating, freeing and finishing asynchronous loads happen inside a frame, and some
// clear the list midway to judge only what follows.
std::vector<std::string> calls;

// The tag tells instances apart, since they all write to the same list: tag "a" gives "a.Awake",
// "a.OnEnable" and so on.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The list is a global that outlives each fixture, so whatever an earlier test left in it has
    // to go first.
    void SetUp() override { calls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, SmallSceneOverTwoFrames) {
    SceneManager::Register("lifecycle", [](Scene&) {
        GameObject::Create("a").AddComponent<Recorder>("a");
        GameObject::Create("b").AddComponent<Recorder>("b");
        // This marker must come first in the expected list: hooks of objects made in a builder are
        // held back until the builder returns.
        calls.push_back("built");
    });
    SceneManager::LoadScene("lifecycle");
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    // Awake and OnEnable run as a pair for each object, while Start, Update and LateUpdate each go
    // through both objects before the next phase begins. Both Starts precede the first Update, and
    // the second frame adds only four entries because Start runs once.
    const std::vector<std::string> expected = {"built",      "a.Awake",      "a.OnEnable",   "b.Awake",
                                               "b.OnEnable", "a.Start",      "b.Start",      "a.Update",
                                               "b.Update",   "a.LateUpdate", "b.LateUpdate", "a.Update",
                                               "b.Update",   "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject& go = GameObject::Create("sleeper");
    // Switched off before the recorder is added, so adding it runs no hook; Awake and OnEnable
    // both wait for the first activation.
    go.SetActive(false);
    go.AddComponent<Recorder>("s");
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    go.SetActive(false);
    EXPECT_EQ(calls.back(), "s.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsTestFalseAfterwards) {
    GameObject& parent = GameObject::Create("parent");
    // Only the parent is destroyed below, so the recorder sits on a child to show that destruction
    // reaches down the hierarchy.
    GameObject& child = GameObject::Create("child", &parent.transform());
    Ref<Recorder> rec = child.AddComponent<Recorder>("c");
    Ref<GameObject> parentRef = parent;
    engine.RunFrame(0.02f);
    // Drops the start-up and update entries, leaving only what destruction causes.
    calls.clear();

    Destroy(parent);
    Destroy(parent);   // twice is harmless
    EXPECT_TRUE(rec);  // still allocated until the end of the frame
    EXPECT_FALSE(rec->isActiveAndEnabled());
    // OnDisable runs inside the first Destroy call and is not repeated by the second; OnDestroy
    // waits for the end of the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    engine.RunFrame(0.02f);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    // Going through a dead Ref throws instead of touching the freed object.
    EXPECT_THROW(rec->enabled(), std::logic_error);
}

// A freed slot is handed to the next object made; the old id and every Ref holding it must not
// reach the new tenant, which may even sit at the same address.
TEST_F(LifecycleTest, AStaleRefNeverReachesTheNextTenantOfItsSlot) {
    Recorder& old = GameObject::Create("old").AddComponent<Recorder>("old");
    // Copied now, because the reference to the old recorder is no longer usable once the frame has
    // freed it.
    const ObjectId oldId = old.id();
    const Ref<Recorder> stale = old;
    Destroy(old.gameObject());
    engine.RunFrame(0.02f);
    ASSERT_EQ(Object::Resolve(oldId), nullptr);

    Recorder* tenant = nullptr;
    // Each round makes a game object as well as a recorder, so the first new recorder need not
    // land in the freed slot. The loop stops as soon as one has the old index.
    for (int i = 0; i < 8 && !tenant; ++i) {
        Recorder& r = GameObject::Create("new").AddComponent<Recorder>("new");
        if (r.id().index == oldId.index) tenant = &r;
    }
    ASSERT_NE(tenant, nullptr) << "the freed slot was not reused";
    // The index is equal by now, so the ids can differ only in what they hold besides it; that
    // difference is what keeps the old id from resolving.
    EXPECT_NE(tenant->id(), oldId);
    EXPECT_EQ(Object::Resolve(oldId), nullptr);
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.get(), nullptr);
    // A Ref made from the tenant itself does resolve, so the stale one is empty because of its old
    // id, not because the slot is dead.
    EXPECT_EQ(Ref<Recorder>(tenant).get(), tenant);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndOthersStillRun) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    // Created before the good object and therefore updated before it: an exception that escaped
    // the frame would keep "g.Update" from being logged.
    GameObject::Create("bad").AddComponent<Thrower>();
    GameObject::Create("good").AddComponent<Recorder>("g");
    engine.RunFrame(0.02f);
    // The sink holds a reference to the local vector, so it is taken out before the assertions; a
    // failing ASSERT returns from the test at once.
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'bad'"), std::string::npos);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "g.Update"), calls.end());
}

TEST_F(LifecycleTest, TemplatesWakeAfterTheirBuilderWiredThem) {
    struct Wired : Component {
        GameObject* other = nullptr;
        bool sawOther = false;
        // Records whether the pointer was already set when Awake ran, since looking at it later
        // could not tell.
        void Awake() override { sawOther = other != nullptr; }
    };
    engine.service<Templates>().Register("pair",
                                         [](GameObject& root) {
                                             GameObject& second =
                                                 GameObject::Create("second", &root.transform());
                                             // The pointer is assigned only after AddComponent
                                             // returns, so Awake sees it only if waking waits for
                                             // the whole builder.
                                             root.AddComponent<Wired>().other = &second;
                                         },
                                         {.position = {0, 2, 0}});
    GameObject& parent = GameObject::Create("holder");
    parent.transform().setPosition({10, 0, 0});
    GameObject& a = Instantiate("pair", &parent.transform());
    EXPECT_TRUE(a.GetComponent<Wired>()->sawOther);
    EXPECT_EQ(a.transform().position(), Vec3(10, 2, 0));  // its own pose, relative to the parent
    // An explicit position replaces the registered pose and is not added to it: the result is (1,
    // 2, 3), not (1, 4, 3).
    GameObject& b = Instantiate("pair", Vec3(1, 2, 3), kIdentity);
    EXPECT_EQ(b.transform().position(), Vec3(1, 2, 3));
    EXPECT_THROW(Instantiate("missing"), std::invalid_argument);
}

TEST_F(LifecycleTest, AsyncAdditiveLoadAndUnloadKeepPersistentObjects) {
    SceneManager::Register("extra", [](Scene&) { GameObject::Create("extra-object"); });
    SceneManager::Register("base", [](Scene&) {
        GameObject::DontDestroyOnLoad(GameObject::Create("survivor"));
        GameObject::Create("local");
    });
    SceneManager::LoadScene("base");
    auto op = SceneManager::LoadSceneAsync("extra");
    // Holds the load before its scene is built: progress stays at 0.9 however many frames run, and
    // no object of the scene exists yet.
    op->allowSceneActivation = false;
    engine.RunFrames(3, 0.02f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("extra-object"), nullptr);
    op->allowSceneActivation = true;
    engine.RunFrame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("extra-object"), nullptr);
    // The finished load was additive, so the scene loaded first stays active.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "base");

    auto unload = SceneManager::UnloadSceneAsync("base");
    engine.RunFrame(0.02f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    // The survivor was made by the "base" builder too, but DontDestroyOnLoad took it out of that
    // scene, so unloading does not reach it.
    EXPECT_NE(GameObject::Find("survivor"), nullptr);
    EXPECT_NE(GameObject::Find("extra-object"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndFollowsActivation) {
    GameObject& a = GameObject::Create("a");
    a.transform().setPosition({1, 0, 0});
    a.transform().setRotation(Euler(0, 90, 0));
    GameObject& b = GameObject::Create("b");
    b.transform().setPosition({1, 0, 5});
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(1, 0, 5)), 0, 1e-5);
    // The world offset from a to b is (0, 0, 5). Turned by 90 degrees about y, a has its forward
    // along world x and its right along world -z, so 5 along world z is -5 along its local x.
    EXPECT_NEAR(glm::distance(b.transform().localPosition(), Vec3(-5, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(a.transform().forward(), Vec3(1, 0, 0)), 0, 1e-5);
    a.SetActive(false);
    EXPECT_FALSE(b.activeInHierarchy());
    b.transform().SetParent(nullptr);
    // Deactivating the parent never touched the child's own flag, so the child is active again
    // once detached.
    EXPECT_TRUE(b.activeInHierarchy());
}

TEST_F(LifecycleTest, FindsWalkCreationOrder) {
    struct Marker : Component {};
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Marker>();
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    hidden.setTag("Exit");
    GameObject::Create("third").AddComponent<Marker>();
    EXPECT_EQ(&FindObjectOfType<Marker>()->gameObject(), &first);
    // Without the argument a search passes over inactive objects: two of the three markers count,
    // and all three when it is true.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(GameObject::FindWithTag("Exit"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Exit"), &hidden);
}

}  // namespace
}  // namespace engine
