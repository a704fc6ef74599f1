#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Shared by the lock icons: their start-up moves them under the board object (MainGrid), so a
// cell's children stay its pieces only; the rewarded and score icons turn to face the camera.
namespace lock_icon {

// The cell the icon was created under (its parent, when that carries a DisabledGridHandler),
// else null: an icon's start-up takes it as the cell it opens, before moving under the board.
engine::GameObject* CellOf(engine::GameObject& icon);
void MoveUnderMainGrid(engine::GameObject& icon);
// Yaw towards the main camera, then localXRotation degrees about the icon's own x axis.
void FaceCamera(engine::Transform& icon, float localXRotation);

}  // namespace lock_icon
