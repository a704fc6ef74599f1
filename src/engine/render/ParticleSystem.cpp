/*
 * Simulates a burst on the CPU: Emit() appends particles with random direction, speed, lifetime
 * and size, and Update() ages and moves them and drops the dead. Both note a change on the
 * transform, so a render system that skips unchanged frames sees the motion.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::uint32_t g_particleSeed = 0x9E3779B9u;
}

float ParticleSystem::Next() {
    // xorshift32: cheap, private to this effect.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::OnEnable() {
    if (!playOnEnable) return;
    particles_.clear();
    Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    // Xorshift never leaves zero, so zero can stand for "not seeded yet"; setting the low bit
    // below guarantees a non-zero start.
    if (seed_ == 0) {
        g_particleSeed = g_particleSeed * 1664525u + 1013904223u;
        seed_ = g_particleSeed | 1u;
    }
    for (int i = 0; i < count; ++i) {
        // A direction on the sphere, pulled upwards by upwardBias.
        const float z = Next() * 2 - 1, a = Next() * 6.2831853f, r = std::sqrt(std::fmax(0.0f, 1 - z * z));
        Vector3 d = {r * std::cos(a), z, r * std::sin(a)};
        // With a bias of 0.8, d.y = -0.5 becomes 0.4 - 0.1 = 0.3: most downward directions are
        // turned up.
        d.y = std::fabs(d.y) * upwardBias + d.y * (1 - upwardBias);
        Particle p;
        p.velocity = d.Normalized() * (startSpeed * (0.6f + 0.4f * Next()));
        p.lifetime = startLifetime * (0.7f + 0.6f * Next());
        p.size = startSize * (0.7f + 0.6f * Next());
        particles_.push_back(p);
    }
    if (count > 0) transform().NoteChanged();
}

void ParticleSystem::Update() {
    if (particles_.empty()) return;
    transform().NoteChanged();  // what the renderer draws moves with the particles
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.offset = p.offset + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::ParticleSystem);
