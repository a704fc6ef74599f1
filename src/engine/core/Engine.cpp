/*
 * Runs the scene: creates, copies, activates, updates and destroys game objects, one frame per
 * Step. New components pass through ComponentAttached or FinishInstantiate to Activate, which
 * calls Awake and OnEnable and queues Start for the next Start phase. Destruction unlinks an
 * object and marks it dead at once, but parks its memory in the dead lists until Collect frees it,
 * because raw pointers in the queues and walks may still name it. Callbacks can re-enter almost
 * any method here, so loops work on snapshots and test the flags again after each call. Guarded
 * counts the callbacks in progress, and Collect frees nothing while that count is above zero.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/RefRemap.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The engine that Current() returns. It does not own the engine; the constructor, Step and the
// destructor swap it.
Engine* g_current = nullptr;
// Incremented before use, so the first engine gets serial 1.
std::uint64_t g_serial = 0;

// Looks the engine up on each call, so the clock source given to Time follows whichever engine is
// current at that moment instead of being tied to one instance.
Clock& CurrentClock() {
    return Engine::Current().clock();
}
}  // namespace

// previous_ is read before the body replaces g_current, so the destructor can hand control back to
// the engine that was current before. Template roots are made with no parent and the template flag
// set, which keeps them in owned_ but out of roots_, and so out of the update walks and searches.
Engine::Engine()
    : previous_(g_current),
      serial_(++g_serial),
      routines_(clock_, phase_, callDepth_),
      templates_({[this](const std::string& name) { return NewObject(name, nullptr, true); },
                  [this](GameObject* root) {
                      tearingDown_ = true;  // lets DestroyImmediate take a template, silently
                      DestroyNow(root);
                      tearingDown_ = false;
                  }}),
      scenes_(*this, {[this] { UnloadScene(); }, [this] { BeginBuild(); }, [this] { EndBuild(); }}) {
    g_current = this;
    Time::SetClockSource(&CurrentClock);
    // Each run (and each test) starts with an empty in-memory log, so dumps and checks see only
    // their own lines.
    Log::ClearLines();
}

// tearingDown_ goes up first, so components attached by a callback from here on get no Awake or
// OnEnable. This engine is made current because OnDisable and OnDestroy may ask for
// Engine::Current(). At the end the previous engine takes over if this one was current; otherwise
// the current one is left as it was.
Engine::~Engine() {
    tearingDown_ = true;
    Engine* saved = g_current;
    g_current = this;
    // Scene objects get their OnDisable/OnDestroy as on a scene unload; templates go silently.
    std::vector<GameObject*> roots = roots_;
    // Walks a copy, because DestroyNow removes each root from roots_.
    for (GameObject* r : roots) DestroyNow(r);
    routines_.Clear();
    subsystems_.clear();
    Collect();
    // Scene objects have gone through the dead lists by now; the entries left in owned_, such as
    // templates, are freed here without callbacks.
    owned_.clear();
    g_current = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no Engine exists (create one before using the scene)\n");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

// The vector owns the subsystems, so this also deletes the one passed in. A pointer that is not
// registered changes nothing.
void Engine::RemoveSubsystem(Subsystem* subsystem) {
    subsystems_.erase(
        std::remove_if(subsystems_.begin(), subsystems_.end(),
                       [&](const std::unique_ptr<Subsystem>& s) { return s.get() == subsystem; }),
        subsystems_.end());
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Step(float realDt) {
    // A nested frame would overwrite phase_ and advance the clock in the middle of the outer one,
    // so it is refused.
    if (inStep_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    Engine* saved = g_current;
    // Callbacks must find this engine through Current() even when another one was created later;
    // Leave puts the former one back.
    g_current = this;
    inStep_ = true;
    // An exception from a callback leaves the frame; the engine must still be usable afterwards.
    struct Leave {
        Engine& e;
        Engine* saved;
        ~Leave() {
            e.phase_ = Phase::Idle;
            e.inStep_ = false;
            g_current = saved;
        }
    } leave{*this, saved};

    phase_ = Phase::Time;
    clock_.Advance(realDt);

    phase_ = Phase::Input;
    // The subsystem loops go by index and read size() on each turn, so a handler that adds a
    // subsystem neither breaks the loop nor has the new one left out of it.
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnInput();
    // A second pass, so all subsystems have taken their input before the first trigger runs.
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnTriggers();

    phase_ = Phase::Pointer;
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnPointerEvents();

    phase_ = Phase::Start;
    // Runs before Update so that a component started here gets its first Update in the same frame.
    // One that is enabled later, say during Update, is skipped by RunUpdates until the next frame
    // has started it.
    RunStartPhase();

    phase_ = Phase::Update;
    RunUpdates(false);

    phase_ = Phase::Routines;
    routines_.RunDue();

    phase_ = Phase::Tweens;
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnTweens();

    phase_ = Phase::LateUpdate;
    RunUpdates(true);

    phase_ = Phase::Render;
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnRender();

    phase_ = Phase::EndOfFrame;
    routines_.RunEndOfFrame();

    phase_ = Phase::Destroy;
    // Comes after rendering and the end-of-frame routines, so an object passed to Destroy during
    // Update still takes part in the rest of its frame.
    ProcessDestroys();

    phase_ = Phase::SceneChange;
    scenes_.ProcessPending();

    phase_ = Phase::Idle;
    inStep_ = false;
    // Not reached when a callback throws; the dead lists then simply wait for the next Collect.
    // g_current still points here, so destructors run with this engine as the current one.
    Collect();
}

void Engine::RunStartPhase() {
    // Starts may create components that are due to start too: repeat until none is left.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        // Start may queue more components; swapping the queue out keeps the batch being walked
        // unchanged, and the outer loop picks up the new entries.
        batch.swap(startQueue_);
        for (Component* c : batch) {
            // Cleared before the test below. A component that was disabled while it waited is
            // dropped here with started_ still false, and QueueStart must be able to take it again
            // when it is next enabled.
            c->inStartQueue_ = false;
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued by OnEnable
            // Set before the call, so a Start that disables and re-enables its own component does
            // not queue it a second time.
            c->started_ = true;
            Guarded([&] { c->Start(); });
        }
    }
}

// Lists components in hierarchy order, and in the order of components_ within an object. Inactive
// and disabled ones are included, since RunUpdates tests those flags during the walk and a change
// of activity alone needs no rebuild.
void Engine::RebuildUpdateList() {
    updateList_.clear();
    std::vector<GameObject*> order;
    for (GameObject* r : roots_) PreOrder(r, order);
    for (GameObject* g : order)
        for (const auto& c : g->components_) updateList_.push_back(c.get());
    updateListDirty_ = false;
    // Both walks are filtered from updateList_, so they have to be derived again.
    processListsDirty_ = true;
}

// Caches on two levels: the hierarchy list is rebuilt when the structure changed, and the Update
// and LateUpdate walks when that list or a component's wish to take part changed. Since the check
// is repeated for LateUpdate, changes made during Update already count there.
void Engine::RunUpdates(bool late) {
    if (updateListDirty_) RebuildUpdateList();
    if (processListsDirty_) {
        updateWalk_.clear();
        lateUpdateWalk_.clear();
        for (Component* c : updateList_) {
            if (c->processUpdate()) updateWalk_.push_back(c);
            if (c->processLateUpdate()) lateUpdateWalk_.push_back(c);
        }
        processListsDirty_ = false;
    }
    // The lists are not rebuilt during the walk; objects destroyed meanwhile stay in memory until
    // the end of the frame and are skipped by their flags.
    const std::vector<Component*>& walk = late ? lateUpdateWalk_ : updateWalk_;
    const std::size_t n = walk.size();
    // One guard spans the whole walk, so an exception from one component ends the walk for those
    // after it and leaves through Step.
    Guarded([&] {
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = walk[i];
            if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_)
                continue;
            if (late)
                c->LateUpdate();
            else
                c->Update();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Creation

GameObject* Engine::NewObject(const std::string& name, Transform* parent, bool isTemplate) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, name, ++nextObjectId_, isTemplate));
    // Taken before the move below, which leaves `owned` empty.
    GameObject* g = owned.get();
    owned_.emplace(g, std::move(owned));
    Link(g, parent);
    // An object is active only if its own flag and its parent's state both allow it. Under an
    // inactive parent it starts inactive even though activeSelf_ is set.
    g->activeInHierarchy_ = g->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    return g;
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    if (parent && parent->gameObject().destroyed_) {
        Log::Error("CreateGameObject: parent of '" + name + "' is destroyed; created at the scene root");
        parent = nullptr;
    }
    // Children of a template are templates too, so components added to them get no lifecycle
    // callbacks.
    bool isTemplate = parent && parent->gameObject().template_;
    return NewObject(name, parent, isTemplate);
}

void Engine::NoteStructure(GameObject* object) {
    object->transform_.NoteChanged(true);
}

// Appends as the last child or last root. A template without a parent goes into neither list and
// is reachable through owned_ alone. activeInHierarchy_ is left untouched, so the caller has to
// bring it up to date.
void Engine::Link(GameObject* g, Transform* parent) {
    g->transform_.parent_ = parent;
    g->transform_.MarkDirty();
    if (parent) {
        parent->children_.push_back(&g->transform_);
    } else if (!g->template_) {
        roots_.push_back(g);
    }
    updateListDirty_ = true;
    NoteStructure(g);
}

void Engine::Unlink(GameObject* g) {
    Transform& t = g->transform_;
    // Noted while the parent is still attached, so the change reaches the chain the object is
    // leaving. Link does it the other way round, after the new parent is set.
    NoteStructure(g);
    if (t.parent_) {
        auto& list = t.parent_->children_;
        // Relies on parent_ and the parent's children_ agreeing: Link and CloneTree set them as a
        // pair, so the search finds the entry.
        list.erase(std::find(list.begin(), list.end(), &t));
    } else if (!g->template_) {
        auto it = std::find(roots_.begin(), roots_.end(), g);
        if (it != roots_.end()) roots_.erase(it);
    }
    t.parent_ = nullptr;
    updateListDirty_ = true;
}

// Copies depth first and adds each object to `created` before its children, an order
// FinishInstantiate depends on. The copies are ordinary objects even when the source is a
// template. Nested copies are attached to their parents here, but the top one stays unlinked until
// the caller runs Link.
GameObject* Engine::CloneTree(const GameObject& src, RefRemap& remap, std::vector<GameObject*>& created) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, src.name_, ++nextObjectId_, false));
    GameObject* g = owned.get();
    owned_.emplace(g, std::move(owned));
    created.push_back(g);
    g->activeSelf_ = src.activeSelf_;
    g->layer_ = src.layer_;
    g->transform_.localPosition_ = src.transform_.localPosition_;
    g->transform_.localRotation_ = src.transform_.localRotation_;
    g->transform_.localScale_ = src.transform_.localScale_;
    remap.Add(&src, g);
    remap.Add(&src.transform_, &g->transform_);
    for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::Error(std::string("Instantiate: component ") + c->TypeName() + " on '" + src.name_ +
                       "' cannot be copied; the copy lacks it");
            continue;
        }
        copy->gameObject_ = g;
        remap.Add(c.get(), copy.get());
        // Added directly, without ComponentAttached, so nothing wakes up while the tree is half
        // built.
        g->components_.push_back(std::move(copy));
    }
    for (const Transform* child : src.transform_.children_) {
        GameObject* cc = CloneTree(child->gameObject(), remap, created);
        cc->transform_.parent_ = &g->transform_;
        g->transform_.children_.push_back(&cc->transform_);
    }
    return g;
}

// The part both Instantiate forms share: checks, the deep copy and the remapping of references
// inside it. Clears `parent` when it cannot take the copy. Null when there is nothing to copy.
GameObject* Engine::CopyTree(const GameObject& original, Transform*& parent,
                             std::vector<GameObject*>& created) {
    // Checked before anything is allocated, so a refusal leaves no partial copy behind.
    if (original.destroyed_) {
        Log::Error("Instantiate: the original '" + original.name_ + "' is destroyed");
        return nullptr;
    }
    if (parent && (parent->gameObject().template_ || parent->gameObject().destroyed_)) {
        Log::Error("Instantiate: cannot place a copy of '" + original.name_ +
                   "' under a template or destroyed object");
        parent = nullptr;
    }
    RefRemap remap;
    GameObject* copy = CloneTree(original, remap, created);
    copy->name_ = original.name_ + "(Clone)";
    // A separate pass after the whole tree is cloned: a component on the root may refer to a
    // grandchild, whose copy enters the remap table later than the component itself.
    for (GameObject* g : created)
        for (const auto& c : g->components_) c->RemapReferences(remap);
    return copy;
}

// With a parent and no worldPositionStays neither branch below applies, and the local values
// copied by CloneTree stand.
GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::vector<GameObject*> created;
    GameObject* copy = CopyTree(original, parent, created);
    if (!copy) return nullptr;

    const Vector3 worldPos = original.transform_.position();
    const Quaternion worldRot = original.transform_.rotation();
    const Vector3 worldScale = original.transform_.lossyScale();
    Link(copy, parent);
    if (!parent) {
        // At the root the copy takes the original's world pose (a template's local values, or
        // where a scene object currently is).
        copy->transform_.SetPositionAndRotation(worldPos, worldRot);
    } else if (worldPositionStays) {
        copy->transform_.SetPositionAndRotation(worldPos, worldRot);
        const Vector3 ps = parent->lossyScale();
        // Turns a world scale into a local one: world 2 under a parent scale of 4 gives 0.5. A
        // parent axis of 0 has no inverse, so that axis becomes 0 instead of infinity or NaN.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        copy->transform_.SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    FinishInstantiate(copy, created);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    std::vector<GameObject*> created;
    GameObject* copy = CopyTree(original, parent, created);
    if (!copy) return nullptr;
    Link(copy, parent);
    // Set before FinishInstantiate, so Awake and OnEnable already see the final pose.
    copy->transform_.SetPositionAndRotation(position, rotation);
    FinishInstantiate(copy, created);
    return copy;
}

// Expects the copy to be linked already. It sets the active flags of the whole tree first and only
// then runs callbacks, so the first Awake sees consistent flags everywhere.
void Engine::FinishInstantiate(GameObject* copy, const std::vector<GameObject*>& created) {
    Transform* parent = copy->transform_.parent_;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    // `created` is in pre-order, so each parent's flag is set before its children's.
    for (GameObject* g : created) {
        Transform* p = g->transform_.parent_;
        bool above = g == copy ? parentActive : p->gameObject().activeInHierarchy_;
        g->activeInHierarchy_ = g->activeSelf_ && above;
    }
    // Every component exists before the first Awake, so Awake may look at the whole copy.
    std::vector<Component*> comps;
    for (GameObject* g : created)
        for (const auto& c : g->components_) comps.push_back(c.get());
    // A copy's fields come from its original, so nothing waits for a builder to set them: its
    // Awake/OnEnable run before Instantiate returns, inside a build scope too (a scene builder
    // may instantiate a singleton and use it on the next line).
    updateListDirty_ = true;
    for (Component* c : comps) {
        GameObject* g = c->gameObject_;
        // Tested for each component, because the Awake of an earlier one may have destroyed or
        // deactivated this one's object.
        if (g->template_ || g->destroyed_ || tearingDown_) continue;
        if (g->activeInHierarchy_) Activate(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::ComponentAttached(Component* c) {
    updateListDirty_ = true;
    GameObject* g = c->gameObject_;
    NoteStructure(g);
    if (g->template_ || g->destroyed_ || tearingDown_) return;
    if (buildDepth_ > 0) {
        // The flag also blocks Activate, so switching the object on inside the build scope cannot
        // wake the component early.
        c->pendingBuild_ = true;
        buildPending_.push_back(c);
        return;
    }
    if (g->activeInHierarchy_) Activate(c);
}

// Only the outermost scope does the work: with two open, the first call goes from 2 to 1 and
// returns, the second reaches 0 and wakes the components. A call with no open scope is ignored.
void Engine::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ > 0) return;
    // Awake/OnEnable of a build can start further builds of its own; those finish first.
    std::vector<Component*> pending;
    pending.swap(buildPending_);
    // All flags are cleared before the first callback, since one component's Awake may activate
    // the object of another in this list, and that one must not still be held back.
    for (Component* c : pending) c->pendingBuild_ = false;
    // Components on inactive objects are passed over here; RefreshActive wakes them when their
    // object becomes active.
    for (Component* c : pending)
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy_) Activate(c);
}

// Can be called repeatedly: awoken_ and enabledCalled_ are set before their callbacks, so a
// re-entrant call does not run them twice. A disabled component on an active object gets its Awake
// now and its OnEnable once it is enabled.
void Engine::Activate(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->destroyed_ || g->destroyed_ || g->template_ || !g->activeInHierarchy_) return;
    if (c->pendingBuild_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded([&] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off, and then OnEnable
        // must not follow.
        if (c->destroyed_ || g->destroyed_ || !g->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        // Queued before OnEnable runs, so components which that callback activates get their Start
        // after this one.
        QueueStart(c);
        Guarded([&] { c->OnEnable(); });
    }
}

// enabledCalled_ pairs the callbacks: a component that had no OnEnable gets no OnDisable, and a
// second call does nothing.
void Engine::Deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded([&] { c->OnDisable(); });
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->inStartQueue_) return;
    c->inStartQueue_ = true;
    startQueue_.push_back(c);
}

void Engine::PreOrder(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform_.children_) PreOrder(&child->gameObject(), out);
}

// Works in two passes, flags first and callbacks second, so a callback never sees a subtree with
// half of its flags updated. Pre-order makes a parent's new state available before its children
// are computed.
void Engine::RefreshActive(GameObject* object) {
    std::vector<GameObject*> subtree;
    PreOrder(object, subtree);
    std::vector<GameObject*> changed;
    for (GameObject* g : subtree) {
        Transform* p = g->transform_.parent_;
        bool now = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            changed.push_back(g);
        }
    }
    // Happens, for example, when an object is switched on under an inactive parent: activeSelf_ is
    // true but the effective state stays false, so no callback is due.
    if (changed.empty()) return;
    NoteStructure(object);
    for (GameObject* g : changed) {
        if (g->template_ || g->destroyed_) continue;
        std::vector<Component*> comps;
        // A snapshot, because callbacks may add or remove components of this object.
        for (const auto& c : g->components_) comps.push_back(c.get());
        if (g->activeInHierarchy_) {
            for (Component* c : comps) {
                if (!g->activeInHierarchy_) break;  // a callback deactivated it again
                Activate(c);
            }
        } else {
            // Tasks of all the object's components are cancelled before the first OnDisable, those
            // of disabled components included.
            for (Component* c : comps) c->CancelTasks(true, true);
            for (Component* c : comps) {
                if (g->activeInHierarchy_) break;
                if (!c->destroyed_) Deactivate(c);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (object->template_) {
        Log::Error("Destroy: '" + object->name_ + "' is a template and cannot be destroyed");
        return;
    }
    if (delay > 0.0f) {
        // Stores the due time: 2.5 seconds asked for at time 10 comes due at 12.5 and is handled
        // by the first frame whose clock has reached it. destroyQueued_ stays false, so a plain
        // Destroy can still take the object sooner.
        delayedDestroys_.push_back({Ref<Object>(object), clock_.time() + delay});
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    if (component->gameObject_->template_) {
        Log::Error(std::string("Destroy: ") + component->TypeName() +
                   " belongs to a template and cannot be destroyed");
        return;
    }
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(component), clock_.time() + delay});
        return;
    }
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (object->template_ && !tearingDown_) {
        Log::Error("DestroyImmediate: '" + object->name_ + "' is a template and cannot be destroyed");
        return;
    }
    // The object is unlinked and marked before this returns, but its memory lives on until
    // Collect, so the callback that asked for it can finish.
    DestroyNow(object);
}

void Engine::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    if (component->gameObject_->template_ && !tearingDown_) {
        Log::Error(std::string("DestroyImmediate: ") + component->TypeName() +
                   " belongs to a template and cannot be destroyed");
        return;
    }
    DestroyNow(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed_ || object->template_) return;
    // Only whole root trees survive a load: mark the root the object sits under.
    GameObject& root = object->transform_.root().gameObject();
    root.dontDestroyOnLoad_ = true;
}

void Engine::ProcessDestroys() {
    const double now = clock_.time();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= now) {
            // The handle reads null if the target died before its time; the entry is then just
            // dropped.
            if (Object* o = delayedDestroys_[i].target.get()) destroyQueue_.emplace_back(o);
            // The index is not advanced here, as the next entry slides into this place: after
            // erasing entry 0 of three, the former entry 1 is at 0.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;
            // The queue holds objects and components under their common base, and each needs its
            // own DestroyNow.
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
}

// Callbacks run while the component is still attached and its flag unset, so OnDisable and
// OnDestroy can use it normally. A component that never had Awake gets no OnDestroy.
void Engine::DestroyNow(Component* c) {
    if (c->destroyed_) return;
    GameObject* g = c->gameObject_;
    c->CancelTasks(true, true);
    if (!g->template_) {
        Deactivate(c);
        // OnDisable may have destroyed the component itself, so the flag is tested again before
        // OnDestroy.
        if (c->awoken_ && !c->destroyed_) Guarded([&] { c->OnDestroy(); });
    }
    if (c->destroyed_) return;
    c->destroyed_ = true;
    c->CancelTasks(true, true);  // anything the callbacks started
    c->MarkDestroyed();
    auto& list = g->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Parked instead of freed, since one of its own methods may be on the call stack.
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
    updateListDirty_ = true;
    NoteStructure(g);
}

void Engine::DestroyNow(GameObject* object) {
    if (object->destroyed_) return;
    std::vector<GameObject*> subtree;
    PreOrder(object, subtree);
    for (GameObject* g : subtree) g->destroyed_ = true;  // refuse re-entrant destroys and new routines
    for (GameObject* g : subtree)
        for (const auto& c : g->components_) c->CancelTasks(true, true);
    if (!object->template_) {
        // OnDisable runs through the whole subtree before the first OnDestroy, so no component is
        // torn down while another below the same root still counts as enabled.
        for (GameObject* g : subtree) {
            std::vector<Component*> comps;
            for (const auto& c : g->components_) comps.push_back(c.get());
            for (Component* c : comps)
                if (!c->destroyed_) Deactivate(c);
        }
        for (GameObject* g : subtree) {
            std::vector<Component*> comps;
            for (const auto& c : g->components_) comps.push_back(c.get());
            for (Component* c : comps)
                if (!c->destroyed_ && c->awoken_) Guarded([&] { c->OnDestroy(); });
        }
    }
    // Left until after the callbacks, so they still find the object under its parent. Links inside
    // the subtree are kept, which lets the walk below find the descendants again.
    Unlink(object);
    // Callbacks may have added children or components meanwhile: they go with the object.
    subtree.clear();
    PreOrder(object, subtree);
    for (GameObject* g : subtree) {
        g->destroyed_ = true;
        g->activeInHierarchy_ = false;
        for (const auto& c : g->components_) {
            c->CancelTasks(true, true);
            c->destroyed_ = true;
            c->MarkDestroyed();
        }
        g->transform_.MarkDestroyed();
        g->MarkDestroyed();
    }
    auto it = owned_.find(object);
    if (it != owned_.end()) {
        // Leaving owned_ lowers objectCount() right away, although the memory is still held.
        deadObjects_.push_back(std::move(it->second));
        owned_.erase(it);
    }
    // Descendants are owned by the engine map too; their memory goes with the root's graveyard
    // entry only through that map, so move them as well.
    for (GameObject* g : subtree) {
        if (g == object) continue;
        auto cit = owned_.find(g);
        if (cit != owned_.end()) {
            deadObjects_.push_back(std::move(cit->second));
            owned_.erase(cit);
        }
    }
    updateListDirty_ = true;
}

void Engine::UnloadScene() {
    // A copy, since DestroyNow edits roots_. A root that another root's OnDestroy already took
    // down is still in memory and is skipped by its destroyed_ flag.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (!r->dontDestroyOnLoad_) DestroyNow(r);
    // Drops the dead components at once and keeps the survivors' places, so objects kept across
    // the load still get their Start.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) {
                                         if (!c->destroyed_) return false;
                                         c->inStartQueue_ = false;
                                         return true;
                                     }),
                      startQueue_.end());
}

void Engine::Collect() {
    // A callback still running may belong to an object in the dead lists, so freeing waits for a
    // later call.
    if (callDepth_ > 0) return;
    startQueue_.erase(
        std::remove_if(startQueue_.begin(), startQueue_.end(), [](Component* c) { return c->destroyed_; }),
        startQueue_.end());
    buildPending_.erase(std::remove_if(buildPending_.begin(), buildPending_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        buildPending_.end());
    // The update lists hold raw pointers. They are emptied before the memory goes, and the dirty
    // flag makes the next RunUpdates build them again.
    if (!deadObjects_.empty() || !deadComponents_.empty()) updateListDirty_ = true;
    if (updateListDirty_) {
        updateList_.clear();
        updateWalk_.clear();
        lateUpdateWalk_.clear();
    }
    // Children are freed by the engine map entries moved here; a GameObject never frees others.
    deadComponents_.clear();
    deadObjects_.clear();
}

namespace {
// Handles, not pointers: a handler may destroy other objects while the message goes round.
template <class F>
void Broadcast(const Engine& e, F&& call) {
    // Collected in full before the first call, so components created by a handler do not get the
    // message this time round.
    std::vector<Ref<Component>> all;
    for (Component* c : e.FindObjectsOfType<Component>()) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.get()) call(*c);
}
}  // namespace

void Engine::BroadcastApplicationQuit() {
    Broadcast(*this, [](Component& c) { c.OnApplicationQuit(); });
}

void Engine::BroadcastApplicationFocus(bool hasFocus) {
    Broadcast(*this, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::BroadcastApplicationPause(bool paused) {
    Broadcast(*this, [paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
