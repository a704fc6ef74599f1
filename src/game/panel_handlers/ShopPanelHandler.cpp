/*
 * Grants the coins of a chosen pack through GameManager: BuyPack(2) adds 500, and an index outside
 * 0 to 5 does nothing.
 */
#include "game/panel_handlers/ShopPanelHandler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"

void ShopPanelHandler::BuyPack(int pack) {
    if (pack < 0 || pack >= kPacks) return;
    if (GameManager* gm = GameManager::instance.get())
        gm->AddCoins(static_cast<float>(kPackCoins[pack]));  // saves
}

void ShopPanelHandler::Close() {
    gameObject().SetActive(false);
}

ENGINE_FIELD_CODE(ShopPanelHandler);
