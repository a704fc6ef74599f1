#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

// The one instance of a component type T, found in the loaded scenes or created on first access
// and kept across scene loads for the rest of the run. T derives from SingletonSounds<T> and calls
// OnInstanceDestroyed() from its OnDestroy: after that, access answers null with a warning.
template <class T>
class SingletonSounds {
  public:
    static T* instance() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (quitting()) {
            engine::Log::Warning(
                std::string("[Singleton] Instance '") + TypeName() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!e) return nullptr;
        std::lock_guard<std::mutex> guard(_lock);
        // While the engine takes the scene down, a sound asked for is skipped, never a new object.
        if (e->tearingDown()) return _instance.get();
        if (!_instance) {
            _instance = e->FindObjectOfType<T>();
            const auto count = e->FindObjectsOfType<T>().size();
            if (count > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!_instance) {
                engine::GameObject* singleton = e->CreateGameObject("(singleton) " + std::string(TypeName()));
                _instance = singleton->AddComponent<T>();
                e->DontDestroyOnLoad(singleton);
                engine::Log::Info(std::string("[Singleton] An instance of ") + TypeName() +
                                  " is needed in the scene, so '" + singleton->name() +
                                  "' was created with DontDestroyOnLoad.");
            } else {
                engine::Log::Info("[Singleton] Using instance already created: " +
                                  _instance->gameObject().name());
            }
        }
        return _instance.get();
    }

    // True once the instance was destroyed in the current run (the engine that destroyed it is
    // still the current one); a new engine is a new run.
    static bool quitting() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        return applicationIsQuitting && e && e->serial() == quittingRun_;
    }

  protected:
    static void OnInstanceDestroyed(T* self) {
        if (_instance.get() != self && _instance) return;
        applicationIsQuitting = true;
        engine::Engine* e = engine::Engine::CurrentOrNull();
        quittingRun_ = e ? e->serial() : 0;
        _instance = nullptr;
    }

  private:
    static const char* TypeName() { return T::kTypeName; }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
    static inline std::uint64_t quittingRun_ = 0;
};
