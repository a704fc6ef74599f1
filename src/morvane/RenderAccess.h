#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Material;
}  // namespace engine

// The few renderer operations the template needs, in one place: the colour of a piece lives
// only in its renderer's own material instance, and several components switch looks off.
namespace Morvane {

// White when there is no renderer or no material (the "no colour" value of the puzzle).
engine::Color MaterialColor(const engine::MeshRenderer* renderer);
void SetMaterialColor(engine::MeshRenderer* renderer, const engine::Color& color);
void SetMaterial(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material);

// Every mesh renderer and collider under root (inactive objects included).
void SwitchOffMeshesAndColliders(engine::GameObject& root);
// Mesh renderers, texts (screen and world), images, sprite renderers and colliders under root.
void SwitchOffLooksAndColliders(engine::GameObject& root);

}  // namespace Morvane
