/*
 * Passes the template's questions and notifications on to the live game objects. The static
 * instances are looked up on each call and no pointer is kept, so scene changes leave nothing
 * stale here. When the target is absent, a query answers 0 or false and a notification does
 * nothing.
 */
#include "game/GameHost.h"

#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/tutorial_handlers/TutorialHandler.h"

namespace {
GamePlayHandler* Level() {
    return GamePlayHandler::instance.get();
}
}  // namespace

// The override wins from 0 upward: levelForTemplate = 0 gives level index 0 even to a player at
// index 7, while -1 falls through to the record.
int GameHost::PlayerLevel() const {
    if (levelForTemplate >= 0) return levelForTemplate;
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->GData ? gm->GData->PlayerLevel : 0;
}

void GameHost::Vibrate() {
    if (GameManager* gm = GameManager::instance.get()) gm->Vibrate();
}

bool GameHost::StackHammerPowerUp() const {
    return Level() && Level()->StackHammerPowerUp;
}
bool GameHost::SwapStacksPowerUp() const {
    return Level() && Level()->SwapStacksPowerUp;
}
bool GameHost::GridHammerStacksPowerUp() const {
    return Level() && Level()->GridHammerStacksPowerUp;
}
bool GameHost::RefreshComingStacksPowerUp() const {
    return Level() && Level()->RefreshComingStacksPowerUp;
}

void GameHost::OnStackPieceDestroy() {
    if (GamePlayHandler* gp = Level()) gp->OnStackPieceDestroy();
}

void GameHost::StartFindingSameStackAndDeletionProcess() {
    if (GamePlayHandler* gp = Level()) gp->StartFindingSameStackAndDeletionProcess();
}

void GameHost::StartCheckForFail() {
    if (GamePlayHandler* gp = Level()) gp->StartCheckForFail();
}

GameHost& GameHost::Shared() {
    static GameHost host;
    return host;
}

void GameHost::CheckPointUpdated() {
    if (TutorialHandler* t = TutorialHandler::instance.get()) t->CheckPointUpdated();
}
