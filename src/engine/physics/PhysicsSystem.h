#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/Subsystem.h"

namespace engine {

class Engine;

// Trigger-enter detection at frame step 2. Colliders are moved by setting transforms, never
// simulated, so entry is a change of overlap state between two frames: a pair (at least one of
// them a trigger) that overlaps now and did not at the previous check gets OnTriggerEnter on
// the components of both objects, each told the other collider. That includes a collider placed
// straight inside a trigger and a trigger created around a collider.
class PhysicsSystem : public Subsystem {
  public:
    explicit PhysicsSystem(Engine& engine) : engine_(engine) {}

    // The engine's physics system, added on first use.
    static PhysicsSystem& Install(Engine& engine);

    void OnTriggers() override;
    std::size_t overlappingPairs() const { return previous_.size(); }

  private:
    Engine& engine_;
    // Pairs by creation order (smaller first), so destroyed colliders leave no dangling keys.
    std::set<std::pair<std::uint64_t, std::uint64_t>> previous_;
};

}  // namespace engine
