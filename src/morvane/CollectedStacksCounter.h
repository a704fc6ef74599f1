#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Morvane {

class LevelManager;

// Counts completed stacks of the template level being shown against that level's target.
class CollectedStacksCounter : public engine::ComponentT<CollectedStacksCounter> {
  public:
    std::vector<int> needToCollect;
    engine::Event<> OnCollectedAll;
    std::vector<int> tempCollectedCount;
    engine::Ref<LevelManager> levelManager;

    CollectedStacksCounter();
    void Start() override;
    // Raises OnCollectedAll once, when the shown level's count first reaches its target.
    void IncreaseCollectedStacks(int count);

  private:
    int CurrentLevel() const;
    // The level whose goal was raised last; -1 when none (a later visit of it counts afresh).
    int raisedLevel_ = -1;
    int countingLevel_ = -1;
    ENGINE_FIELDS(needToCollect, OnCollectedAll, tempCollectedCount, levelManager)
    ENGINE_RUNTIME(raisedLevel_, countingLevel_)
};

}  // namespace Morvane
