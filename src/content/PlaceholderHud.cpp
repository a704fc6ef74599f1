/*
 * Builds the in-level display and answers the calls the game makes on it. The builder lays out the
 * canvas, gives a PlaceholderHud references to its texts and panels, and wires the buttons:
 * power-up buttons go to the current GamePlayHandler, shop and end buttons to the display. A
 * holder component on the canvas owns the display and installs it as the current GamePlayHud from
 * Awake to OnDestroy. Figures are read afresh from GameManager and GamePlayHandler at each update.
 * The end panel slows the engine-wide time scale, so both ways out of it go through HideEnd.
 */
#include "content/PlaceholderHud.h"

#include <memory>
#include <string>

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/GamePlayHud.h"
#include "game/PowerUpShop.h"
#include "game/static_data/LevelData.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;

// The end panels slow game time to almost nothing while they are shown (never 0, so every
// timer keeps its meaning).
constexpr float kEndPanelTimeScale = 0.00001f;
// Coins for one more life after a loss. The button caption and the purchase both use this
// constant, so they cannot drift apart.
constexpr int kSecondChancePrice = 50;

// Has to be owned by a shared_ptr, as PlaceholderHudHolder does, because SaveWithAd takes a weak
// reference to it.
class PlaceholderHud : public GamePlayHud, public std::enable_shared_from_this<PlaceholderHud> {
  public:
    // Filled in by BuildPlaceholderHud. Each use checks the reference first, so a missing text or
    // panel is skipped and the rest still updates.
    engine::Ref<engine::Text> level, score, coins, targetingText, shopText, endText;
    engine::Ref<engine::Text> stock[PowerUpShop::kCount];
    engine::Ref<GameObject> powerUps, targeting, shop, end, saveCoins, saveAd;

    // Shows pieces destroyed against the goal, such as "120 / 200", or "120 / -" when no level is
    // known. Without a GamePlayHandler the old text stays.
    void UpdateCurrentScoreTxt() override {
        const GamePlayHandler* gp = GamePlayHandler::instance.get();
        // The level on the board, also once the end panel has moved the player's level on.
        const LevelData* L = gp ? gp->PlayedLevel() : nullptr;
        if (auto* t = score.get(); t && gp)
            t->text =
                std::to_string(gp->TotalPiecesDestroyed) + " / " + (L ? std::to_string(L->ScoreToWin) : "-");
    }
    void UpdatePowerUpsTxts() override {
        const GameData* d = Data();
        if (!d) return;
        // The loop index doubles as the PowerUp value, so stock[i] must belong to the power-up
        // numbered i.
        for (int i = 0; i < PowerUpShop::kCount; ++i)
            if (auto* t = stock[i].get())
                t->text = std::to_string(PowerUpShop::StockOf(*d, static_cast<PowerUp>(i)));
    }
    void UpdateStats() override {
        if (const GameData* d = Data()) {
            const GamePlayHandler* gp = GamePlayHandler::instance.get();
            // The level on the board wins over the player's saved level, which has already moved
            // on once a level is won. A negative played level means there is none to show. Levels
            // count from 0 but are shown from 1: level 4 reads "LEVEL 5".
            const int shown = gp && gp->playedLevel() >= 0 ? gp->playedLevel() : d->PlayerLevel;
            if (auto* t = level.get()) t->text = "LEVEL " + std::to_string(shown + 1);
            if (auto* t = coins.get()) t->text = std::to_string(static_cast<long long>(d->TotalCoins));
        }
        UpdatePowerUpsTxts();
        UpdateCurrentScoreTxt();
    }

    // The level and the ten coins are credited before ShowEnd, whose UpdateStats then shows the
    // new coin total. The event goes out last, when the panel is already up and the saved level
    // has advanced.
    void ShowLevelCompletePanel() override {
        GameManager* gm = GameManager::instance.get();
        if (gm) {
            gm->GData->PlayerLevel += 1;
            gm->AddCoins(10);
        }
        ShowEnd("LEVEL COMPLETE", false);
        if (gm) gm->LevelCompleteEvent();
    }
    void ShowLevelFailPanel() override {
        const GamePlayHandler* gp = GamePlayHandler::instance.get();
        // A second chance is offered just when TotalLives is exactly 1. In that case the fail
        // event is held back here, as the player may still carry on with the same level.
        const bool saveable = gp && gp->TotalLives == 1;
        ShowEnd("LEVEL FAILED", saveable);
        if (!saveable)
            if (GameManager* gm = GameManager::instance.get()) gm->LevelFailEvent();
    }

    void OpenStackHammerPowerUpPanel(bool status) override { Targeting(status, "Tap a stack to remove it"); }
    void OpenSwapStacksPowerUpPanel(bool status) override {
        Targeting(status, "Tap two stacks to swap them");
    }
    void OpenGridHammerPowerUpPanel(bool status) override {
        Targeting(status, "Tap a score lock to open it");
    }
    void HidePowerUpPanels() override { Targeting(false, ""); }

    void OpenStackHammerPowerUpShopPanel() override { OpenShop(PowerUp::StackHammer); }
    void OpenRefreshComingStacksPowerUpShopPanel() override { OpenShop(PowerUp::RefreshComingStacks); }
    // Despite its name this opens the shop panel for the swap power-up; the targeting banner is
    // OpenSwapStacksPowerUpPanel.
    void OpenSwapStacksPowerUp() override { OpenShop(PowerUp::SwapStacks); }
    void OpenGridHammerStacksPowerUpShopPanel() override { OpenShop(PowerUp::GridHammerStacks); }
    void CloseStackHammerPowerUpShopPanel() override { CloseShop(); }
    void CloseRefreshComingStacksPowerUpShopPanel() override { CloseShop(); }
    void CloseSwapStacksPowerUp() override { CloseShop(); }
    void CloseGridHammerStacksPowerUpShopPanel() override { CloseShop(); }

    // Buy and Watch act on the power-up whose shop was opened last. Neither hides the panel
    // itself.
    void Buy() { PowerUpShop::Purchase(shopFor_); }
    void Watch() { PowerUpShop::WatchVideo(shopFor_); }
    void CloseShop() {
        if (GameObject* s = shop.get()) s->SetActive(false);
    }

    void SaveWithCoins() {
        GameManager* gm = GameManager::instance.get();
        if (!gm) return;
        // Two steps: the first call checks the price, and its success callback makes the payment.
        // The life is given from the payment's own callback, not straight after the check. If the
        // check fails, the empty callback leaves the end panel as it was.
        gm->CanBuyFromCash(
            kSecondChancePrice,
            [this, gm] { gm->BuyFromCash(kSecondChancePrice, [this] { OnRewardSuccess(); }); }, [] {});
    }
    void SaveWithAd() {
        // The advertisement may pay out after the level has gone.
        std::weak_ptr<PlaceholderHud> self = weak_from_this();
        if (GameManager* gm = GameManager::instance.get())
            gm->ShowRewarded([self] {
                // lock() gives null once the display is gone, and the reward is then dropped.
                // While the call runs, h keeps the display alive.
                if (auto h = self.lock()) h->OnRewardSuccess();
            });
    }
    // Shared end of both rescue paths, coins and advertisement. Time is back to normal speed
    // before OnGivenLife resumes play.
    void OnRewardSuccess() {
        HideEnd();
        UpdateStats();
        if (GamePlayHandler* gp = GamePlayHandler::instance.get()) gp->OnGivenLife();
    }
    void Continue() {
        // The time scale belongs to the engine, not the scene, so it is restored before the
        // change; otherwise the next level could start almost frozen.
        HideEnd();
        // Until the menu exists the next level (or the same one after a loss) starts at once.
        if (GameManager* gm = GameManager::instance.get()) gm->ChangeScene("GamePlay");
    }

  private:
    // Null until a GameManager exists. The data stays the manager's; callers must not keep or free
    // it.
    GameData* Data() const {
        const GameManager* gm = GameManager::instance.get();
        return gm ? gm->GData : nullptr;
    }
    // The banner and the power-up bar take turns in the same spot, so exactly one is active after
    // a call. Switching off leaves the old text, which is hidden by then.
    void Targeting(bool on, const char* text) {
        if (GameObject* t = targeting.get()) t->SetActive(on);
        if (GameObject* p = powerUps.get()) p->SetActive(!on);
        if (auto* t = targetingText.get(); t && on) t->text = text;
    }
    void OpenShop(PowerUp p) {
        // Set before the panel appears, so a click on Buy or Watch finds the right power-up.
        shopFor_ = p;
        if (auto* t = shopText.get())
            t->text = std::string("One more for ") + std::to_string(PowerUpShop::Price(p)) + " coins";
        if (GameObject* s = shop.get()) s->SetActive(true);
    }
    // Text and buttons are set before the panel is activated, so it never shows the last result.
    // The stats follow, then time slows: at this scale one second of game time takes 100,000 real
    // seconds.
    void ShowEnd(const char* text, bool saveButtons) {
        if (auto* t = endText.get()) t->text = text;
        if (GameObject* g = saveCoins.get()) g->SetActive(saveButtons);
        if (GameObject* g = saveAd.get()) g->SetActive(saveButtons);
        if (GameObject* g = end.get()) g->SetActive(true);
        UpdateStats();
        engine::Time::SetTimeScale(kEndPanelTimeScale);
    }
    void HideEnd() {
        if (GameObject* g = end.get()) g->SetActive(false);
        // Sets normal speed outright; a different scale in force before the panel is not brought
        // back.
        engine::Time::SetTimeScale(1);
    }

    // The starting value is a filler until OpenShop picks a power-up.
    PowerUp shopFor_ = PowerUp::StackHammer;
};

// Keeps the display alive with the HUD canvas and installs it while the canvas exists.
class PlaceholderHudHolder : public engine::ComponentT<PlaceholderHudHolder> {
  public:
    // Created together with the component, so the builder can fill in the references as soon as
    // the holder is added.
    std::shared_ptr<PlaceholderHud> hud = std::make_shared<PlaceholderHud>();

    void Awake() override { GamePlayHud::Install(hud.get()); }
    // Passes its own display, to name the one being removed, before the shared_ptr lets go of it.
    void OnDestroy() override { GamePlayHud::Uninstall(hud.get()); }
    // Replaces the captions given at build time, such as "LEVEL" and "0", with real figures.
    void Start() override { hud->UpdateStats(); }

    ENGINE_RUNTIME(hud)
    ENGINE_FIELDS()
};

engine::Button* Button(engine::Transform& parent, const char* name, const char* icon, Vector2 anchor,
                       Vector2 at, float size, const std::string& caption = "") {
    return ui::IconButton(parent, name, icon, anchor, at, size, caption);
}

}  // namespace

void BuildPlaceholderHud(engine::Engine& e) {
    const ui::Style& st = ui::DefaultStyle();
    GameObject* canvas = ui::CanvasRoot(e, "HUD", 10);
    // A plain pointer, valid for as long as the holder on the canvas lives.
    PlaceholderHud* hud = canvas->AddComponent<PlaceholderHudHolder>()->hud.get();
    engine::Transform& c = canvas->transform();

    GameObject* top = ui::Panel(c, "Top", {0.5f, 1}, {0, -90}, {1000, 130}, st.panel, 30);
    hud->level = ui::Label(top->transform(), "Level", "LEVEL", {0, 0.5f}, {180, 0}, {320, 80}, 52, st.text);
    hud->score = ui::Label(top->transform(), "Score", "0", {0.5f, 0.5f}, {0, 0}, {320, 80}, 56, st.text);
    hud->coins = ui::Label(top->transform(), "Coins", "0", {1, 0.5f}, {-150, 0}, {260, 80}, 52, st.text);

    GameObject* bar = ui::Panel(c, "PowerUps", {0.5f, 0}, {0, 150}, {1000, 230}, st.panel, 40);
    hud->powerUps = bar;
    // These three arrays run in parallel and must follow the order of the PowerUp values, since
    // button i shows the stock of power-up i. A new power-up needs an entry in each.
    const char* names[] = {"StackHammer", "Refresh", "Swap", "GridHammer"};
    const char* icons[] = {"hammer", "refresh", "swap", "lock"};
    const char* methods[] = {"OnSelectStackHammerPowerUp", "OnSelectRefreshComingStacksPowerUp",
                             "OnSelectSwapStacksPowerUp", "OnSelectGridHammerStacksPowerUp"};
    for (int i = 0; i < PowerUpShop::kCount; ++i) {
        // Buttons are 250 apart and centred on the bar: x is -375, -125, 125 and 375.
        engine::Button* b = Button(bar->transform(), names[i], icons[i], {0.5f, 0.5f},
                                   {-375.0f + 250.0f * static_cast<float>(i), 15}, 150, "0");
        const std::string method = methods[i];
        // The handler is looked up at the click, not now, so the button works with whichever
        // handler is current and does nothing without one. It is called by method name, so
        // renaming a method there means changing the string here.
        b->onClick.AddListener([method] {
            if (GamePlayHandler* gp = GamePlayHandler::instance.get()) gp->CallMethod(method);
        });
        // The caption doubles as the stock counter. If the button has no such child, the reference
        // stays empty and updates skip it.
        if (engine::Transform* cap = b->transform().Find("Caption"))
            hud->stock[i] = cap->gameObject().GetComponent<engine::Text>();
    }

    // Same place and size as the power-up bar, which it covers while a target is being picked.
    GameObject* targeting = ui::Panel(c, "Targeting", {0.5f, 0}, {0, 150}, {1000, 230}, st.panel, 40);
    hud->targeting = targeting;
    hud->targetingText =
        ui::Label(targeting->transform(), "Text", "", {0.5f, 0.5f}, {-80, 0}, {760, 90}, 46, st.text);
    // Closing goes through the game's handler, not straight to the display, so the handler knows
    // that targeting has ended.
    Button(targeting->transform(), "Close", "close", {1, 0.5f}, {-110, 0}, 130)->onClick.AddListener([] {
        if (GamePlayHandler* gp = GamePlayHandler::instance.get()) gp->ClosePowerUpPanels();
    });
    targeting->SetActive(false);

    // The buttons live under the display's own canvas and go with it.
    auto call = [hud](void (PlaceholderHud::*fn)()) { return [hud, fn] { (hud->*fn)(); }; };
    GameObject* shop = ui::Panel(c, "Shop", {0.5f, 0.5f}, {0, 0}, {860, 520}, st.panel, 40);
    hud->shop = shop;
    hud->shopText = ui::Label(shop->transform(), "Text", "", {0.5f, 1}, {0, -90}, {760, 90}, 50, st.text);
    Button(shop->transform(), "Buy", "coin", {0.5f, 0.5f}, {-170, -40}, 170, "Buy")
        ->onClick.AddListener(call(&PlaceholderHud::Buy));
    Button(shop->transform(), "Watch", "play", {0.5f, 0.5f}, {170, -40}, 170, "Watch")
        ->onClick.AddListener(call(&PlaceholderHud::Watch));
    Button(shop->transform(), "Close", "close", {1, 1}, {-60, -60}, 90)
        ->onClick.AddListener(call(&PlaceholderHud::CloseShop));
    // Hidden after its children are built and wired; OpenShop brings it up.
    shop->SetActive(false);

    GameObject* end = ui::Panel(c, "End", {0.5f, 0.5f}, {0, 0}, {900, 640}, st.panel, 40);
    hud->end = end;
    hud->endText = ui::Label(end->transform(), "Text", "", {0.5f, 1}, {0, -110}, {800, 120}, 80, st.text);
    engine::Button* coinsBtn = Button(end->transform(), "SaveCoins", "coin", {0.5f, 0.5f}, {-220, -40}, 170,
                                      "Retry: " + std::to_string(kSecondChancePrice));
    coinsBtn->onClick.AddListener(call(&PlaceholderHud::SaveWithCoins));
    // The two rescue buttons are kept so ShowEnd can hide them on their own. "Continue" is not
    // kept, as it is offered after a win and a loss alike.
    hud->saveCoins = &coinsBtn->gameObject();
    engine::Button* adBtn =
        Button(end->transform(), "SaveAd", "play", {0.5f, 0.5f}, {0, -40}, 170, "Retry: ad");
    adBtn->onClick.AddListener(call(&PlaceholderHud::SaveWithAd));
    hud->saveAd = &adBtn->gameObject();
    Button(end->transform(), "Continue", "play", {0.5f, 0.5f}, {220, -40}, 170, "Go on")
        ->onClick.AddListener(call(&PlaceholderHud::Continue));
    end->SetActive(false);
}

}  // namespace content
