/*
 * Opens a cell in exchange for a watched video. Enabling the icon notes its cell and moves it
 * under the board. A tap goes through OnSpriteClicked to the HUD's confirmation, whose callback
 * runs OnUnlock.
 */
#include "game/grid_related/locked_grid/RewardedGridHandler.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "game/GamePlayHandler.h"
#include "game/GamePlayHud.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/grid_related/locked_grid/LockIcon.h"

void RewardedGridHandler::OnEnable() {
    if (engine::GameObject* cell = lock_icon::CellOf(gameObject())) ToBeEffectedGrid = cell;
    lock_icon::MoveUnderMainGrid(gameObject());
}

void RewardedGridHandler::Update() {
    lock_icon::FaceCamera(transform(), localXRotation);
}

void RewardedGridHandler::OnPointerDown(const engine::PointerEventData&) {
    OnSpriteClicked();
}

void RewardedGridHandler::OnSpriteClicked() {
    // With no controller there is no pending power-up to respect, so the tap goes on to the
    // confirmation.
    if (GamePlayHandler* gp = GamePlayHandler::instance.get())
        if (gp->StackHammerPowerUp || gp->GridHammerStacksPowerUp || gp->SwapStacksPowerUp) return;
    // The advertisement may pay out after this icon is gone (the scene ended): the handle then
    // reads null and nothing runs.
    engine::Ref<RewardedGridHandler> self(this);
    GamePlayHud::Get().OpenWatchVideoConfirmation([self] {
        if (RewardedGridHandler* icon = self.get()) icon->OnUnlock();
    });
}

void RewardedGridHandler::OnUnlock() {
    if (engine::GameObject* cell = ToBeEffectedGrid.get())
        if (auto* lock = cell->GetComponent<DisabledGridHandler>()) lock->SetLockedGridType(-1);
    // The icon goes even when no cell was found at start-up.
    engine::Destroy(gameObject());
}

ENGINE_FIELD_CODE(RewardedGridHandler);
