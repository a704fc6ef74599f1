#include "content/ScreenScenes.h"

#include "content/GamePlayScene.h"
#include "content/ScreenKit.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameManager.h"
#include "game/panel_handlers/LevelEndHandlers.h"
#include "game/panel_handlers/MenuHandlers.h"

namespace content {

using engine::GameObject;
using engine::Vector2;
using namespace screen;

namespace {

// Screens without a world still clear the frame with the board's sky.
void SkyCamera(engine::Engine& e) {
    GameObject* cam = e.CreateGameObject("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kSky);
}

MainMenuHandler* Menu() {
    return MainMenuHandler::instance.get();
}

template <class F>
std::function<void()> OnMenu(F f) {
    return [f] {
        if (MainMenuHandler* m = Menu()) {
            m->OnGenericBtnClick();
            f(*m);
        }
    };
}

void BuildSettingPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "SettingPanel", {900, 860}, "Settings");
    engine::Transform& card = CardOf(panel);
    auto* h = panel->AddComponent<SettingPanelHandler>();
    ui::Label(card, "SoundLabel", "Sound", {0.5f, 1}, {-230, -250}, {300, 70}, 52, kInk);
    h->SoundSlider = ui::TrackSlider(card, "SoundSlider", {0.5f, 1}, {130, -250}, {420, 64}, 0, 1, false, 1);
    ui::Label(card, "MusicLabel", "Music", {0.5f, 1}, {-230, -390}, {300, 70}, 52, kInk);
    h->MusicSlider = ui::TrackSlider(card, "MusicSlider", {0.5f, 1}, {130, -390}, {420, 64}, 0, 1, false, 1);
    ui::Label(card, "VibrationLabel", "Vibration", {0.5f, 1}, {-230, -540}, {300, 70}, 52, kInk);
    h->VibrationToggle =
        ui::IconToggle(card, "VibrationToggle", "vibration", {0.5f, 1}, {130, -540}, 136, true);
    engine::Ref<SettingPanelHandler> ref(h);
    h->SoundSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* s = ref.get()) s->OnSoundChanged(v);
    });
    h->MusicSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* s = ref.get()) s->OnMusicChanged(v);
    });
    h->VibrationToggle->onValueChanged.AddListener([ref](bool) {
        if (auto* s = ref.get()) s->OnVibrationChanged();
    });
    Pill(card, "Close", "Close", {0.5f, 0}, {0, 110}, {420, 140}, kBlue, "", OnMenu([ref](MainMenuHandler&) {
             if (auto* s = ref.get()) s->Close();
         }));
    menu.SettingPanel = panel;
}

void BuildShopPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "ShopPanel", {960, 1180}, "Coin shop");
    engine::Transform& card = CardOf(panel);
    auto* h = panel->AddComponent<ShopPanelHandler>();
    engine::Ref<ShopPanelHandler> ref(h);
    for (int i = 0; i < ShopPanelHandler::kPacks; ++i) {
        const float x = i % 2 == 0 ? -215.0f : 215.0f;
        const float y = -270.0f - 200.0f * static_cast<float>(i / 2);
        Pill(card, "Pack " + std::to_string(i + 1), "+" + std::to_string(ShopPanelHandler::kPackCoins[i]),
             {0.5f, 1}, {x, y}, {380, 150}, kGold, "coin", OnMenu([ref, i](MainMenuHandler&) {
                 if (auto* s = ref.get()) s->BuyPack(i);
             }));
    }
    ui::Label(card, "Note", "Free in this build", {0.5f, 0}, {0, 260}, {700, 60}, 40, kInk);
    Pill(card, "Close", "Close", {0.5f, 0}, {0, 120}, {420, 140}, kBlue, "", OnMenu([ref](MainMenuHandler&) {
             if (auto* s = ref.get()) s->Close();
         }));
    menu.ShopPanel = panel;
}

void BuildRemoveAdsPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "RemoveAdsConfirmationPanel", {900, 700}, "Remove ads?");
    engine::Transform& card = CardOf(panel);
    ui::Label(card, "Text", "No more banners or\nbreaks between levels.", {0.5f, 0.5f}, {0, 40}, {800, 180},
              50, kInk);
    Pill(card, "Yes", "Remove", {0.5f, 0}, {-200, 130}, {360, 140}, kGreen, "",
         OnMenu([](MainMenuHandler& m) { m.OnBuyRemoveAds(); }));
    Pill(card, "No", "Not now", {0.5f, 0}, {200, 130}, {360, 140}, kRed, "",
         OnMenu([](MainMenuHandler& m) { m.CloseRemoveAdsPopUp(); }));
    menu.RemoveAdsConfirmationPanel = panel;
}

void BuildOfflineTemplate(engine::Engine& e) {
    e.templates().Add("OfflinePanel", [](GameObject& root) {
        root.AddComponent<engine::Canvas>()->sortingOrder = 100;
        root.GetComponent<engine::Canvas>()->matchWidthOrHeight = 0;
        root.AddComponent<engine::RectTransform>();
        GameObject* panel = Modal(root.transform(), "Panel", {880, 640}, "No internet");
        panel->SetActive(true);
        engine::Transform& card = CardOf(panel);
        ui::Label(card, "Text", "Check your connection\nand try again.", {0.5f, 0.5f}, {0, 30}, {780, 180},
                  50, kInk);
        Pill(card, "Retry", "Retry", {0.5f, 0}, {0, 120}, {420, 140}, kBlue);
        // The handler wires Panel/Card/Retry of each copy.
        root.AddComponent<NoInternetPanelHandler>();
    });
}

}  // namespace

void EnsureScreenTemplates(engine::Engine& e) {
    auto& lib = e.templates();
    if (!lib.Has("OfflinePanel")) BuildOfflineTemplate(e);
    if (GameManager* gm = GameManager::instance.get())
        if (!gm->OfflinePanel) gm->OfflinePanel = lib.GetMutable("OfflinePanel");
}

void BuildStartLoading(engine::Engine& e) {
    EnsureLongLivedManagers(e);
    EnsureScreenTemplates(e);
    SkyCamera(e);
    GameObject* canvas = Canvas("Splash", 0);
    canvas->AddComponent<StartLoadingHandler>();
    engine::Transform& c = canvas->transform();
    Fill(c, "Background", kSky)->GetComponent<engine::Image>()->raycastTarget = false;
    Title(c, {0.5f, 0.5f}, {0, 120}, 1.2f);
    ui::Label(c, "Tagline", "Stack. Match. Clear.", {0.5f, 0.5f}, {0, -260}, {900, 90}, 60, kWhite);
}

void BuildLoading(engine::Engine& e) {
    EnsureLongLivedManagers(e);
    EnsureScreenTemplates(e);
    SkyCamera(e);
    GameObject* canvas = Canvas("Loading", 0);
    engine::Transform& c = canvas->transform();
    Fill(c, "Background", kSky)->GetComponent<engine::Image>()->raycastTarget = false;
    Title(c, {0.5f, 0.5f}, {0, 200}, 1.0f);
    ui::Label(c, "Text", "Loading...", {0.5f, 0.5f}, {0, -170}, {700, 80}, 56, kWhite);
    engine::Slider* bar = ui::TrackSlider(c, "Bar", {0.5f, 0.5f}, {0, -280}, {760, 60}, 0, 1, false, 0);
    bar->interactable = false;
    // A progress bar, not a control: no knob.
    if (engine::Transform* knob = bar->transform().Find("Handle")) knob->gameObject().SetActive(false);
    canvas->AddComponent<LoadingHandler>()->theSlider = bar;
}

void BuildMainMenu(engine::Engine& e) {
    EnsureLongLivedManagers(e);
    EnsureScreenTemplates(e);
    SkyCamera(e);
    GameObject* canvas = Canvas("Menu", 0);
    auto* menu = canvas->AddComponent<MainMenuHandler>();
    engine::Transform& c = canvas->transform();
    Fill(c, "Background", kSky)->GetComponent<engine::Image>()->raycastTarget = false;

    GameObject* main = e.CreateGameObject("MainPanel", &c);
    main->AddComponent<engine::RectTransform>()->Anchor({0, 0}, {1, 1}).Place({0, 0}, {0, 0});
    menu->MainPanel = main;
    engine::Transform& m = main->transform();

    menu->CoinTxt = CoinPill(m, "CoinPanel", {1, 1}, {-200, -110});
    Round(m, "SettingsBtn", "settings", {0, 1}, {110, -110}, 140, kBlue, "",
          OnMenu([](MainMenuHandler& h) { h.OpenSettingPanel(); }));

    Title(m, {0.5f, 0.5f}, {0, 380}, 1.0f);
    menu->LevelTxt = ui::Label(m, "LevelTxt", "Level 1", {0.5f, 0.5f}, {0, 80}, {600, 100}, 76, kWhite);
    Pill(m, "PlayBtn", "PLAY", {0.5f, 0.5f}, {0, -80}, {560, 180}, kGreen, "play",
         OnMenu([](MainMenuHandler& h) { h.OnPlayBtnClick(); }));

    Round(m, "ShopBtn", "coin", {0.5f, 0}, {-300, 420}, 150, kGold, "Shop",
          OnMenu([](MainMenuHandler& h) { h.OpenShopPanel(); }));
    Round(m, "SpinBtn", "star", {0.5f, 0}, {-100, 420}, 150, kPurple, "Spin",
          OnMenu([](MainMenuHandler& h) { h.OpenSpinWheelPanel(); }));
    Round(m, "LuckyBoxBtn", "key", {0.5f, 0}, {100, 420}, 150, kRed, "Lucky box",
          OnMenu([](MainMenuHandler& h) { h.OpenLuckyBoxPanel(); }));
    menu->DailyRewardBtn = Round(m, "DailyRewardBtn", "gift", {0.5f, 0}, {300, 420}, 150, kGreen, "Daily",
                                 OnMenu([](MainMenuHandler& h) { h.OpenDailyReward(); }));
    menu->RemoveAdsBtn = &Pill(m, "RemoveAdsBtn", "Remove ads", {0.5f, 0}, {0, 170}, {520, 136}, kBlue,
                               "close", OnMenu([](MainMenuHandler& h) { h.OpenRemoveAdsPopUp(); }))
                              ->gameObject();

    BuildSettingPanel(c, *menu);
    BuildShopPanel(c, *menu);
    BuildRemoveAdsPanel(c, *menu);
}

void RegisterScreenScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kStartLoadingScene, BuildStartLoading);
    scenes.RegisterScene(kMainMenuScene, BuildMainMenu);
    scenes.RegisterScene(kLoadingScene, BuildLoading);
}

}  // namespace content
