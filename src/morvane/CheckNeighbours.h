#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "morvane/FlightCell.h"

namespace engine {
class Transform;
}

namespace Morvane {

class CheckNeighboursQueue;
class GridChildrenAreSelectable;
class HighlightMatchingStack;
class LockInStack;
class ShowcaseParent;
class SphereCaster;

// The neighbour checker of a board cell. A change on the cell asks the board's queue for a turn;
// on its turn the cell finds its neighbouring cells with its sphere query and, neighbour by
// neighbour, moves the matching top pieces of the giving stack onto the receiving one, one piece
// every timeBetweenStackedObjectFly seconds. It also holds the clearing of completed top runs and
// the designer-wired responses to a clear.
class CheckNeighbours : public engine::ComponentT<CheckNeighbours, FlightCell> {
  public:
    engine::Ref<CheckNeighboursQueue> queueManager;
    engine::Ref<ShowcaseParent> showcaseParent;
    // Pie-slice boards follow their own transfer rules; a stack board leaves this off.
    bool isCheckingForSlices = false;
    bool canMatchStackOnThisGrid = true;
    bool canHighlightThisGrid = false;
    int maxCountOfStackChildren = 999;
    int maxCountOfStackChildrenIfHasLockedSlots = 999;
    int leaveEmptyStack = 0;
    engine::Vector3 stackDirection{0, 1, 0};
    float distanceOfStackedObjects = 0.104f;
    engine::Ref<HighlightMatchingStack> currentHighlighter;
    engine::Ref<SphereCaster> sphereCaster;
    engine::Color thisColor{0, 0, 0, 0};
    engine::Color latestMatchedColor{0, 0, 0, 0};
    float timeBetweenStackedObjectFly = 0.05f;
    float timeBetweenChecks = 0.5f;
    int countOfStacksNeededToMatch = 11;
    float timeBetweenMatchingRemoves = 0.05f;
    engine::Ref<engine::GameObject> matchParticlePrefab;
    engine::Event<> OnRemovedMatchingStackElements;
    engine::Ref<engine::GameObject> spawnNewElementPrefab;
    engine::Vector3 rotateNewElementAfterSpawn{0, 0, 0};
    // Locking pieces a clear kept on the cell, waiting for LockInStacks.
    std::vector<engine::Ref<LockInStack>> lockableStack;

    CheckNeighbours();
    void Start() override;

    void StartCheckNeighbourColorsCoroutine(float startDelay, bool isQueued) override;
    // A neighbour pass that does not wait in the queue (swap power-up).
    void StartCheckingNeighboursFromPowerUp();
    engine::Routine CheckNeighbourColors(float delay, bool isQueued);
    // The pairwise transfer between this cell and one neighbouring cell.
    engine::Routine CheckIfTopColorsMatch(engine::Ref<engine::GameObject> hit);

    // Colour of the holder's last child's material; white when there is none.
    static engine::Color GetTopChildColor(const engine::Transform* parentToCheck);
    // The first colour below the top run; white when there is none or this cell holds fewer than
    // two pieces (this cell's own count, whatever holder is passed).
    engine::Color GetSecondFromTopChildColor(const engine::Transform* parentToCheck) const;
    bool CanGetMoreStack() const;
    // Where the next piece placed on this cell goes (world).
    engine::Vector3 GetNextPosition() const;

    // Equal, or within 0.05 in each of r, g and b: enough for a piece to move, never to clear.
    static bool AreSimilar(const engine::Color& a, const engine::Color& b);

    // Clearing of a completed top run.
    void StartCheckMatchingColorsInStack(bool isForcedCheck);
    engine::Routine RemoveMatchingStackElements(int lastIndex);
    void TryToSpawnMatchParticle(engine::Vector3 positionToSpawn, engine::Color particleColor);
    void TryToDisableHighlight() override;

    // Responses a designer wires to OnRemovedMatchingStackElements (also callable by name).
    void TryToSpawnCompletedEffect();
    void SpawnNewFirstStackElement();
    void TryToRespawnActiveStackContainers();
    void DisableThis();
    // Locks every piece a clear kept back, then forgets them (a later clear must not lock or
    // move them again).
    void LockInStacks();
    void IncreaseCollectedCount();

    // Select-and-jump cells: every piece that stands off its slot glides back to it.
    void CheckIfChildrenAreAtCorrectPosition();

    // --- pie-slice mode (isCheckingForSlices), defined in CheckNeighboursSlices.cpp ---
    bool CanGetMorePies() const;
    bool HasSlices() const;
    // The pie's slice holder (child 0 of child 0) when the cell holds a pie with colour; else null.
    engine::Transform* SlicesHolder() const;
    void StartCheckMatchingSlicesInStack(bool isForcedCheck);
    engine::Routine RemoveMatchingStackElementsSlices(engine::Ref<engine::GameObject> slicesHolder,
                                                      int lastIndex);
    // Slots removed by full-pie clears of this cell so far (the sim dump reads it).
    int ClearedSlices() const { return clearedSlices_; }

  private:
    int clearedSlices_ = 0;
    engine::Routine CheckIfTopSlicesMatch(engine::Ref<engine::GameObject> hit);
    void FindPartners();
    engine::Routine Pass(float delay, bool outsideQueue);

    ENGINE_FIELDS(queueManager, showcaseParent, isCheckingForSlices, canMatchStackOnThisGrid,
                  canHighlightThisGrid, maxCountOfStackChildren, maxCountOfStackChildrenIfHasLockedSlots,
                  leaveEmptyStack, stackDirection, distanceOfStackedObjects, currentHighlighter, sphereCaster,
                  thisColor, latestMatchedColor, timeBetweenStackedObjectFly, timeBetweenChecks,
                  countOfStacksNeededToMatch, timeBetweenMatchingRemoves, matchParticlePrefab,
                  OnRemovedMatchingStackElements, spawnNewElementPrefab, rotateNewElementAfterSpawn,
                  lockableStack)
    ENGINE_RUNTIME(clearedSlices_)
};

}  // namespace Morvane
