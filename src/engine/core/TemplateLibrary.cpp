/*
 * Keeps a sorted map from names to template roots, which Add creates and replaces through the
 * engine's hooks and the lookups hand out as plain pointers.
 */
#include "engine/core/TemplateLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

GameObject& TemplateLibrary::Add(const std::string& name,
                                 const std::function<void(GameObject& root)>& build) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        Log::Warning("Template '" + name + "' defined twice; the later definition replaces the earlier");
        hooks_.destroyTemplate(it->second);
        byName_.erase(it);
    }
    GameObject* root = hooks_.newTemplateObject(name);
    // Registered before the builder runs, so the builder can already look up its own template by
    // name.
    byName_[name] = root;
    if (build) build(*root);
    return *root;
}

const GameObject* TemplateLibrary::Get(const std::string& name) const {
    return GetMutable(name);
}

// Uses find, so asking for an unknown name adds no entry.
GameObject* TemplateLibrary::GetMutable(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, g] : byName_) out.push_back(n);
    return out;
}

}  // namespace engine
