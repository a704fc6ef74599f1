/*
 * Runs a score-lock icon from start-up to its end. Enabling it notes the cell above it, moves it
 * under the board and adds it to the controller's list, whose length picks the threshold text. It
 * faces the camera each frame until OnUnlock or the grid hammer opens the cell, and both end in
 * DestroyIcon.
 */
#include "game/grid_related/locked_grid/LockedGridHandler.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "game/GamePlayHandler.h"
#include "game/GameServices.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/grid_related/locked_grid/LockIcon.h"

const char* LockedGridHandler::ThresholdText(int n) {
    switch (n) {
        case 1:
            return "50";
        case 2:
            return "100";
        case 3:
            return "200";
        default:
            return "";
    }
}

void LockedGridHandler::OnEnable() {
    if (engine::GameObject* cell = lock_icon::CellOf(gameObject())) ToBeEffectedGrid = cell;
    lock_icon::MoveUnderMainGrid(gameObject());
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp) return;
    gp->TotalLockedGrids.emplace_back(&gameObject());
    // The icon has just added itself: with one lock listed before it, the size is 2 and the text
    // is 100.
    const char* text = ThresholdText(static_cast<int>(gp->TotalLockedGrids.size()));
    if (!*text) return;  // a fourth score lock keeps the template's text
    if (engine::GameObject* label = ScoreNeededToUnlock.get())
        if (auto* mesh = label->GetComponent<engine::TextMesh>()) mesh->SetText(text);
}

void LockedGridHandler::Update() {
    lock_icon::FaceCamera(transform(), localXRotation);
}

void LockedGridHandler::OnUnlock() {
    if (auto& fx = GameServices::Get().playEffect) fx("UnlockGridSound");
    if (engine::GameObject* cell = ToBeEffectedGrid.get())
        if (auto* lock = cell->GetComponent<DisabledGridHandler>()) lock->SetLockedGridType(-1);
    DestroyIcon();
}

void LockedGridHandler::OnPowerUpUseRequest(const std::function<void()>& OnSuccess) {
    if (engine::GameObject* cell = ToBeEffectedGrid.get()) {
        // Sets the kind and the collider directly, where OnUnlock goes through
        // SetLockedGridType(-1). Unlike that path, this one plays no sound and does not activate
        // the cell.
        if (auto* lock = cell->GetComponent<DisabledGridHandler>())
            lock->MyLockType = DisabledGridHandler::LockedGridType::None;
        if (auto* box = cell->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    }
    if (OnSuccess) OnSuccess();
    DestroyIcon();
}

void LockedGridHandler::DestroyIcon() {
    engine::Destroy(ScoreNeededToUnlock.get());
    engine::Destroy(gameObject());
}

ENGINE_FIELD_CODE(LockedGridHandler);
