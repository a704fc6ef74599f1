#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Engine;

// Named scenes built by code. Loading destroys every root not marked DontDestroyOnLoad, then runs
// the builder; Awake/OnEnable of what it builds run when the builder returns (so builders can set
// fields first), Start in the next frame's Start phase.
class SceneManager {
  public:
    // What loading asks of the engine that owns this manager: take down the scene (every root not
    // kept across loads), and open and close the build scope around a builder.
    struct Hooks {
        std::function<void()> unloadScene;
        std::function<void()> beginBuild;
        std::function<void()> endBuild;
    };
    SceneManager(Engine& engine, Hooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

    void RegisterScene(const std::string& name, std::function<void(Engine&)> build);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Every registered name, in alphabetical order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& [name, build] : scenes_) names.push_back(name);
        return names;
    }
    // At the end of the current frame (step 12). The last request of a frame wins.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // At once, for start-up before the first frame; not from inside a frame.
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return active_; }

    // Engine step 12.
    void ProcessPending();

  private:
    bool Request(const std::string& name, std::shared_ptr<AsyncOperation> op);

    Engine& engine_;  // handed to the builders
    Hooks hooks_;
    std::map<std::string, std::function<void(Engine&)>> scenes_;
    std::string active_;
    std::string pending_;
    bool hasPending_ = false;
    std::shared_ptr<AsyncOperation> pendingOp_;
};

}  // namespace engine
