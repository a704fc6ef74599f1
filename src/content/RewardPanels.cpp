#include "content/RewardPanels.h"

#include <cstdint>
#include <string>

#include "content/GamePlayScene.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/RewardEffectHandler.h"
#include "game/panel_handlers/DailyRewardHandler.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/SpinPanelHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"
#include "game/spin_wheel/SpinWheelRewards.h"

namespace content {

using namespace engine;

namespace {

const Color kInk{0.18f, 0.20f, 0.32f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.76f, 0.18f, 1};
const Color kGreen{0.25f, 0.72f, 0.40f, 1};
const Color kBlue{0.33f, 0.55f, 0.95f, 1};
const Color kRed{0.90f, 0.33f, 0.33f, 1};
const Color kPurple{0.42f, 0.27f, 0.72f, 1};
const Color kWood{0.66f, 0.42f, 0.22f, 1};
const Color kWoodDark{0.45f, 0.27f, 0.13f, 1};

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

// The scene's coin counter: follows the balance while it lives, and stops listening when it dies.
class CoinCounter : public ComponentT<CoinCounter> {
  public:
    Ref<Text> label;
    ENGINE_FIELDS(label)

    void Watch(GameData& d) {
        data_ = &d;
        Show(d.TotalCoins);
        listener_ = d.OnCoinChanged.AddListener([this](float v) { Show(v); });
    }
    void OnDestroy() override {
        if (data_) data_->OnCoinChanged.RemoveListener(listener_);
        data_ = nullptr;
    }

  private:
    void Show(float v) {
        if (Text* t = label.get()) t->text = std::to_string(static_cast<int>(v));
    }
    GameData* data_ = nullptr;
    std::uint64_t listener_ = 0;
    ENGINE_RUNTIME(data_, listener_)
};

// Opens two crates once the box is open (the shot of an opened box).
class OpenTwoCrates : public ComponentT<OpenTwoCrates> {
  public:
    Ref<LuckyBoxPanelHandler> box;
    ENGINE_FIELDS(box)
    void Start() override {
        if (LuckyBoxPanelHandler* h = box.get()) {
            h->OnCrateClick(0);
            h->OnCrateClick(4);
        }
    }
};

Vector3 CoinTarget(Text* coinTxt, Transform& fallback) {
    return coinTxt ? coinTxt->gameObject().transform().position() : fallback.position();
}

}  // namespace

GameObject* BuildSpinWheelPanel(Transform& canvas, Text* coinTxt) {
    const Vector2 cardSize{980, 1500};
    Transform* card = nullptr;
    GameObject* panel = Modal(canvas, "SpinWheelPanel", cardSize, "Spin the wheel", card);
    auto* spin = panel->AddComponent<SpinPanelHandler>();
    spin->CoinTxt = coinTxt;

    // Rim, face, eight sector discs on a ring, a hub, and the pointer over the top sector.
    GameObject* wheelRoot = Node(*card, "WheelArea", {0.5f, 0.5f}, {0, 110}, {840, 840});
    Flat(wheelRoot->transform(), "Rim", {0.5f, 0.5f}, {0, 0}, {840, 840}, kGold, 420);
    GameObject* circle =
        ui::Panel(wheelRoot->transform(), "Circle", {0.5f, 0.5f}, {0, 0}, {780, 780}, kPurple, 390);
    circle->GetComponent<Image>()->raycastTarget = false;
    auto* wheel = panel->AddComponent<SpinWheelManager>();
    wheel->Circle = circle;
    wheel->SpinPanel = spin;
    wheel->SectorRadius = 270;
    const Color sectorColours[2] = {{1.0f, 0.96f, 0.86f, 1}, {0.80f, 0.90f, 1.0f, 1}};
    for (int i = 0; i < SpinWheelRewards::kSectors; ++i) {
        GameObject* s = ui::Panel(circle->transform(), "Sector " + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                                  {196, 196}, sectorColours[i % 2], 98);
        s->GetComponent<Image>()->raycastTarget = false;
        wheel->SectorNodes.emplace_back(s->GetComponent<RectTransform>());
        Image* icon = Icon(s->transform(), "Icon", "coin", {0, 22}, 96, i % 2 ? kBlue : kGold);
        wheel->RewardIcons.emplace_back(icon);
        wheel->RewardTxt.emplace_back(
            ui::Label(s->transform(), "Amount", "", {0.5f, 0.5f}, {0, -56}, {180, 56}, 48, kInk));
    }
    Flat(wheelRoot->transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {150, 150}, kGold, 75);
    Icon(wheelRoot->transform(), "HubStar", "star", {0, 0}, 90, kWhite);
    Flat(wheelRoot->transform(), "PointerBack", {0.5f, 0.5f}, {0, 420}, {120, 120}, kRed, 60);
    Icon(wheelRoot->transform(), "Pointer", "diamond", {0, 420}, 90, kWhite);

    auto* turnBtn = Pill(*card, "TurnButton", "Spin", {-220, -590}, {400, 150}, kGreen, "play");
    auto* adBtn = Pill(*card, "RewardedButton", "Spin again", {220, -590}, {400, 150}, kBlue, "play");
    Ref<SpinWheelManager> w(wheel);
    turnBtn->onClick.AddListener([w] {
        if (SpinWheelManager* m = w.get()) m->TurnWheel();
    });
    adBtn->onClick.AddListener([w] {
        if (SpinWheelManager* m = w.get()) m->SpinThroughReward();
    });
    Button* close = CloseButton(*card, cardSize);
    Ref<SpinPanelHandler> sp(spin);
    close->onClick.AddListener([sp] {
        if (SpinPanelHandler* p = sp.get()) p->OnCloseBtnClick();
    });
    wheel->TurnButton = turnBtn;
    wheel->RewardedButton = adBtn;
    wheel->CloseBtn = close;
    return panel;
}

GameObject* BuildLuckyBoxPanel(Transform& canvas) {
    const Vector2 cardSize{980, 1400};
    Transform* card = nullptr;
    GameObject* panel = Modal(canvas, "LuckyBoxPanel", cardSize, "Lucky box", card);
    auto* box = panel->AddComponent<LuckyBoxPanelHandler>();
    box->CoinSprite = IconAtlas::Get().Find("coin");
    box->GemSprite = IconAtlas::Get().Find("diamond");
    ui::Label(*card, "Hint", "Pick a crate: each key opens one", {0.5f, 1}, {0, -200}, {880, 60}, 44, kInk);
    for (int k = 0; k < LuckyBoxPanelHandler::kKeys; ++k) {
        const float x = -150.0f + 150.0f * static_cast<float>(k);
        Flat(*card, "KeySlot " + std::to_string(k + 1), {0.5f, 1}, {x, -310}, {130, 130},
             {0.90f, 0.91f, 0.96f, 1}, 65);
        box->KeysImgs.emplace_back(Icon(*card, "Key " + std::to_string(k + 1), "key", {x, 0}, 100, kGold));
        box->KeysImgs.back()
            ->GetComponent<RectTransform>()
            ->Anchor({0.5f, 1}, {0.5f, 1})
            .Place({x, -310}, {100, 100});
    }
    Ref<LuckyBoxPanelHandler> h(box);
    constexpr int kCrates = 6;
    for (int i = 0; i < kCrates; ++i) {
        const float x = -300.0f + 300.0f * static_cast<float>(i % 3);
        const float y = -560.0f - 330.0f * static_cast<float>(i / 3);
        const std::string n = std::to_string(i + 1);
        GameObject* glow =
            ui::Panel(*card, "Glow " + n, {0.5f, 1}, {x, y}, {270, 270}, {1, 0.88f, 0.35f, 0.55f}, 70);
        glow->GetComponent<Image>()->raycastTarget = false;
        box->CrateBGEffect.emplace_back(glow);
        // The crate: body, lid band, plank and lock plate, fading as one when it opens.
        GameObject* crate = ui::Panel(*card, "Crate " + n, {0.5f, 1}, {x, y}, {230, 210}, kWood, 26);
        crate->AddComponent<CanvasGroup>();
        auto* b = crate->AddComponent<Button>();
        b->targetGraphic = crate->GetComponent<Image>();
        Flat(crate->transform(), "Band", {0.5f, 1}, {0, -62}, {230, 34}, kWoodDark, 8);
        Flat(crate->transform(), "Plank", {0.5f, 0.5f}, {0, 0}, {30, 210}, kWoodDark, 6);
        Flat(crate->transform(), "LockPlate", {0.5f, 1}, {0, -62}, {76, 76}, kGold, 16);
        Icon(crate->transform(), "Lock", "lock", {0, 43}, 52, kWoodDark);
        auto* fx = crate->AddComponent<UIDissolve>();
        fx->target = crate->GetComponent<Image>();
        box->CrateImgs.emplace_back(fx);
        const int index = i;
        b->onClick.AddListener([h, index] {
            if (LuckyBoxPanelHandler* p = h.get()) p->OnCrateClick(index);
        });
        // The prize shows where the crate was.
        Image* prize = Icon(*card, "Prize " + n, "coin", {0, 0}, 110, kGold);
        prize->GetComponent<RectTransform>()->Anchor({0.5f, 1}, {0.5f, 1}).Place({x, y + 30}, {110, 110});
        box->RewardImgs.emplace_back(prize);
        Text* amount = ui::Label(*card, "PrizeTxt " + n, "", {0.5f, 1}, {x, y - 75}, {230, 60}, 52, kInk);
        box->RewardTxt.emplace_back(amount);
    }
    auto* more = Pill(*card, "RewardedBtn", "+3 keys", {0, -590}, {460, 150}, kGreen, "play");
    more->onClick.AddListener([h] {
        if (LuckyBoxPanelHandler* p = h.get()) p->GetMoreKeys();
    });
    box->RewardedBtn = more;
    CloseButton(*card, cardSize)->onClick.AddListener([h] {
        if (LuckyBoxPanelHandler* p = h.get()) p->Close();
    });
    return panel;
}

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
}

namespace {
struct RewardsScene {
    GameObject *spin, *box, *daily;
};

RewardsScene BuildRewardsSceneParts(Engine& e) {
    EnsureLongLivedManagers(e);
    EnsureRewardTemplates(e);
    GameObject* camera = e.CreateGameObject("Main Camera");
    camera->AddComponent<Camera>();
    GameObject* root = ui::CanvasRoot(e, "Rewards");
    Transform& c = root->transform();
    Flat(c, "Background", {0.5f, 0.5f}, {0, 0}, {1080, 2400}, {0.93f, 0.94f, 0.99f, 1}, 0)
        ->GetComponent<RectTransform>()
        ->Stretch();
    ui::Label(c, "Heading", "Rewards", {0.5f, 1}, {0, -120}, {900, 100}, 80, kInk);
    GameObject* coinPill = ui::Panel(c, "Coins", {0.5f, 1}, {0, -260}, {420, 110}, kWhite, 55);
    Icon(coinPill->transform(), "CoinIcon", "coin", {-150, 0}, 84, kGold);
    Text* coinTxt =
        ui::Label(coinPill->transform(), "CoinTxt", "", {0.5f, 0.5f}, {40, 0}, {300, 80}, 60, kInk);
    GameData* data = GameManager::instance ? GameManager::instance->GData : &GameData::Shared();
    auto* counter = coinPill->AddComponent<CoinCounter>();
    counter->label = coinTxt;
    counter->Watch(*data);
    Ref<Text> ct(coinTxt);

    // The panels sit on a canvas of their own, above the scene's, so they cover its labels too.
    Transform& over = ui::CanvasRoot(e, "RewardPanels", 10)->transform();
    GameObject* spin = BuildSpinWheelPanel(over, coinTxt);
    GameObject* box = BuildLuckyBoxPanel(over);
    GameObject* daily = BuildDailyRewardPanel(over);
    // The menu claims through its ClaimDailyReward(day); here the grant is made directly.
    daily->GetComponent<DailyRewardCalendar>()->OnClaim.AddListener([ct, daily](int day) {
        if (GameManager* gm = GameManager::instance.get())
            GrantDailyReward(day, *gm, Random::Global(), &daily->transform(),
                             CoinTarget(ct.get(), daily->transform()));
    });
    Ref<GameObject> s(spin), b(box), d(daily);
    Pill(c, "OpenSpin", "Spin wheel", {0, 300}, {560, 150}, kPurple, "star")->onClick.AddListener([s] {
        if (GameObject* g = s.get()) g->SetActive(true);
    });
    Pill(c, "OpenLuckyBox", "Lucky box", {0, 100}, {560, 150}, kWood, "key")->onClick.AddListener([b] {
        if (GameObject* g = b.get()) g->SetActive(true);
    });
    Pill(c, "OpenDaily", "Daily reward", {0, -100}, {560, 150}, kGreen, "gift")->onClick.AddListener([d] {
        if (GameObject* g = d.get()) g->SetActive(true);
    });
    return {spin, box, daily};
}
}  // namespace

void BuildRewardsScene(Engine& e) {
    BuildRewardsSceneParts(e);
}

void RegisterRewardsScenes(SceneManager& scenes) {
    scenes.RegisterScene(kRewardsScene, BuildRewardsScene);
    // The same scene with one panel open (for shots), and mid-action states.
    scenes.RegisterScene("Rewards/Spin", [](Engine& e) { BuildRewardsSceneParts(e).spin->SetActive(true); });
    scenes.RegisterScene("Rewards/Spinning", [](Engine& e) {
        GameObject* spin = BuildRewardsSceneParts(e).spin;
        spin->SetActive(true);
        spin->GetComponent<SpinWheelManager>()->StartTurn(3);
    });
    scenes.RegisterScene("Rewards/LuckyBox",
                         [](Engine& e) { BuildRewardsSceneParts(e).box->SetActive(true); });
    scenes.RegisterScene("Rewards/LuckyBoxOpened", [](Engine& e) {
        GameObject* box = BuildRewardsSceneParts(e).box;
        box->SetActive(true);
        e.CreateGameObject("OpenTwoCrates")->AddComponent<OpenTwoCrates>()->box =
            box->GetComponent<LuckyBoxPanelHandler>();
    });
    scenes.RegisterScene("Rewards/Daily",
                         [](Engine& e) { BuildRewardsSceneParts(e).daily->SetActive(true); });
}

}  // namespace content
