#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ComponentBase.h"
#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Clock.h"

namespace engine {

// One engine per run (or per test): owns the scene, the templates, the scene manager, the clock,
// the routine scheduler, the deferred-destroy queue and the subsystems. The most recently created
// live engine is Engine::Current().
//
// One frame (Step):
//   1 clock   2 input, triggers   3 pointer events   4 Start phase (until none is left)
//   5 Update (hierarchy order)   6 due routines and invokes   7 tweens   8 LateUpdate   9 render
//   10 end-of-frame routines   11 deferred / delayed Destroy   12 pending scene change
class Engine {
  public:
    using Phase = FramePhase;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // aborts with a message when there is none
    static Engine* CurrentOrNull();
    // Unique per engine in the process (addresses are reused): tells one run from the next.
    std::uint64_t serial() const { return serial_; }
    // True while the destructor takes the scene down: nothing new should be created then.
    bool tearingDown() const { return tearingDown_; }

    void Step(float realDt);
    Phase phase() const { return phase_; }

    // Objects --------------------------------------------------------------------------------
    // A new active object at the origin, appended under parent (or as the last scene root).
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Deep copy named "<name>(Clone)": components copied, Ref<> fields into the copied subtree
    // remapped to the copy. Without worldPositionStays the template's values become the copy's
    // local values under parent. Awake/OnEnable of active copies run before this returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // At the end of the frame (step 11), or once `delay` seconds of game time have passed.
    // Destroying twice is harmless; destroying a template is refused.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    // At once: the object leaves its parent's child list (and Refs read null) before this returns.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Keeps the object's root across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Tells every component of every active object (kept-across-scenes ones included), in
    // hierarchy order. The platform calls these; components that save state react to them.
    void BroadcastApplicationQuit();
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);

    // Scene roots in creation order (objects moved to the root are appended).
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Components of type T in hierarchy order; inactive objects only with includeInactive.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : roots_) root->CollectBeneath(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Live objects (scene and templates).
    std::size_t objectCount() const { return owned_.size(); }
    // Grows with every change of the scene's structure anywhere: objects created, destroyed,
    // re-parented or reordered, activated or deactivated, components added, removed, enabled or
    // disabled (Transform::structureChanges() counts the same below one transform).
    std::uint64_t structureChanges() const { return structureChanges_; }

    // One T per engine, made on first use: facts kept on events that belong to a run rather than
    // to one component (how many pieces are in flight), so per-frame questions need no scene walk.
    template <class T>
    T& Local() {
        std::shared_ptr<void>& slot = locals_[&detail::TypeTag<T>::id];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Awake/OnEnable of components added while a build scope is open run when the outermost
    // scope closes, so a builder can set fields first. Scene loads open one. Instantiate is not
    // deferred: a copy's fields come from its original, and it is awake when the call returns.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Parts ----------------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    TemplateLibrary& templates() { return templates_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        subsystems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : subsystems_)
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void RemoveSubsystem(Subsystem* subsystem);

  private:
    friend class GameObject;
    friend class Component;

    // Counts a structural change at `object` (its transform chain and the engine-wide count).
    void NoteStructure(GameObject* object);

    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    GameObject* NewObject(const std::string& name, Transform* parent, bool isTemplate);
    GameObject* CloneTree(const GameObject& src, RefRemap& remap, std::vector<GameObject*>& created);
    GameObject* CopyTree(const GameObject& original, Transform*& parent, std::vector<GameObject*>& created);
    void FinishInstantiate(GameObject* copy, const std::vector<GameObject*>& created);
    void Link(GameObject* object, Transform* parent);  // append under parent or at the roots
    void Unlink(GameObject* object);
    void RefreshActive(GameObject* object);  // recompute flags below object, run transitions

    // Lifecycle helpers (all callbacks pass through Guarded so teardown can be deferred).
    void ComponentAttached(Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void QueueStart(Component* c);
    void RunStartPhase();
    void RunUpdates(bool late);
    void RebuildUpdateList();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void UnloadScene();
    void Collect();
    template <class F>
    void Guarded(F&& f) {
        ++callDepth_;
        struct Exit {
            int& d;
            ~Exit() { --d; }
        } exit{callDepth_};
        f();
    }
    static void PreOrder(GameObject* root, std::vector<GameObject*>& out);

    Engine* previous_;
    std::uint64_t serial_;
    Phase phase_ = Phase::Idle;
    Clock clock_;
    RoutineScheduler routines_;
    TemplateLibrary templates_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    std::uint64_t nextObjectId_ = 0;
    std::uint64_t structureChanges_ = 0;
    std::unordered_map<const void*, std::shared_ptr<void>> locals_;

    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;  // every component, hierarchy order
    bool updateListDirty_ = true;
    // The components of updateList_ that take part in the Update / LateUpdate walks.
    std::vector<Component*> updateWalk_;
    std::vector<Component*> lateUpdateWalk_;
    bool processListsDirty_ = true;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    int buildDepth_ = 0;
    std::vector<Component*> buildPending_;

    int callDepth_ = 0;
    bool inStep_ = false;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};

}  // namespace engine
