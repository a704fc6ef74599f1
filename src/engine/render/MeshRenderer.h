#pragma once

#include "engine/core/ComponentT.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the renderer's material at the object's transform.
class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
        SetSharedMaterial(std::move(material));
    }

    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr m);

    Bounds bounds() const override;
    void Collect(RenderCollector& out) override;

  private:
    MeshPtr mesh_;
    ENGINE_FIELDS(mesh_)
};

// World box of a local box under a matrix (the eight corners, transformed).
Bounds TransformBounds(const Matrix4x4& m, const float* localMin, const float* localMax);

}  // namespace engine
