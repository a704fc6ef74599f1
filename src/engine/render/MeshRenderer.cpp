/*
 * Submits one mesh per renderer: Collect() places it with the object's world matrix, and bounds()
 * runs the mesh's local box through that same matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderCollector.h"

namespace engine {

void MeshRenderer::SetMesh(MeshPtr m) {
    mesh_ = std::move(m);
    // Swapping the mesh leaves the pose alone, so the change is noted by hand for the render
    // system's check on whether to collect again.
    transform().NoteChanged();
}

Bounds TransformBounds(const Matrix4x4& m, const float* lo, const float* hi) {
    Bounds b(m.MultiplyPoint3x4({lo[0], lo[1], lo[2]}), Vector3::zero);
    // Corner 0 seeds the box and the bits of k pick the others: k = 5 takes high x, low y, high z.
    for (int k = 1; k < 8; ++k)
        b.Encapsulate(
            m.MultiplyPoint3x4({k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]}));
    return b;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Bounds(transform().position(), Vector3::zero);
    return TransformBounds(transform().localToWorldMatrix(), mesh_->boundsMin(), mesh_->boundsMax());
}

void MeshRenderer::Collect(RenderCollector& out) {
    const Material* m = drawnMaterial();
    if (!m || !mesh_) return;
    out.Add(*mesh_, *m, transform().localToWorldMatrix(), m->color(), nullptr, sortingOrder());
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::MeshRenderer);
