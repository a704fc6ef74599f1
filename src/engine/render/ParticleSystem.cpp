#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderCollector.h"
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
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::OnEnable() {
    if (!playOnEnable) return;
    particles_.clear();
    Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    if (seed_ == 0) {
        g_particleSeed = g_particleSeed * 1664525u + 1013904223u;
        seed_ = g_particleSeed | 1u;
    }
    for (int i = 0; i < count; ++i) {
        // A direction on the sphere, pulled upwards by upwardBias.
        const float z = Next() * 2 - 1, a = Next() * 6.2831853f, r = std::sqrt(std::fmax(0.0f, 1 - z * z));
        Vector3 d = {r * std::cos(a), z, r * std::sin(a)};
        d.y = std::fabs(d.y) * upwardBias + d.y * (1 - upwardBias);
        Particle p;
        p.velocity = d.Normalized() * (startSpeed * (0.6f + 0.4f * Next()));
        p.lifetime = startLifetime * (0.7f + 0.6f * Next());
        p.size = startSize * (0.7f + 0.6f * Next());
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.offset = p.offset + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(Material::Particles("Particles"));
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    const Vector3 origin = transform().position();
    if (!ps || ps->particles().empty()) return Bounds(origin, Vector3::zero);
    Bounds b(origin + ps->particles()[0].offset, Vector3::zero);
    for (const auto& p : ps->particles()) {
        b.Encapsulate(origin + p.offset + Vector3::one * (p.size * 0.5f));
        b.Encapsulate(origin + p.offset - Vector3::one * (p.size * 0.5f));
    }
    return b;
}

void ParticleSystemRenderer::Collect(RenderCollector& out) {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    const Material* mat = drawnMaterial();
    if (!ps || !mat || ps->particles().empty()) return;
    DrawState st = DrawState::Of(*mat);
    st.shader = ShaderKind::Particle;
    if (st.blend == BlendMode::Opaque) st.blend = BlendMode::Alpha, st.queue = Material::kQueueTransparent;
    st.cull = false;
    const Color mc = mat->color(), sc = ps->startColor;
    // Billboards: every particle faces the camera.
    const Quaternion facing = out.camera().rotation;
    const Vector3 origin = transform().position();
    for (const auto& p : ps->particles()) {
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        const float fade = 1.0f - life * life;
        const float size = p.size * (1.0f - 0.5f * life);
        const Color c = {mc.r * sc.r, mc.g * sc.g, mc.b * sc.b, mc.a * sc.a * fade};
        out.Add(*MeshFactory::UnitQuad(), st, Matrix4x4::TRS(origin + p.offset, facing, {size, size, 1}), c,
                nullptr, sortingOrder());
    }
}

}  // namespace engine
