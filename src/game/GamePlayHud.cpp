/*
 * Keeps one pointer to the display in use; Get hands out that one, or a shared do-nothing object,
 * so callers need no null check.
 */
#include "game/GamePlayHud.h"

#include "game/GameManager.h"

namespace {
GamePlayHud* installed = nullptr;
}  // namespace

GamePlayHud::~GamePlayHud() {
    Uninstall(this);
}

void GamePlayHud::OpenWatchVideoConfirmation(std::function<void()> rewardedFunc) {
    // No confirmation screen: the request goes straight to the advertisement.
    if (GameManager* gm = GameManager::instance.get()) gm->ShowRewarded(std::move(rewardedFunc));
}

GamePlayHud& GamePlayHud::Get() {
    static GamePlayHud fallback;
    return installed ? *installed : fallback;
}

void GamePlayHud::Install(GamePlayHud* hud) {
    installed = hud;
}

void GamePlayHud::Uninstall(GamePlayHud* hud) {
    // If a newer display was installed meanwhile, the old one's destructor must leave it in place.
    if (installed == hud) installed = nullptr;
}
