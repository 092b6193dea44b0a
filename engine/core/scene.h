#pragma once
// Scenes are built by functions registered under a name with the current Engine. Loading adds a
// scene (additively or replacing the others); asynchronous loads finish at the end of a frame, and
// one whose activation is held back stops its progress at 0.9 until activation is allowed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every object of the scene at any depth, in creation order; entries freed during this
    // frame are null until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  private:
    friend class SceneManager;
    friend class GameObject;
    explicit Scene(std::string name) : name_(std::move(name)) {}
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Compact();

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool holes_ = false;
};

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    static void Register(std::string name, Builder build);
    static bool IsRegistered(std::string_view name);

    // Builds the scene now. Single mode unloads every other scene first.
    static Scene& LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetSceneByName(std::string_view name);
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static int sceneCount();
    static Scene& GetSceneAt(int index);

    // Instance side, used by the Engine and GameObject.
    Scene& active() { return *active_; }
    Scene& creationTarget();  // the scene being built, else the active one
    Scene& persistent() { return *persistent_; }
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }
    void EndOfFrame();
    void CompactScenes();
    void DestroyAll();

  private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload;
    };
    Scene& Build(std::string_view name, LoadSceneMode mode);
    void Unload(Scene& scene);

    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // in load order; the persistent one is first
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace engine
