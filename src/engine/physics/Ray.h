#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line; the direction is normalised on construction (zero stays zero and hits nothing).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
