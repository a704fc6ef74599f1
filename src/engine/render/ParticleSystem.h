#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A one-shot burst (match effects, rewards): `burstCount` particles leave the object's position
// when it becomes active and fly out, fall and fade over their lifetime, on game time. Drawn by
// a ParticleSystemRenderer on the same object, whose material colour tints every particle.
// Particles use their own random sequence so effects never shift the game's random numbers.
class ParticleSystem : public ComponentT<ParticleSystem> {
  public:
    struct Particle {
        Vector3 offset;  // from the object's position (particles move with it), world units
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
    };

    int burstCount = 24;
    float startLifetime = 0.7f;  // seconds, each particle varies by +-30 %
    float startSpeed = 4.0f;     // world units per second
    float startSize = 0.3f;
    float gravity = 9.0f;     // pulls along -Y
    float upwardBias = 0.8f;  // 0 = all directions, 1 = mostly up
    Color startColor = Color::white;
    bool playOnEnable = true;

    void OnEnable() override;
    void OnDisable() override { particles_.clear(); }
    void Update() override;

    // Emits a new burst now (adds to live particles).
    void Emit(int count);
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float Next();  // [0, 1)
    std::vector<Particle> particles_;
    std::uint32_t seed_ = 0;

    ENGINE_FIELDS(burstCount, startLifetime, startSpeed, startSize, gravity, upwardBias, startColor,
                  playOnEnable)
    ENGINE_RUNTIME(particles_, seed_)
};

}  // namespace engine
