/*
 * Finds an icon's cell, moves the icon under the board and turns it to the camera. CellOf reads
 * the parent that MoveUnderMainGrid replaces, so it has to run first.
 */
#include "game/grid_related/locked_grid/LockIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/GamePlayHandler.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"

namespace lock_icon {

engine::GameObject* CellOf(engine::GameObject& icon) {
    engine::Transform* parent = icon.transform().parent();
    return parent && parent->GetComponent<DisabledGridHandler>() ? &parent->gameObject() : nullptr;
}

void MoveUnderMainGrid(engine::GameObject& icon) {
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp) return;
    if (engine::GameObject* grid = gp->MainGrid.get()) icon.transform().SetParent(&grid->transform(), true);
}

void FaceCamera(engine::Transform& icon, float localXRotation) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // Runs from camera to icon, so the icon's forward axis points away from the camera.
    engine::Vector3 d = icon.position() - cam->transform().position();
    // Without the height the turn is yaw only: (3, -8, 4) becomes (3, 0, 4).
    d.y = 0;
    const engine::Quaternion look = engine::Quaternion::LookRotation(d, engine::Vector3::up);
    icon.SetRotation(look * engine::Quaternion::AngleAxis(localXRotation, engine::Vector3::right));
}

}  // namespace lock_icon
