/*
 * Builds a screen of five buttons and two labels for trying out advertising by hand. Button
 * callbacks ask the MonetizationManager for an ad or a banner, and the panel component polls the
 * manager on every update to rewrite the labels. The manager is looked up again at each use and
 * may be absent, in which case a press shows nothing. The panel lends the manager a player record
 * of its own and takes it back when destroyed.
 */
#include "content/AdsTestScene.h"

#include <memory>
#include <string>

#include "content/MonetizationSetup.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKit.h"
#include "game/GameData.h"
#include "game/monetization/handling/AdmobMonetization.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "sdk/consent/ConsentInformation.h"

namespace content {

namespace ui = engine::ui;

namespace {

using MonetizationDravell::MonetizationManager;

// Drives the buttons and keeps the labels current. Holds its own player record for RemoveAds
// (the game manager's takes its place in the game).
class AdsTestPanel : public engine::ComponentT<AdsTestPanel> {
  public:
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Text> coinsText;
    int coins = 0;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    ENGINE_FIELDS(status, coinsText, coins)
    ENGINE_RUNTIME(data)

    void Start() override {
        // The record is lent only when the manager has none, so a record already set by the game
        // is not replaced. Gdata is a raw pointer, and the panel's shared_ptr keeps the record
        // alive.
        if (auto m = MonetizationManager::instance.get(); m && !m->Gdata) m->Gdata = data.get();
    }
    void OnDestroy() override {
        // Clears the pointer only if it still names this panel's record. Without the reset the
        // manager would keep a pointer to freed memory; without the comparison it could lose a
        // record set by someone else.
        if (auto m = MonetizationManager::instance.get(); m && m->Gdata == data.get()) m->Gdata = nullptr;
    }
    void Rewarded() {
        MonetizationManager* m = MonetizationManager::instance.get();
        if (!m) return;
        // The reward may arrive after the scene is gone, so the callback holds a Ref and tests it,
        // where a captured this could dangle.
        engine::Ref<AdsTestPanel> self(this);
        // As the game manager does: the pending action first, then the request.
        m->RewardedFunc() = [self] {
            if (self) self->coins += 10;
        };
        m->ShowRewarded();
    }
    void Update() override {
        MonetizationManager* m = MonetizationManager::instance.get();
        // Written before the early return below, so the coin count stays current even when there
        // is no manager.
        if (coinsText) coinsText->text = "Coins from rewarded ads: " + std::to_string(coins);
        if (!status || !m || !m->Admob) return;
        auto yes = [](bool b) { return b ? "yes" : "no"; };
        using sdk::consent::ConsentInformation;
        status->text = std::string("ready ") + yes(m->sdkReady()) + "  interstitial " +
                       yes(m->Admob->IsInterstitialLoaded()) + "  rewarded " +
                       yes(m->Admob->IsRewardedLoaded()) + "  banner " + yes(m->Admob->BannerLoaded) +
                       "  app open " + yes(m->AppOpen && m->AppOpen->IsAppOpenLoaded()) + "\nconsent " +
                       ConsentInformation::Name(ConsentInformation::GetConsentStatus()) + "  remove ads " +
                       yes(m->RemoveAdsChecker());
    }
};

}  // namespace

void BuildAdsTestScene(engine::Engine& engine) {
    engine::GameObject* camera = engine.CreateGameObject("Main Camera");
    camera->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    camera->AddComponent<engine::Camera>();
    EnsureMonetizationServices(engine);

    const ui::Style& st = ui::DefaultStyle();
    engine::GameObject* root = ui::CanvasRoot(engine, "Ads Test");
    ui::Panel(root->transform(), "Background", {0.5f, 0.5f}, {0, 0}, {1080, 1920},
              engine::Color(0.90f, 0.93f, 0.98f, 1));
    auto* panel = root->AddComponent<AdsTestPanel>();
    ui::Label(root->transform(), "Title", "Advertising test", {0.5f, 1}, {0, -160}, {1000, 100}, 72, st.text);
    panel->status =
        ui::Label(root->transform(), "Status", "", {0.5f, 1}, {0, -300}, {1040, 120}, 34, st.text);
    panel->coinsText =
        ui::Label(root->transform(), "Coins", "", {0.5f, 1}, {0, -420}, {1000, 80}, 48, st.text);

    // The callbacks capture this Ref instead of the raw pointer, so a press after the panel is
    // destroyed does nothing.
    engine::Ref<AdsTestPanel> p(panel);
    struct Entry {
        const char* name;
        std::function<void()> fn;
    };
    const Entry entries[] = {
        {"Interstitial",
         [] {
             if (auto* m = MonetizationManager::instance.get()) m->ShowInterstitial(true);
         }},
        {"Rewarded",
         [p] {
             if (p) p->Rewarded();
         }},
        {"Banner On",
         [] {
             if (auto* m = MonetizationManager::instance.get()) m->ShowBanner(true);
         }},
        {"Banner Off",
         [] {
             if (auto* m = MonetizationManager::instance.get()) m->ShowBanner(false);
         }},
        {"Remove Ads",
         [p] {
             if (!p) return;
             // Sets the flag on the panel's own record, which the manager reads only while its
             // Gdata points there. The flag alone does not touch a banner already on screen, so
             // the banner is switched off as well.
             p->data->RemoveAds = true;
             if (auto* m = MonetizationManager::instance.get()) m->ShowBanner(false);
         }},
    };
    // Offsets run from -600 to -1280 in steps of 170. With buttons 130 high, that leaves a gap of
    // 40 between them.
    float y = -600;
    for (const Entry& e : entries) {
        // The entry's name serves as both object name and caption, so rewording a caption also
        // changes the path by which the button is found.
        engine::GameObject* g =
            ui::Panel(root->transform(), e.name, {0.5f, 1}, {0, y}, {640, 130}, st.accent, 32);
        auto* b = g->AddComponent<engine::Button>();
        b->targetGraphic = g->GetComponent<engine::Image>();
        b->onClick.AddListener(e.fn);
        ui::Label(g->transform(), "Caption", e.name, {0.5f, 0.5f}, {0, 0}, {640, 130}, 54, st.onAccent);
        y -= 170;
    }
}

}  // namespace content
