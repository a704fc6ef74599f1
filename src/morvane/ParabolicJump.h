#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "morvane/PieceFlight.h"

namespace Morvane {

// The flight of one piece: from where it is to a target along a vertical sine arc in a fixed time,
// turning along its path, then snapped exactly onto the target. The landing re-queues the neighbour
// checks of the cell the piece left and of the cell it reached, which is what chains merges across
// the board. The second mode is a plain glide at constant speed.
//
// Each jump owns the "ParabolicJumpEnd" marker it places at its target: finishing the jump removes
// the marker, and a marker only ever ends the jump that placed it.
class ParabolicJump : public engine::ComponentT<ParabolicJump, PieceFlight> {
  public:
    bool simplyMovingWithoutJump = false;
    bool yMovementIsFixed = false;
    bool simulatingLevitateDownAtEnd = false;
    float simpleMovementSpeed = 5.0f;
    engine::Ref<engine::GameObject> jumpEndObject;
    float minJumpHeight = 1.0f;
    float maxJumpHeight = 4.0f;
    float jumpDuration = 0.5f;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 previousPosition{0, 0, 0};
    float startTime = 0.0f;
    bool isJumping = false;
    engine::Vector3 currentTarget{0, 0, 0};
    engine::Quaternion currentRotationAtStart = engine::Quaternion::identity;
    bool currentIsLocalPos = false;
    engine::Ref<engine::GameObject> parentAtStartOfJump;
    engine::Vector3 applyRotationOffsetAtDealing{0, 0, 0};
    engine::Vector3 applyRotationOffsetAtStackChanging{0, 0, 0};
    engine::Vector3 localRotationForced{0, 0, 0};
    engine::Vector3 targetPositionOffset{0, 0, 0};
    bool changeRotationAtFinishedJump = false;
    engine::Vector3 applyRotationAtFinishedJump{0, 0, 0};

    // The jump used for every piece transfer (a glide when simplyMovingWithoutJump is set).
    void SimpleJump(engine::Vector3 targetPos, bool isLocalPos);
    // A straight glide that never turns the piece.
    void SimpleMove(engine::Vector3 targetPos, bool isLocalPos);
    engine::Routine JumpToTarget(engine::Vector3 target, bool isLocalPos, bool canJump, bool canRotate);
    void FinishJumping() override;
    void ReCheckNeighbours();
    bool IsJumping() const { return isJumping; }

    // start + (target - start) * clamp01(time) + (0, sin(time * pi) * height, 0); the sine takes
    // time unclamped.
    static engine::Vector3 CalculateJumpArc(engine::Vector3 start, engine::Vector3 target, float height,
                                            float time);

    // Arc height of a jump from start to target: minJumpHeight + min(h / 10, 1) * (max - min) for a
    // horizontal distance h, or half the rise when that is larger.
    float JumpHeight(engine::Vector3 start, engine::Vector3 target) const;

    bool IsRunningJump(uint32_t jumpId) const override;
    engine::Vector3 ForcedLocalRotation() const override { return localRotationForced; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Onto the engine's list of pieces in flight (FlightList.h), which counts them under a root.
    void EnterFlightList();
    // Jump bookkeeping belongs to one live piece: a copy of a piece starts with none.
    struct Flights {
        Flights() = default;
        Flights(const Flights&) {}
        Flights& operator=(const Flights&) { return *this; }
        uint32_t lastId = 0;
        std::vector<uint32_t> running;
        std::vector<engine::Ref<engine::GameObject>> markers;
    };
    Flights flights_;

    void PlaceMarker(engine::Vector3 at, uint32_t jumpId);
    void RemoveMarkers();

    ENGINE_FIELDS(simplyMovingWithoutJump, yMovementIsFixed, simulatingLevitateDownAtEnd, simpleMovementSpeed,
                  jumpEndObject, minJumpHeight, maxJumpHeight, jumpDuration, startPosition, previousPosition,
                  startTime, isJumping, currentTarget, currentRotationAtStart, currentIsLocalPos,
                  parentAtStartOfJump, applyRotationOffsetAtDealing, applyRotationOffsetAtStackChanging,
                  localRotationForced, targetPositionOffset, changeRotationAtFinishedJump,
                  applyRotationAtFinishedJump)
    ENGINE_RUNTIME(flights_)
};

}  // namespace Morvane
