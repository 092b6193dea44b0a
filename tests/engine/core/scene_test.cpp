// Tests: engine/core/scene.cpp
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Checks which scene objects belong to, which scene is active, and what is destroyed as scenes
// load and unload. SetUp registers scenes "a", "b" and "c", whose builders each make one watched
// object named after the scene, such as "a1". A watched object adds its name to a shared list when
// it is destroyed, and tests compare that list with the names of the loaded scenes and of the
// objects in them. Work that is deferred, such as unloading, shows only after a frame has been
// run.
std::vector<std::string> destroyed;

struct Watched : Component {
    void OnDestroy() override { destroyed.push_back(gameObject().name()); }
};

// The reference stays usable until the end of the frame in which the object is destroyed.
GameObject& Watch(std::string name) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<Watched>();
    return object;
}

std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> names;
    // A slot whose object is gone is written as "(freed)", so a hole left in the list makes the
    // comparison fail visibly.
    for (const auto& object : scene.objects()) names.push_back(object ? object->name() : "(freed)");
    return names;
}

std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i).name());
    return names;
}

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        destroyed.clear();
        // The builders capture a pointer to a string literal, which stays valid long after the
        // loop.
        for (const char* name : {"a", "b", "c"})
            SceneManager::Register(name, [name](Scene&) { Watch(std::string(name) + "1"); });
    }
    Engine engine;
};

TEST_F(SceneTest, ASingleLoadReplacesEverySceneButThePersistentOneAndBecomesActive) {
    SceneManager::LoadScene("a");
    GameObject::DontDestroyOnLoad(Watch("survivor"));
    SceneManager::LoadScene("b", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "a");
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GameObject::Find("b1")->scene().name(), "b");

    SceneManager::LoadScene("c");
    // No frame was run: a direct single load has already destroyed the old scenes' objects, in the
    // order the scenes were loaded.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "c");
    EXPECT_EQ(SceneManager::GetSceneByName("a"), nullptr);
    // The persistent scene cannot be looked up by name and is missing from the list of loaded
    // ones, though its object is still found.
    EXPECT_EQ(SceneManager::GetSceneByName("DontDestroyOnLoad"), nullptr);
    EXPECT_NE(GameObject::Find("survivor"), nullptr);
}

TEST_F(SceneTest, WhatABuilderMakesGoesIntoItsSceneAndLaterObjectsIntoTheActiveOne) {
    SceneManager::Register("outer", [](Scene&) {
        GameObject::Create("before");
        // The nested load switches the scene that new objects go into and must switch it back, or
        // "after" would end up in "c".
        SceneManager::LoadScene("c", LoadSceneMode::Additive);
        GameObject::Create("after");
    });
    SceneManager::Register("broken", [](Scene&) {
        GameObject::Create("half");
        // Thrown with one object already made. The target scene must be reset on this path too,
        // which the object "made later" proves by landing in "a".
        throw std::runtime_error("bad data");
    });
    SceneManager::LoadScene("a");
    SceneManager::LoadScene("outer", LoadSceneMode::Additive);
    EXPECT_EQ(Names(*SceneManager::GetSceneByName("outer")), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(Names(*SceneManager::GetSceneByName("c")), (std::vector<std::string>{"c1"}));

    EXPECT_THROW(SceneManager::LoadScene("broken", LoadSceneMode::Additive), std::runtime_error);
    EXPECT_EQ(GameObject::Create("made later").scene().name(), "a");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "a");
}

TEST_F(SceneTest, UnloadingTheActiveSceneHandsItToTheLastLoadedAndNeverLeavesNone) {
    SceneManager::LoadScene("a");
    SceneManager::LoadScene("b", LoadSceneMode::Additive);
    SceneManager::LoadScene("c", LoadSceneMode::Additive);
    // Makes the middle scene active, so that the first unload has to choose between an older and a
    // newer one.
    SceneManager::SetActiveScene(*SceneManager::GetSceneByName("b"));
    // Loaded in the order a, b, c. Unloading b leaves a and c, so c takes over; unloading c leaves
    // a; unloading a leaves nothing, and an empty scene "Untitled" steps in.
    const std::vector<std::pair<std::string, std::string>> unloadThenActive = {
        {"b", "c"}, {"c", "a"}, {"a", "Untitled"}};
    for (const auto& [unload, active] : unloadThenActive) {
        SceneManager::UnloadSceneAsync(unload);
        engine.RunFrame(0.02f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), active) << "after unloading " << unload;
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b1", "c1", "a1"}));
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Untitled"}));
    EXPECT_EQ(GameObject::Create("new").scene().name(), "Untitled");
}

TEST_F(SceneTest, AnAsyncLoadIsReadInItsFrameAndBuiltAtTheEndOfTheNext) {
    SceneManager::LoadScene("a");
    auto op = SceneManager::LoadSceneAsync("b", LoadSceneMode::Single);
    EXPECT_EQ(op->progress(), 0);
    engine.RunFrame(0.02f);
    // At 0.9 the scene has been read but not built, which is why its object cannot be found yet.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(GameObject::Find("b1"), nullptr);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "b");
}

// Freeing leaves holes that the end of the frame closes; the objects left must still know where
// they are, or the next one destroyed is not found in its scene.
TEST_F(SceneTest, FreedObjectsAreGoneAtTheFrameEndAndTheRestKeepTheirOrder) {
    SceneManager::LoadScene("a");
    std::vector<GameObject*> made;
    for (const char* name : {"p", "q", "r", "s"}) made.push_back(&Watch(name));
    GameObject::Create("child", &made[1]->transform());
    // The scene holds a1, p, q, r, s, child; removing p and r takes one entry from either side of
    // q.
    Destroy(*made[0]);
    Destroy(*made[2]);
    engine.RunFrame(0.02f);
    Scene& scene = SceneManager::GetActiveScene();
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a1", "q", "s", "child"}));

    // This object has moved from index 4 to index 2, so a position remembered from before the
    // first frame would miss it.
    Destroy(*made[3]);
    engine.RunFrame(0.02f);
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a1", "q", "child"}));
    std::vector<std::string> roots;
    for (GameObject* root : scene.GetRootGameObjects()) roots.push_back(root->name());
    // The child is in the scene's object list but has q as its parent, so it is not a root.
    EXPECT_EQ(roots, (std::vector<std::string>{"a1", "q"}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"p", "r", "s"}));
}

TEST_F(SceneTest, UnknownScenesAndIndicesAreRefusedAndChangeNothing) {
    SceneManager::LoadScene("a");
    EXPECT_THROW(SceneManager::LoadScene("missing"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadSceneAsync("missing"), std::invalid_argument);
    // Scene "b" is registered but not loaded, and only a loaded scene can be unloaded.
    EXPECT_THROW(SceneManager::UnloadSceneAsync("b"), std::invalid_argument);
    EXPECT_THROW(SceneManager::UnloadSceneAsync("DontDestroyOnLoad"), std::invalid_argument);
    EXPECT_THROW(SceneManager::GetSceneAt(1), std::out_of_range);
    EXPECT_THROW(SceneManager::GetSceneAt(-1), std::out_of_range);
    // Runs a frame so that anything a refused call had queued by mistake would take effect and
    // show.
    engine.RunFrame(0.02f);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(destroyed.empty());
}

}  // namespace
}  // namespace engine
