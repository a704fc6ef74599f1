#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Engine;

// Base of the box and sphere colliders. The shape follows the object's transform (position,
// rotation and scale) at the moment of each query; nothing is simulated. A collider takes part in
// queries and trigger detection only while it is enabled on an active scene object.
class Collider : public Component {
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
    Vector3 worldCenter() const;

    // Shape queries in world space (the geometry engine::geometry implements).
    virtual std::optional<geometry::ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir,
                                                            float maxDistance) const = 0;
    virtual std::optional<geometry::ContactHit> Raycast(Vector3 origin, Vector3 dir,
                                                        float maxDistance) const = 0;
    virtual bool Overlaps(const Collider& other) const = 0;
    virtual bool OverlapsSphere(const geometry::Sphere& s) const = 0;
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Colliders of `engine` that take part, in creation order.
    static std::vector<Collider*> Participating(const Engine& engine);

  private:
    void Register();
    void Unregister();

    std::uint64_t order_;
    bool registered_ = false;
};

}  // namespace engine
