#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Material;
class Mesh;

// The parts of a material that decide how an item is drawn.
struct DrawState {
    const Texture2D* texture = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool cull = true;
    int queue = 2000;
    static DrawState Of(const Material& m);
};

// What one renderer asks to draw this frame, before batching.
struct RenderItem {
    const Mesh* mesh = nullptr;
    const Texture2D* texture = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool cull = true;
    int queue = 2000;
    int sortingOrder = 0;
    float depth = 0;          // along the camera's view direction
    std::uint32_t order = 0;  // submission order (hierarchy order of the renderers)
    bool underPile = false;   // an equal prism stands on it: its cap's middle is not drawn
    InstanceData data;
};

// Gathers the items of one camera and turns them into a pass of instanced batches. Opaque items
// are grouped by mesh + material state and drawn front to back (cheap on a software rasteriser:
// the pieces of a pile hide each other); transparent items are drawn after them by queue and
// sorting order, batched per kind and back to front inside a batch.
class RenderCollector {
  public:
    explicit RenderCollector(const CameraProjection& camera);

    const CameraProjection& camera() const { return camera_; }
    Vector3 cameraForward() const { return forward_; }

    // Both return the new item's instance data (valid until the next Add) for effect parameters.
    InstanceData& Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, Color color,
                      const float* uvRect = nullptr, int sortingOrder = 0) {
        return Add(mesh, DrawState::Of(material), model, color, uvRect, sortingOrder);
    }
    InstanceData& Add(const Mesh& mesh, const DrawState& state, const Matrix4x4& model, Color color,
                      const float* uvRect = nullptr, int sortingOrder = 0);
    const std::vector<RenderItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    // Sorts, batches and fills `pass` (viewProj, instances, batches).
    void BuildPass(RenderPass& pass);

  private:
    // Marks the opaque prisms another copy of the same mesh stands on (see PileCap).
    void MarkPiles();

    CameraProjection camera_;
    Vector3 forward_;
    std::vector<RenderItem> items_;
};

}  // namespace engine
