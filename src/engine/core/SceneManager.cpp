/*
 * Keeps scene builders by name and switches between them. LoadScene and LoadSceneAsync only record
 * a request, and ProcessPending later carries out the last one. LoadSceneNow does the work in
 * either case: it unloads, then runs the builder between the beginBuild and endBuild hooks.
 */
#include "engine/core/SceneManager.h"

#include "engine/log/Log.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, std::function<void(Engine&)> build) {
    scenes_[name] = std::move(build);
}

bool SceneManager::Request(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        if (op) {
            op->failed = true;
            op->isDone = true;
        }
        return false;
    }
    // A replaced request is closed as failed, so code polling its operation does not wait forever.
    // A plain LoadScene passes null and replaces an async request in the same way.
    if (pendingOp_ && pendingOp_ != op) {
        pendingOp_->failed = true;
        pendingOp_->isDone = true;
    }
    pending_ = name;
    hasPending_ = true;
    pendingOp_ = std::move(op);
    return true;
}

void SceneManager::LoadScene(const std::string& name) {
    Request(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Request(name, op);
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    // Checked before unloading, so an unknown name leaves the current scene in place.
    if (it == scenes_.end()) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return false;
    }
    hooks_.unloadScene();
    active_ = name;
    // Copy: the builder may register scenes.
    auto build = it->second;
    hooks_.beginBuild();
    try {
        if (build) build(engine_);
    } catch (...) {
        hooks_.endBuild();
        throw;
    }
    hooks_.endBuild();
    return true;
}

void SceneManager::ProcessPending() {
    if (!hasPending_) return;
    // Cleared before loading, so a request made by the builder is kept for the next call.
    hasPending_ = false;
    std::string name = std::move(pending_);
    std::shared_ptr<AsyncOperation> op = std::move(pendingOp_);
    pendingOp_.reset();
    if (op) op->progress = 0.9f;
    const bool ok = LoadSceneNow(name);
    if (op) {
        op->failed = !ok;
        op->progress = 1.0f;
        op->isDone = true;
    }
}

}  // namespace engine
