#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Prototype object trees by name ("prefabs"). A template is built once by code, keeps its authored
// flags and fields, and never receives lifecycle calls; Instantiate copies it into the scene.
class TemplateLibrary {
  public:
    // What the library asks of the engine that owns it: a new template object (a root) by name,
    // and taking one down at once when a later definition replaces it.
    struct Hooks {
        std::function<GameObject*(const std::string& name)> newTemplateObject;
        std::function<void(GameObject* root)> destroyTemplate;
    };
    explicit TemplateLibrary(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Creates the root object (named `name`) and lets `build` fill it: children created under a
    // template object are template objects too. Replaces an earlier template of the same name.
    GameObject& Add(const std::string& name, const std::function<void(GameObject& root)>& build);
    // nullptr when there is none.
    const GameObject* Get(const std::string& name) const;
    GameObject* GetMutable(const std::string& name) const;
    bool Has(const std::string& name) const { return byName_.count(name) != 0; }
    std::vector<std::string> names() const;

  private:
    Hooks hooks_;
    std::map<std::string, GameObject*> byName_;
};

}  // namespace engine
