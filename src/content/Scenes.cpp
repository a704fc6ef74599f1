/*
 * Gathers the registrations of separate scene and script modules into two calls. Some scenes are
 * entered here by name with their builder; other modules receive the scene manager and add their
 * own names.
 */
#include "content/Scenes.h"

#include "content/AdsTestScene.h"
#include "content/AppIconScene.h"
#include "content/AudioAnalyticsServices.h"
#include "content/ConsentScene.h"
#include "content/EmptyScene.h"
#include "content/GameDump.h"
#include "content/GamePlayScene.h"
#include "content/RenderTestScene.h"
#include "content/RewardPanels.h"
#include "content/ScreenScenes.h"
#include "content/ShowcaseGallery.h"
#include "content/ShowcaseScene.h"
#include "content/SoundTestScene.h"
#include "content/TemplateVariantScenes.h"
#include "content/UiDump.h"
#include "content/VariantScenes.h"
#include "engine/core/SceneManager.h"

namespace content {

// Needs no scene manager, so it can be called apart from the scene list.
void RegisterSimActions() {
    RegisterGameSimAction();
    RegisterUiDump();
}

void RegisterAllScenes(engine::SceneManager& scenes) {
    // One line per scene builder.
    RegisterRenderTestScene(scenes);
    // The builder is handed over as a function and not run here.
    scenes.RegisterScene("Empty", BuildEmptyScene);
    scenes.RegisterScene("AppIcon", BuildAppIcon);
    scenes.RegisterScene(kShowcaseScene, BuildShowcaseGallery);
    scenes.RegisterScene(kGamePlayScene, BuildGamePlay);
    scenes.RegisterScene(kPiesScene, BuildPies);
    scenes.RegisterScene(kSelectJumpScene, BuildSelectJump);
    scenes.RegisterScene(kDealScene, BuildDeal);
    scenes.RegisterScene(kAdsTestScene, BuildAdsTestScene);
    RegisterConsentScene(scenes);
    RegisterScreenScenes(scenes);
    // Takes no scene manager: this is service wiring done along with the list, not an entry in it.
    WireAudioAnalyticsServices();
    scenes.RegisterScene(kSoundTestScene, BuildSoundTestScene);
    RegisterTemplateVariantScenes(scenes);
    // Adds four names: the menu alone and one for each of three panels.
    RegisterRewardsScenes(scenes);
}

}  // namespace content
