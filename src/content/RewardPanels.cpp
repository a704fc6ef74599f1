#include "content/RewardPanels.h"

#include <string>

#include "content/ScreenScenes.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/RewardEffectHandler.h"
#include "game/panel_handlers/DailyRewardHandler.h"
#include "game/panel_handlers/MenuHandlers.h"

namespace content {

using namespace engine;

namespace {

const Color kInk{0.18f, 0.20f, 0.32f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.76f, 0.18f, 1};
const Color kGreen{0.25f, 0.72f, 0.40f, 1};
const Color kRed{0.90f, 0.33f, 0.33f, 1};
const Color kPurple{0.42f, 0.27f, 0.72f, 1};

GameObject* Node(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* g = parent.gameObject().engine().CreateGameObject(name, &parent);
    g->AddComponent<RectTransform>()->Anchor(anchor, anchor).Place(at, size);
    return g;
}

Image* Icon(Transform& parent, const std::string& name, const std::string& icon, Vector2 at, float size,
            Color c) {
    GameObject* g = Node(parent, name, {0.5f, 0.5f}, at, {size, size});
    auto* img = g->AddComponent<Image>();
    img->sprite = IconAtlas::Get().Find(icon);
    img->color = c;
    img->raycastTarget = false;
    return img;
}

Image* Flat(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, Color c,
            float radius) {
    Image* img = ui::Panel(parent, name, anchor, at, size, c, radius)->GetComponent<Image>();
    img->raycastTarget = false;
    return img;
}

// A rounded button with a caption (and an icon before it).
Button* Pill(Transform& parent, const std::string& name, const std::string& caption, Vector2 at, Vector2 size,
             Color c, const std::string& icon = "") {
    GameObject* g = ui::Panel(parent, name, {0.5f, 0.5f}, at, size, c, size.y / 2);
    auto* b = g->AddComponent<Button>();
    b->targetGraphic = g->GetComponent<Image>();
    float textX = 0;
    if (!icon.empty()) {
        Icon(g->transform(), "Icon", icon, {-size.x / 2 + size.y * 0.55f, 0}, size.y * 0.55f, kWhite);
        textX = size.y * 0.4f;
    }
    ui::Label(g->transform(), "Caption", caption, {0.5f, 0.5f}, {textX, 0},
              {size.x - size.y * 0.6f, size.y * 0.6f}, size.y * 0.36f, kWhite);
    return b;
}

// The dimmed full-screen backdrop and the white card of a panel; the panel starts hidden, so its
// handler's enable runs when it is opened.
GameObject* Modal(Transform& canvas, const std::string& name, Vector2 cardSize, const std::string& title,
                  Transform*& card) {
    GameObject* panel = canvas.gameObject().engine().CreateGameObject(name, &canvas);
    panel->SetActive(false);
    panel->AddComponent<RectTransform>()->Stretch();
    auto* dim = panel->AddComponent<Image>();
    dim->color = {0.05f, 0.06f, 0.12f, 0.72f};
    GameObject* c =
        ui::Panel(panel->transform(), "Card", {0.5f, 0.5f}, {0, 0}, cardSize, {0.98f, 0.97f, 1, 1}, 56);
    card = &c->transform();
    Flat(*card, "TitleBar", {0.5f, 1}, {0, -80}, {cardSize.x - 80, 110}, kPurple, 55);
    ui::Label(*card, "Title", title, {0.5f, 1}, {0, -80}, {cardSize.x - 240, 90}, 64, kWhite);
    return panel;
}

Button* CloseButton(Transform& card, Vector2 cardSize) {
    Button* b = ui::IconButton(card, "CloseBtn", "close", {1, 1}, {-70, -80}, 104);
    b->GetComponent<Image>()->color = kRed;
    (void)cardSize;
    return b;
}

}  // namespace

GameObject* BuildDailyRewardPanel(Transform& canvas) {
    const Vector2 cardSize{980, 1300};
    Transform* card = nullptr;
    GameObject* panel = Modal(canvas, "DailyRewardPanel", cardSize, "Daily reward", card);
    auto* cal = panel->AddComponent<DailyRewardCalendar>();
    const char* icons[DailyRewardCalendar::kDays] = {"hammer",  "coin", "swap", "coin",
                                                     "refresh", "coin", "gift"};
    for (int d = 0; d < DailyRewardCalendar::kDays; ++d) {
        // Four tiles on the first row, three (the last one wide) on the second.
        const bool top = d < 4;
        const float x =
            top ? -330.0f + 220.0f * static_cast<float>(d) : -220.0f + 220.0f * static_cast<float>(d - 4);
        const float y = top ? -330.0f : -620.0f;
        const Vector2 size = d == 6 ? Vector2{200, 260} : Vector2{200, 260};
        GameObject* tile = ui::Panel(*card, "Day " + std::to_string(d + 1), {0.5f, 1}, {x, y}, size,
                                     {0.86f, 0.89f, 0.95f, 1}, 30);
        tile->GetComponent<Image>()->raycastTarget = false;
        cal->DayTiles.emplace_back(tile->GetComponent<Image>());
        ui::Label(tile->transform(), "DayName", "Day " + std::to_string(d + 1), {0.5f, 1}, {0, -38},
                  {190, 50}, 40, kInk);
        Icon(tile->transform(), "Icon", icons[d], {0, 0}, 96, d % 2 ? kGold : kPurple);
        cal->DayTxt.emplace_back(
            ui::Label(tile->transform(), "Reward", "", {0.5f, 0}, {0, 40}, {190, 50}, 38, kInk));
    }
    cal->StatusTxt = ui::Label(*card, "Status", "", {0.5f, 0}, {0, 330}, {880, 70}, 50, kInk);
    Ref<DailyRewardCalendar> c(cal);
    auto* claim = Pill(*card, "ClaimBtn", "Claim", {0, -500}, {460, 150}, kGreen, "gift");
    claim->onClick.AddListener([c] {
        if (DailyRewardCalendar* p = c.get()) p->Claim();
    });
    cal->ClaimBtn = claim;
    CloseButton(*card, cardSize)->onClick.AddListener([c] {
        if (DailyRewardCalendar* p = c.get()) p->Close();
    });
    return panel;
}

void EnsureRewardTemplates(Engine& e) {
    TemplateLibrary& lib = e.templates();
    if (!lib.Has(kRewardIconTemplate))
        lib.Add(kRewardIconTemplate, [](GameObject& root) {
            root.AddComponent<RectTransform>()->Place(
                {0, 0}, {RewardEffectHandler::kNativeSize, RewardEffectHandler::kNativeSize});
            auto* h = root.AddComponent<RewardEffectHandler>();
            GameObject* img = Node(root.transform(), "RewardImg", {0.5f, 0.5f}, {0, 0},
                                   {RewardEffectHandler::kNativeSize, RewardEffectHandler::kNativeSize});
            auto* image = img->AddComponent<Image>();
            image->color = {1.0f, 0.62f, 0.10f, 1};
            image->raycastTarget = false;
            h->RewardImgs = image;
            const IconAtlas& atlas = IconAtlas::Get();
            h->CoinsImg = atlas.Find("coin");
            h->PowerUpStackHammerImg = atlas.Find("hammer");
            h->PowerUpRefreshImg = atlas.Find("refresh");
            h->PowerUpSwapImg = atlas.Find("swap");
            h->PowerUpGridHammerImg = atlas.Find("lock");
        });
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (!gm->RewardPrefab) gm->RewardPrefab = lib.GetMutable(kRewardIconTemplate);
    if (!gm->DailyRewardCanvas) {
        GameObject* canvas = ui::CanvasRoot(e, "DailyRewardCanvas", 50);
        DontDestroyOnLoad(canvas);
        BuildDailyRewardPanel(canvas->transform())->SetActive(true);
        canvas->SetActive(false);
        gm->DailyRewardCanvas = canvas;
    }
    // The calendar is there: the menu's daily-reward button may open it.
    gm->isDailyRewardLoaded = true;
}

namespace {
// The menu with the reward templates, and optionally one of its reward panels open.
MainMenuHandler* BuildRewardsMenu(Engine& e) {
    BuildMainMenu(e);
    EnsureRewardTemplates(e);
    return e.FindObjectOfType<MainMenuHandler>(true);
}
}  // namespace

void BuildRewardsScene(Engine& e) {
    BuildRewardsMenu(e);
}

void RegisterRewardsScenes(SceneManager& scenes) {
    scenes.RegisterScene(kRewardsScene, BuildRewardsScene);
    scenes.RegisterScene("Rewards/Spin", [](Engine& e) {
        if (MainMenuHandler* m = BuildRewardsMenu(e)) m->OpenSpinWheelPanel();
    });
    scenes.RegisterScene("Rewards/LuckyBox", [](Engine& e) {
        if (MainMenuHandler* m = BuildRewardsMenu(e)) m->OpenLuckyBoxPanel();
    });
    scenes.RegisterScene("Rewards/Daily", [](Engine& e) {
        BuildRewardsMenu(e);
        if (GameManager* gm = GameManager::instance.get()) gm->OpenDailyReward();
    });
    // One reward icon of each kind, mid-way through its wait (the icon's look).
    scenes.RegisterScene("Rewards/Icons", [](Engine& e) {
        BuildRewardsMenu(e);
        GameManager* gm = GameManager::instance.get();
        if (!gm) return;
        GameObject* canvas = ui::CanvasRoot(e, "Icons", 20);
        const char* kinds[] = {"Coins", "PowerUpStackHammer", "PowerUpRefresh", "PowerUpSwap",
                               "PowerUpGridHammer"};
        for (int i = 0; i < 5; ++i) {
            GameObject* at = Node(canvas->transform(), std::string("At ") + kinds[i], {0.5f, 0.5f},
                                  {-400.0f + 200.0f * static_cast<float>(i), 0}, {10, 10});
            gm->ShowRewardEffect(kinds[i], {0, 0, 0}, &at->transform());
        }
    });
}

}  // namespace content
