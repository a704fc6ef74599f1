/*
 * Turns each live particle into one camera-facing quad whose size and alpha follow its age. Both
 * methods look up the ParticleSystem on the same object at each call and keep no copy of its
 * particles; without one, bounds() is a point and Collect() adds nothing.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderCollector.h"

namespace engine {

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(Material::Particles("Particles"));
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    const Vector3 origin = transform().position();
    if (!ps || ps->particles().empty()) return Bounds(origin, Vector3::zero);
    // Starts at a particle rather than at the origin, so a burst that has flown off does not
    // stretch the box back to where it began.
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
    // Opaque drawing would ignore the alpha fade, so it becomes alpha blending in the transparent
    // queue; other blend modes keep their own queue.
    if (st.blend == BlendMode::Opaque) st.blend = BlendMode::Alpha, st.queue = Material::kQueueTransparent;
    st.cull = false;
    const Color mc = mat->color(), sc = ps->startColor;
    // Billboards: every particle faces the camera.
    const Quaternion facing = out.camera().rotation;
    const Vector3 origin = transform().position();
    for (const auto& p : ps->particles()) {
        // A zero lifetime counts as fully aged. Halfway through its life a particle has fade 1 -
        // 0.25 = 0.75 and 0.75 of its size; at the end it is transparent and half size.
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        const float fade = 1.0f - life * life;
        const float size = p.size * (1.0f - 0.5f * life);
        const Color c = {mc.r * sc.r, mc.g * sc.g, mc.b * sc.b, mc.a * sc.a * fade};
        out.Add(*MeshFactory::UnitQuad(), st, Matrix4x4::TRS(origin + p.offset, facing, {size, size, 1}), c,
                nullptr, sortingOrder());
    }
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::ParticleSystemRenderer);
