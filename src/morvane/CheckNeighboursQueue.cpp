#include "morvane/CheckNeighboursQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/Host.h"
#include "morvane/ShowcaseParent.h"

namespace Morvane {

namespace {
bool Servable(CheckNeighbours* c) {
    return c && c->gameObject().activeInHierarchy();
}
}  // namespace

void CheckNeighboursQueue::Start() {
    Root();
}

ShowcaseParent* CheckNeighboursQueue::Root() {
    if (!showcaseParent) showcaseParent = gameObject().GetComponentInParent<ShowcaseParent>();
    return showcaseParent.get();
}

bool CheckNeighboursQueue::IsFocused() const {
    const ShowcaseParent* root = showcaseParent.get();
    if (!root) root = gameObject().GetComponentInParent<ShowcaseParent>();
    engine::Camera* cam = engine::Camera::main();
    if (!root || !cam) return true;
    const std::string& name = root->gameObject().name();
    for (engine::Transform* t = &cam->transform(); t; t = t->parent()) {
        engine::GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (ShowcaseParent* sp = go.GetComponent<ShowcaseParent>(); sp && go.name() == name) return true;
    }
    return false;
}

void CheckNeighboursQueue::AddToQueue(CheckNeighbours* newCheck) {
    Root();
    // Requests are kept whether or not the camera looks at this board: a landing or a clear that
    // happens while the camera glides elsewhere must still be served, or the board would stay
    // mid-merge for good. Only the player's input waits for focus (Draggable, Clickable).
    if (!newCheck) return;
    queue.emplace_back(newCheck);
    TryToDoCheck();
    Host::Get().Vibrate();
}

void CheckNeighboursQueue::DropUnservable() {
    // Entries whose cell is gone or switched off could never run a pass; serving one would stall
    // the board for good.
    if (!serving_)
        while (!queue.empty() && !Servable(queue.front().get())) queue.erase(queue.begin());
}

void CheckNeighboursQueue::TryToDoCheck() {
    DropUnservable();
    if (!serving_ && !queue.empty()) {
        serving_ = true;
        currentlyChecking = queue.front();
        queue.front()->StartCheckNeighbourColorsCoroutine(0, true);
        return;
    }
    if (queue.empty()) {
        engine::Log::Info("No One To Jump");
        Host& host = Host::Get();
        host.StartFindingSameStackAndDeletionProcess();
        host.StartCheckForFail();
    }
}

void CheckNeighboursQueue::RemoveFromQueue(CheckNeighbours* removableCheck) {
    if (currentlyChecking.get() == removableCheck) {
        currentlyChecking = nullptr;
        serving_ = false;
    }
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const engine::Ref<CheckNeighbours>& e) { return e.get() == removableCheck; });
    if (it != queue.end()) queue.erase(it);
    TryToDoCheck();
}

void CheckNeighboursQueue::OutsidePassEnded() {
    if (IsIdle()) TryToDoCheck();
}

void CheckNeighboursQueue::Update() {
    if (!serving_) return;
    CheckNeighbours* c = currentlyChecking.get();
    if (Servable(c)) return;
    // The served cell was destroyed or switched off mid-pass: its routine is gone with it.
    serving_ = false;
    currentlyChecking = nullptr;
    if (!queue.empty()) queue.erase(queue.begin());
    TryToDoCheck();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::CheckNeighboursQueue);
