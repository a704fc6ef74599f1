/*
 * Reads and sets renderer colours and materials while tolerating null pointers, and disables
 * groups of components beneath a root object.
 */
#include "morvane/RenderAccess.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace Morvane {

engine::Color MaterialColor(const engine::MeshRenderer* renderer) {
    return renderer ? renderer->color() : engine::Color::white;
}

void SetMaterialColor(engine::MeshRenderer* renderer, const engine::Color& color) {
    if (!renderer) return;
    // A renderer without a material drops the colour silently.
    if (engine::Material* m = renderer->material()) m->SetColor(color);
}

void SetMaterial(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material) {
    // A null material leaves the current one in place rather than clearing it.
    if (renderer && material) renderer->SetSharedMaterial(material);
}

// Disables the components while the objects stay active. Which ones were enabled before is not
// recorded, so a caller that wants to undo this must remember it.
void SwitchOffMeshesAndColliders(engine::GameObject& root) {
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(false);
    for (auto* c : root.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
}

// Builds on the mesh and collider switch, so a change there affects this one too.
void SwitchOffLooksAndColliders(engine::GameObject& root) {
    SwitchOffMeshesAndColliders(root);
    for (auto* s : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) s->SetEnabled(false);
    for (auto* t : root.GetComponentsInChildren<engine::TextMesh>(true)) t->SetEnabled(false);
}

}  // namespace Morvane
