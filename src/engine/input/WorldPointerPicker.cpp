/*
 * Casts the main camera's ray through a screen point and fills the pick from the hit; with no
 * camera or no hit it returns false and leaves the pick untouched.
 */
#include "engine/input/WorldPointerPicker.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

bool WorldPointerPicker::ClaimPointer(Vector2 screen, PointerPick& out) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f)), hit, Mathf::Infinity,
                          layerMask_))
        return false;
    out.object = hit.gameObject();
    out.worldPosition = hit.point;
    out.hasWorldPosition = true;
    return true;
}

}  // namespace engine
