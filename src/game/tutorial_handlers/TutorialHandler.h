#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class RectTransform;
}  // namespace engine
namespace Morvane {
class SphereCaster;
}

// The first level's three guided drops. In each stage a hand glides from one offered stack to
// one cell and only that drop is possible; the pieces landed so far move the tutorial on (5, 9,
// 16). Afterwards the whole board is open and the power-up buttons come back. Nothing is stored:
// it runs whenever level 0 is played.
class TutorialHandler : public engine::ComponentT<TutorialHandler> {
  public:
    static engine::Ref<TutorialHandler> instance;

    engine::Ref<engine::GameObject> From1, To1, From2, To2, From3, To3;
    engine::Ref<engine::RectTransform> Hand1, startTransform1, targetTransform1;
    engine::Ref<engine::RectTransform> Hand2, startTransform2, targetTransform2;
    engine::Ref<engine::RectTransform> Hand3, startTransform3, targetTransform3;
    // The lit rings on the stages' cells. The target markers (where the hands point) sit
    // carryOffset before the cells: the carried stack rides that far ahead of the pointer, so a
    // release where the hand points puts the stack over the lit cell.
    engine::Ref<engine::RectTransform> targetGlow1, targetGlow2, targetGlow3;
    // World offset of a carried tutorial stack from the pointer's point on the ground, the same
    // for a finger and the mouse (the stacks' own finger lift is switched off).
    engine::Vector3 carryOffset;
    float speed = 1;  // canvas units per second
    float restartDelay = 1;
    engine::Ref<engine::RectTransform> currentTarget;
    int checkpoint = 0;
    // The offered stacks' cell queries; found on the stacks in the From objects when not set.
    engine::Ref<Morvane::SphereCaster> Stack1, Stack2, Stack3;
    std::vector<engine::Ref<engine::BoxCollider>> PlayingGrid;

    static constexpr float kStartDelay = 1.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void CheckPointUpdated();
    void FirstCheckPointCompleted();
    void SecondCheckPointCompleted();
    void ThirdCheckPointCompleted();
    void ActivateFirst();
    void ActivateSecond();
    void ActivateThird();
    void DeactivateFirst();
    void DeactivateSecond();
    void DeactivateThird();
    // Ends the tutorial at once: every stack reaches the cells, every cell is open, the hands go
    // and the power-ups come back (the level bot plays level 0 as a plain level).
    void Skip();
    // 0 before the first hand shows, 1 to 3 while a stage runs, 4 when done.
    int stage() const { return stage_; }

    ENGINE_FIELDS(From1, To1, From2, To2, From3, To3, Hand1, startTransform1, targetTransform1, Hand2,
                  startTransform2, targetTransform2, Hand3, startTransform3, targetTransform3, targetGlow1,
                  targetGlow2, targetGlow3, carryOffset, speed, restartDelay, currentTarget, checkpoint,
                  Stack1, Stack2, Stack3, PlayingGrid)

  private:
    engine::Routine BeginAfterDelay();
    engine::Routine MoveImage(int stage);
    void Activate(int stage);
    void Deactivate(int stage);
    void Gate();
    void Open(size_t index);
    void Follow(const engine::Ref<engine::GameObject>& world,
                const engine::Ref<engine::RectTransform>& marker,
                engine::Vector3 offset = engine::Vector3::zero);
    void CarryAhead(Morvane::SphereCaster* stack) const;
    bool gated_ = false;
    int stage_ = 0;
    int queryMask_ = 0;  // what a stack's query reaches when it is let through
    ENGINE_RUNTIME(gated_, stage_, queryMask_)
};
