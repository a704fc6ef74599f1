/*
 * Forwards free-function calls to the methods of an engine. Calls given an object or component use
 * the engine that owns it, whichever engine is current; creation by name and the type searches
 * have no such object and ask Engine::Current(). Pointer overloads that destroy or preserve an
 * object ignore null.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

// Unity-style free functions on the current engine. Inside a component, unqualified calls such as
// `Destroy(gameObject())` or `Instantiate(*tmpl, &transform())` find these by argument lookup.
namespace engine {

// Without a parent argument, argument lookup has nothing from this namespace to go by, so outside
// code must qualify the name.
inline GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr) {
    return Engine::Current().CreateGameObject(name, parent);
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return original.engine().Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return original.engine().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* object, float delay = 0.0f) {
    // The null test lets callers pass Ref::get() directly, which returns null once the target is
    // destroyed.
    if (object) object->engine().Destroy(object, delay);
}
inline void Destroy(GameObject& object, float delay = 0.0f) {
    object.engine().Destroy(&object, delay);
}
inline void Destroy(Component* component, float delay = 0.0f) {
    // The engine is reached through the owning game object, so the component must already be
    // attached.
    if (component) component->gameObject().engine().Destroy(component, delay);
}
inline void Destroy(Component& component, float delay = 0.0f) {
    Destroy(&component, delay);
}
inline void DestroyImmediate(GameObject* object) {
    if (object) object->engine().DestroyImmediate(object);
}
inline void DestroyImmediate(GameObject& object) {
    object.engine().DestroyImmediate(&object);
}
inline void DestroyImmediate(Component* component) {
    if (component) component->gameObject().engine().DestroyImmediate(component);
}
inline void DestroyImmediate(Component& component) {
    DestroyImmediate(&component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    if (object) object->engine().DontDestroyOnLoad(object);
}
inline void DontDestroyOnLoad(GameObject& object) {
    object.engine().DontDestroyOnLoad(&object);
}

// T cannot be deduced from the arguments, so callers always spell it out.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
