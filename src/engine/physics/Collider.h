#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ComponentBase.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Engine;

// Base of the box and sphere colliders. The shape follows the object's transform (position,
// rotation and scale) at the moment of each query; nothing is simulated. A collider takes part in
// queries and trigger detection only while it is enabled on an active scene object.
class Collider : public Component {
    ENGINE_COMPONENT_BASE(Collider, Component)

  public:
    Collider();
    Collider(const Collider& o);
    // Copies the designer fields only; the copy keeps its own creation order and registration.
    Collider& operator=(const Collider& o);
    ~Collider() override;

    Vector3 center;  // local offset of the shape
    bool isTrigger = false;

    // Monotonic creation counter; the last tie-break of every query order.
    std::uint64_t creationOrder() const { return order_; }
    // Enabled, on an active scene object, not destroyed.
    bool participates() const;
    Vector3 worldCenter() const { return worldShape().center(); }

    // The shape in world space now (from the transform chain at the moment of the call).
    virtual geometry::Shape worldShape() const = 0;
    Vector3 ClosestPoint(Vector3 p) const { return geometry::ClosestPoint(worldShape(), p); }

    void OnEnable() override;
    void OnDisable() override;

    // Colliders of `engine` that take part, in creation order.
    static std::vector<Collider*> Participating(const Engine& engine);

  private:
    void Register();
    void Unregister();

    std::uint64_t order_;
    bool registered_ = false;

    ENGINE_FIELDS(center, isTrigger)
    // A copy is a new collider: its own creation order, registered when enabled.
    ENGINE_RUNTIME(order_, registered_)
};

}  // namespace engine
