#include "morvane/CollectedStacksCounter.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "morvane/LevelManager.h"

namespace Morvane {

CollectedStacksCounter::CollectedStacksCounter() {
    RegisterMethodWithArg<int>("IncreaseCollectedStacks", [this](int n) { IncreaseCollectedStacks(n); });
}

void CollectedStacksCounter::Start() {
    tempCollectedCount.assign(needToCollect.size(), 0);
    if (!levelManager) levelManager = gameObject().GetComponent<LevelManager>();
}

int CollectedStacksCounter::CurrentLevel() const {
    const LevelManager* manager = levelManager.get();
    return manager ? manager->tempLevelIndex : 0;
}

void CollectedStacksCounter::IncreaseCollectedStacks(int count) {
    const int level = CurrentLevel();
    if (tempCollectedCount.size() != needToCollect.size()) tempCollectedCount.resize(needToCollect.size(), 0);
    if (level < 0 || level >= static_cast<int>(needToCollect.size())) {
        engine::Log::Warning("CollectedStacksCounter: no target for level " + std::to_string(level));
        return;
    }
    const auto L = static_cast<size_t>(level);
    // Coming back to a level (the switcher cycles) starts its count again.
    if (countingLevel_ != level) {
        if (countingLevel_ >= 0) tempCollectedCount[L] = 0;
        countingLevel_ = level;
        if (raisedLevel_ == level) raisedLevel_ = -1;
    }
    tempCollectedCount[L] += count;
    // Once per visit: a goal wired to LoadNextLevel must not schedule one level change per
    // further stack completed before the delay runs out.
    if (tempCollectedCount[L] >= needToCollect[L] && raisedLevel_ != level) {
        raisedLevel_ = level;
        OnCollectedAll.Invoke();
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::CollectedStacksCounter);
