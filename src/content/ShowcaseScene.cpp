#include "content/ShowcaseScene.h"

#include "content/BoardBuilders.h"
#include "content/BoardDump.h"
#include "content/BoardFile.h"
#include "content/TemplateSounds.h"
#include "engine/core/Engine.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/Host.h"
#include "morvane/ShowcaseHost.h"
#include "morvane/ShowcaseParent.h"

namespace content {

void RegisterShowcaseScene(engine::Engine& engine) {
    engine.scenes().RegisterScene(kShowcaseScene, BuildShowcase);
}

void BuildShowcase(engine::Engine& e) {
    // Without the game around it the board still clears its completed runs.
    Morvane::Host::Install(&Morvane::ShowcaseHost::Shared());
    Morvane::ShowcaseHost::Shared().ResetClearedPieces();
    RegisterBoardTemplates(e);
    // The sim dump's `board` section reads this board.
    RegisterBoardDump();

    engine::GameObject* root = e.CreateGameObject("Showcase");
    root->AddComponent<Morvane::ShowcaseParent>();
    AddTemplateSounds(*root);
    e.CreateGameObject("CheckQueue", &root->transform())->AddComponent<Morvane::CheckNeighboursQueue>();

    BuildClassicBoard(e, *root);

    if (const auto& pending = PendingBoard()) ApplyBoardSetup(*root, *pending);
}

}  // namespace content
