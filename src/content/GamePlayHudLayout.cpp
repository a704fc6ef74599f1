/*
 * Builds the gameplay screen's interface in code and connects it to the game. BuildGamePlayHud
 * makes the "HUD" canvas with a UIHandler, stores the widgets in that handler's fields and gives
 * the buttons callbacks, most of which look up the live handler when clicked. WireTutorial and
 * FitBetweenHudBars come after it: they find the canvas by its name among the scene roots and
 * return without effect if it is not there. WireTutorial joins the tutorial's stages to the
 * board's cells and stack holders, and FitBetweenHudBars tells the camera controller which bars
 * frame the board.
 */
#include "content/GamePlayHudLayout.h"

#include <string>

#include "content/BoardBuilders.h"
#include "content/BoardFile.h"
#include "content/ScreenKit.h"
#include "content/ScreenScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "game/GamePlayHandler.h"
#include "game/PowerUpShop.h"
#include "game/att_consent/PrivacyOptionsEntry.h"
#include "game/camera_controller/CameraController.h"
#include "game/panel_handlers/LevelCompleteHandler.h"
#include "game/panel_handlers/LevelFailHandler.h"
#include "game/panel_handlers/UIHandler.h"
#include "game/tutorial_handlers/TutorialHandler.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/StackColors.h"

namespace content {

namespace ui = engine::ui;

using engine::GameObject;
using engine::Vector2;
using namespace screen;

namespace {

// Wraps a button action. The UIHandler is looked up at the click, not captured, so a callback
// never holds a stale handler; with none alive the click does nothing. OnGenericBtnClick runs
// first, then the action receives the handler.
template <class F>
std::function<void()> OnHud(F f) {
    return [f] {
        if (UIHandler* h = UIHandler::instance.get()) {
            h->OnGenericBtnClick();
            f(*h);
        }
    };
}

// Builds a click action that calls a GamePlayHandler method by name. The name is copied into a
// string the callback owns. Without a GamePlayHandler just the generic click handling of OnHud
// happens.
std::function<void()> OnPlay(const char* method) {
    const std::string m = method;
    return OnHud([m](UIHandler&) {
        if (GamePlayHandler* gp = GamePlayHandler::instance.get()) gp->CallMethod(m);
    });
}

// One power-up's words and pictures. `name` is the prefix of the object names, `title` is what the
// player reads, and `select` must be a method name that GamePlayHandler::CallMethod knows. An
// empty `hint` belongs to the power-up that has no targeting panel.
struct PowerUpLook {
    PowerUp kind;
    const char* name;
    const char* icon;
    const char* title;
    const char* hint;
    const char* select;
};
// The order of the rows matters: BuildGamePlayHud pairs row i with the i-th stock text, and picks
// rows 0, 2 and 3 by number for the targeting panels. A row that moves must move there too.
const PowerUpLook kPowerUps[] = {
    {PowerUp::StackHammer, "StackHammer", "hammer", "Hammer", "Tap a stack to smash it",
     "OnSelectStackHammerPowerUp"},
    {PowerUp::RefreshComingStacks, "Refresh", "refresh", "Refresh", "", "OnSelectRefreshComingStacksPowerUp"},
    {PowerUp::SwapStacks, "Swap", "swap", "Swap", "Tap two stacks to swap them", "OnSelectSwapStacksPowerUp"},
    {PowerUp::GridHammerStacks, "GridHammer", "lock", "Unlock", "Tap a locked cell to open it",
     "OnSelectGridHammerStacksPowerUp"},
};

// The strip shown while the player picks a target. It has the position and size of MainPanel, so
// the one can stand in for the other, and it starts hidden.
GameObject* TargetingPanel(engine::Transform& c, const PowerUpLook& p) {
    GameObject* panel =
        ui::Panel(c, std::string(p.name) + "Panel", {0.5f, 0}, {0, 250}, {1000, 200}, kCard, 48);
    Icon(panel->transform(), "Icon", p.icon, {0, 0.5f}, {110, 0}, 120, kBlue);
    ui::Label(panel->transform(), "Hint", p.hint, {0.5f, 0.5f}, {-10, 0}, {620, 100}, 48, kInk);
    Round(panel->transform(), "Close", "close", {1, 0.5f}, {-100, 0}, 140, kRed, "", OnHud([](UIHandler&) {
              if (GamePlayHandler* gp = GamePlayHandler::instance.get()) gp->ClosePowerUpPanels();
          }));
    panel->SetActive(false);
    return panel;
}

// The offer to get one more of a power-up, for coins or for a video. Buy and Watch pass the kind,
// copied into the callback, to PowerUpShop, while Close hides the panel itself.
GameObject* ShopPanel(engine::Transform& c, const PowerUpLook& p) {
    GameObject* panel =
        Modal(c, std::string(p.name) + "ShopPanel", {900, 900}, std::string("One more ") + p.title);
    engine::Transform& card = CardOf(panel);
    GameObject* disc = ui::Panel(card, "IconDisc", {0.5f, 1}, {0, -300}, {220, 220}, kBlue, 110);
    Icon(disc->transform(), "Icon", p.icon, {0.5f, 0.5f}, {0, 0}, 140, kWhite);
    const PowerUp kind = p.kind;
    // The price is turned into text once, when the HUD is built; the label does not follow a later
    // change of PowerUpShop::Price.
    Pill(card, "Buy", std::to_string(PowerUpShop::Price(kind)), {0.5f, 0}, {-200, 300}, {360, 140}, kGold,
         "coin", OnHud([kind](UIHandler&) { PowerUpShop::Purchase(kind); }));
    Pill(card, "Watch", "Free", {0.5f, 0}, {200, 300}, {360, 140}, kGreen, "play",
         OnHud([kind](UIHandler&) { PowerUpShop::WatchVideo(kind); }));
    // This callback works on its own panel through a Ref and tests it at the click, so it needs no
    // UIHandler and does nothing once the panel is gone.
    Pill(card, "Close", "Close", {0.5f, 0}, {0, 120}, {360, 136}, kRed, "",
         [panel = engine::Ref<GameObject>(panel)] {
             if (GameObject* g = panel.get()) g->SetActive(false);
         });
    return panel;
}

// A two-button question. Nothing here closes the panel on an answer, so onYes and onNo must see to
// that. The buttons are 360 wide and centred at -200 and 200, which leaves 40 between them.
GameObject* Confirmation(engine::Transform& c, const std::string& name, const std::string& title,
                         const std::string& text, const std::string& yes, std::function<void()> onYes,
                         std::function<void()> onNo) {
    GameObject* panel = Modal(c, name, {900, 700}, title);
    engine::Transform& card = CardOf(panel);
    ui::Label(card, "Text", text, {0.5f, 0.5f}, {0, 40}, {800, 180}, 50, kInk);
    Pill(card, "Yes", yes, {0.5f, 0}, {-200, 130}, {360, 140}, kGreen, "", std::move(onYes));
    Pill(card, "No", "No", {0.5f, 0}, {200, 130}, {360, 140}, kRed, "", std::move(onNo));
    return panel;
}

// A pointing hand drawn from rounded shapes; the fingertip is at the object's position, the
// hand hangs below and to the right so it hides neither the stack nor the cell.
engine::RectTransform* Hand(engine::Transform& parent, const std::string& name) {
    GameObject* h = parent.gameObject().engine().CreateGameObject(name, &parent);
    auto* rt = h->AddComponent<engine::RectTransform>();
    rt->Anchor({0, 0}, {0, 0}).Place({0, 0}, {10, 10});
    const engine::Color skin{1.0f, 0.86f, 0.72f, 1}, line{0.35f, 0.22f, 0.18f, 1};
    // Parts take no raycasts; otherwise the hand would catch the touch meant for the stack or cell
    // under it.
    auto part = [&](const char* n, Vector2 at, Vector2 size, float r, engine::Color c) {
        GameObject* g = ui::Panel(h->transform(), n, {0.5f, 0.5f}, at, size, c, r);
        g->GetComponent<engine::Image>()->raycastTarget = false;
    };
    // The outlines are made before the skin parts and are 6 larger on each side (58 against 46,
    // 136 against 124), so a rim of 6 shows. Both come before either skin part, which lets finger
    // and palm join without a line between them. The finger's top edge is at -62 + 124 / 2 = 0,
    // the height of the object's position.
    part("Touch", {0, 0}, {110, 110}, 55, {1, 1, 1, 0.55f});
    part("FingerLine", {18, -62}, {58, 136}, 29, line);
    part("PalmLine", {62, -160}, {146, 132}, 46, line);
    part("Finger", {18, -62}, {46, 124}, 23, skin);
    part("Palm", {62, -160}, {134, 120}, 40, skin);
    h->SetActive(false);
    return rt;
}

// About the finger lift of the other levels (7% of the screen height) at the tutorial's cells.
constexpr float kTutorialCarry = 2.3f;

// A point on the canvas, placed from the parent's bottom left corner. With `ring` it carries a
// glowing disc; without it there is nothing to see and it merely marks a position. It starts
// hidden.
engine::RectTransform* Marker(engine::Transform& parent, const std::string& name, bool ring) {
    GameObject* g = parent.gameObject().engine().CreateGameObject(name, &parent);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->Anchor({0, 0}, {0, 0}).Place({0, 0}, {10, 10});
    if (ring) {
        GameObject* glow =
            ui::Panel(g->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {190, 190}, {1, 0.95f, 0.5f, 0.45f}, 95);
        glow->GetComponent<engine::Image>()->raycastTarget = false;
    }
    g->SetActive(false);
    return rt;
}

// Makes the tutorial's glows, targets, starts and hands, numbered 1 to 3 by stage, and hands the
// root to the UIHandler. Cells and stacks are not known yet; WireTutorial adds them later.
void BuildTutorial(engine::Transform& c, UIHandler& h) {
    GameObject* root = c.gameObject().engine().CreateGameObject("TutorialHandler", &c);
    // Stretched over the whole canvas, so the markers below, anchored at the root's bottom left
    // corner, measure from the corner of the canvas.
    root->AddComponent<engine::RectTransform>()->Anchor({0, 0}, {1, 1}).Place({0, 0}, {0, 0});
    // Switched off before TutorialHandler is added, so the component does not wake while its
    // fields are still empty.
    root->SetActive(false);
    auto* t = root->AddComponent<TutorialHandler>();
    engine::Transform& r = root->transform();
    // The rings light the cells; the hands point where the finger (or cursor) lets go, which is
    // carryOffset before the cell: the carried stack rides ahead of the pointer, clear of the hand
    // that hangs below it, and lands on the lit cell.
    t->targetGlow1 = Marker(r, "Glow1", true);
    t->targetGlow2 = Marker(r, "Glow2", true);
    t->targetGlow3 = Marker(r, "Glow3", true);
    t->targetTransform1 = Marker(r, "Target1", false);
    t->targetTransform2 = Marker(r, "Target2", false);
    t->targetTransform3 = Marker(r, "Target3", false);
    t->carryOffset = {0, 0, kTutorialCarry};
    t->startTransform1 = Marker(r, "Start1", false);
    t->startTransform2 = Marker(r, "Start2", false);
    t->startTransform3 = Marker(r, "Start3", false);
    t->Hand1 = Hand(r, "Hand1");
    t->Hand2 = Hand(r, "Hand2");
    t->Hand3 = Hand(r, "Hand3");
    t->speed = 900;
    t->restartDelay = 1;
    h.TutorialHandler = root;
}

}  // namespace

// The tutorial's cells: stage 1 drops on cell 2, stage 2 on cell 3, stage 3 on cell 1 beside
// the first drop (same colour: the run of 12 clears, the move the game is about).
constexpr int kTutorialCells[3] = {3, 1, 2};  // PlayingGrid[0], [1], [2]

// Fills the tutorial's stages from a board that already has its cells and stack holders. With
// `layStacks` it also arranges for the first level to open with the three stacks the tutorial is
// written for.
void WireTutorial(engine::Engine&, GamePlayHandler& gp, bool layStacks) {
    UIHandler* ui = nullptr;
    for (GameObject* o : engine::Engine::Current().roots())
        if (o->name() == "HUD") ui = o->GetComponent<UIHandler>();
    if (!ui || !ui->TutorialHandler) return;
    auto* t = ui->TutorialHandler->GetComponent<TutorialHandler>();
    // The stages use cells up to number 3 and holders up to index 2, hence at least 4 cells and 3
    // holders; a smaller board is left without a wired tutorial.
    if (!t || gp.TheGrid.size() < 4 || gp.StackHolders.size() < 3) return;
    auto cell = [&](int n) { return gp.TheGrid[static_cast<size_t>(n)]; };
    auto slot = [&](int k) {
        return engine::Ref<GameObject>(&gp.StackHolders[static_cast<size_t>(k)]->gameObject());
    };
    // Stage 1 takes the middle stack (5), stage 2 the right one (4), stage 3 the left one (7).
    t->From1 = slot(1);
    // kTutorialCells is in PlayingGrid order, not stage order. So To1 reads index 2 and gets cell
    // 2, To2 reads index 0 and gets cell 3, and To3 reads index 1 and gets cell 1.
    t->To1 = cell(kTutorialCells[2]);
    t->From2 = slot(2);
    t->To2 = cell(kTutorialCells[0]);
    t->From3 = slot(0);
    t->To3 = cell(kTutorialCells[1]);
    for (int n : kTutorialCells)
        if (GameObject* g = cell(n).get())
            t->PlayingGrid.emplace_back(g->GetComponent<engine::BoxCollider>());
    // The remaining cells follow the three stage cells, whose places at the front must not shift.
    // On a board of six cells the order becomes 3, 1, 2, 0, 4, 5.
    for (size_t n = 0; n < gp.TheGrid.size(); ++n) {
        const bool stageCell = n == kTutorialCells[0] || n == kTutorialCells[1] || n == kTutorialCells[2];
        if (GameObject* g = gp.TheGrid[n].get(); g && !stageCell)
            t->PlayingGrid.emplace_back(g->GetComponent<engine::BoxCollider>());
    }
    if (!layStacks) return;
    // An earlier afterSetUp hook is kept inside the new one and run first; plain assignment would
    // lose it.
    std::function<void()> before = std::move(gp.afterSetUp);
    gp.afterSetUp = [before] {
        if (before) before();
        GamePlayHandler* g = GamePlayHandler::instance.get();
        // The level is tested when the hook runs, not when it is installed, so the fixed stacks
        // are laid for level 0 alone.
        if (!g || g->playedLevel() != 0) return;
        BoardSetup setup;
        // The offers follow the holders: 7 red at index 0, 5 red at index 1, 4 blue at index 2.
        // Stage 1 lays the 5 and stage 3 the 7 beside it, which makes the 12.
        setup.offers.emplace();
        const int red = static_cast<int>(*Morvane::StackColors::FromName("Red"));
        const int blue = static_cast<int>(*Morvane::StackColors::FromName("Blue"));
        (*setup.offers)[0] = PieceColors(7, red);
        (*setup.offers)[1] = PieceColors(5, red);
        (*setup.offers)[2] = PieceColors(4, blue);
        // The setup is applied to the parent of MainGrid, so a grid without a parent gets no
        // prepared stacks.
        GameObject* board = g->MainGrid.get();
        if (board && board->transform().parent())
            ApplyBoardSetup(board->transform().parent()->gameObject(), setup);
    };
}

// Lists the HUD parts above and below the board for the camera controller. It appends to the
// lists, so a second call on the same controller would enter the bars twice.
void FitBetweenHudBars(CameraController& fit) {
    UIHandler* h = nullptr;
    for (GameObject* o : engine::Engine::Current().roots())
        if (o->name() == "HUD") h = o->GetComponent<UIHandler>();
    if (!h) return;
    // A missing object, or one without a RectTransform, gives an empty Ref, which still goes into
    // the list.
    auto rect = [](const engine::Ref<GameObject>& g) {
        return engine::Ref<engine::RectTransform>(g ? g->GetComponent<engine::RectTransform>() : nullptr);
    };
    // UIHandler has no field for the top bar here, so it is found by the name BuildGamePlayHud
    // gives it; the two must stay the same.
    if (engine::Transform* top = h->transform().Find("TopBar"))
        fit.barsAbove.emplace_back(top->gameObject().GetComponent<engine::RectTransform>());
    for (const auto& b : h->SettingBtns) fit.barsAbove.push_back(rect(b));
    // These five panels were built at one position and size, (0, 250) and 1000 by 200, and take
    // turns there. Listing them all covers whichever is showing.
    for (const engine::Ref<GameObject>* g :
         {&h->MainPanel, &h->StackHammerPowerUpPanel, &h->SwapStacksPowerUpPanel, &h->GridHammerPowerUpPanel,
          &h->TutorialPanel})
        fit.barsBelow.push_back(rect(*g));
}

// Builds the whole HUD under a sleeping canvas and wakes it as the last step. Anything the
// handlers need on waking must therefore be set before the end of this function.
void BuildGamePlayHud(engine::Engine& e) {
    EnsureScreenTemplates(e);
    GameObject* canvas = Canvas("HUD", 10);
    canvas->SetActive(false);  // wired before it wakes
    auto* h = canvas->AddComponent<UIHandler>();
    engine::Transform& c = canvas->transform();

    // Top: settings group, level and target, coins.
    GameObject* top = e.CreateGameObject("TopBar", &c);
    // Spans the full width, 300 high; its centre lies 150 below the top edge, so the bar covers
    // the top 300 units.
    top->AddComponent<engine::RectTransform>()->Anchor({0, 1}, {1, 1}).Place({0, -150}, {0, 300});
    engine::Transform& t = top->transform();
    Round(t, "SettingsBtn", "settings", {0, 1}, {100, -90}, 140, kBlue, "",
          OnHud([](UIHandler& u) { u.OpenSettingPanel(); }));
    // CoinPill returns the text that shows the amount and passes the pill object back through the
    // last argument; the UIHandler needs both.
    GameObject* economy = nullptr;
    h->TotalCoinText = CoinPill(t, "EconomyPanel", {1, 1}, {-170, -90}, &economy);
    h->EconomyPanel = economy;
    GameObject* card = ui::Panel(t, "LevelCard", {0.5f, 1}, {0, -120}, {380, 210}, kCard, 40);
    card->GetComponent<engine::Image>()->raycastTarget = false;
    h->LevelNumberTxt =
        ui::Label(card->transform(), "LevelNumberTxt", "LEVEL 1", {0.5f, 1}, {0, -52}, {350, 70}, 52, kInk);
    h->CurrentScoreTxt =
        ui::Label(card->transform(), "CurrentScoreTxt", "0", {0.5f, 0}, {-85, 62}, {130, 80}, 64, kBlue);
    ui::Label(card->transform(), "Slash", "/", {0.5f, 0}, {0, 62}, {30, 80}, 60, kInk);
    h->TotalScoreToWinTxt =
        ui::Label(card->transform(), "TotalScoreToWinTxt", "0", {0.5f, 0}, {85, 62}, {130, 80}, 64, kInk);

    // The settings group opens as a row under the top bar.
    struct Setting {
        const char* name;
        const char* icon;
        // A pointer to a UIHandler method, called on whichever handler is alive at the click.
        void (UIHandler::*fn)();
    };
    // The order counts: the loop below stores the icons of rows 0 to 2 in the sound, music and
    // vibration fields, and row 3 is the red home button.
    const Setting settings[] = {{"SoundBtn", "sound", &UIHandler::SetSound},
                                {"MusicBtn", "music", &UIHandler::SetMusic},
                                {"VibrationBtn", "vibration", &UIHandler::SetVibration},
                                {"HomeBtn", "home", &UIHandler::OpenGoHomeConfirmationPanel}};
    for (int i = 0; i < 4; ++i) {
        // Copied out because `settings` is a local array that is gone long before the button is
        // clicked.
        auto fn = settings[i].fn;
        // The buttons sit at x = 100, 270, 440 and 610. At -390 with a size of 136 their upper
        // edge is at -322, 22 below the top bar.
        engine::Button* b = Round(c, settings[i].name, settings[i].icon, {0, 1}, {100.0f + 170.0f * i, -390},
                                  136, i == 3 ? kRed : kBlue, "", OnHud([fn](UIHandler& u) { (u.*fn)(); }));
        b->gameObject().SetActive(false);
        h->SettingBtns.emplace_back(&b->gameObject());
        // Relies on the button having a child named "Icon" with an Image; the result is used
        // without a test, so a rename in Round has to be matched here.
        auto* icon = b->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
        if (i == 0) h->SoundIcon = icon;
        if (i == 1) h->MusicIcon = icon;
        if (i == 2) h->VibrationIcon = icon;
    }
    // At the end of the group's row: changing or withdrawing ad consent, where the consent form
    // applies. It shows with the group (not one of SettingBtns, so elsewhere it never shows).
    engine::Button* privacy = Round(c, "PrivacyOptionsBtn", "lock", {0, 1}, {100.0f + 170.0f * 4, -390}, 136,
                                    kBlue, "", OnHud([](UIHandler&) { PrivacyOptionsEntry::Open(); }));
    privacy->gameObject().SetActive(false);
    // The component goes on the canvas, not on the button, because the button starts switched off
    // and a component on it would sleep along with it.
    auto* entry = canvas->AddComponent<PrivacyOptionsEntry>();
    entry->button = &privacy->gameObject();
    // The first settings button stands for the whole group, so SettingBtns must be filled before
    // this line.
    entry->shownWith = h->SettingBtns.front();

    // Bottom: the four power-ups with their stocks.
    GameObject* main = ui::Panel(c, "MainPanel", {0.5f, 0}, {0, 250}, {1000, 200}, {1, 1, 1, 0.35f}, 48);
    main->GetComponent<engine::Image>()->raycastTarget = false;
    h->MainPanel = main;
    // Pointers to the UIHandler's stock texts, in the order of kPowerUps; the loop fills them with
    // the badges it makes.
    engine::Ref<engine::Text>* stocks[] = {
        &h->TotalStackHammerPowerUpTxt, &h->TotalRefreshComingStacksPowerUpTxt, &h->TotalSwapStacksPowerUpTxt,
        &h->TotalGridHammerStacksPowerUpTxt};
    for (int i = 0; i < PowerUpShop::kCount; ++i) {
        const PowerUpLook& p = kPowerUps[i];
        // Four buttons 250 apart around the panel's centre: x = -375, -125, 125 and 375.
        engine::Button* b =
            Round(main->transform(), p.name, p.icon, {0.5f, 0.5f},
                  {-375.0f + 250.0f * static_cast<float>(i), 0}, 156, kBlue, "", OnPlay(p.select));
        *stocks[i] = Badge(b->transform(), "0", 70);
        h->PowerUpBtn.emplace_back(&b->gameObject());
    }

    // Row 1, Refresh, has no panel here as it needs no target on the board.
    h->StackHammerPowerUpPanel = TargetingPanel(c, kPowerUps[0]);
    h->SwapStacksPowerUpPanel = TargetingPanel(c, kPowerUps[2]);
    h->GridHammerPowerUpPanel = TargetingPanel(c, kPowerUps[3]);

    BuildTutorial(c, *h);
    // The tutorial's words.
    GameObject* tutorial = ui::Panel(c, "TutorialPanel", {0.5f, 0}, {0, 250}, {1000, 200}, kCard, 48);
    tutorial->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label(tutorial->transform(), "Text", "Drag the stack onto\nthe glowing cell", {0.5f, 0.5f}, {0, 0},
              {920, 170}, 52, kInk);
    tutorial->SetActive(false);
    h->TutorialPanel = tutorial;

    h->StackHammerPowerUpShopPanel = ShopPanel(c, kPowerUps[0]);
    h->RefreshComingStacksPowerUpShopPanel = ShopPanel(c, kPowerUps[1]);
    h->SwapStacksPowerUpShop = ShopPanel(c, kPowerUps[2]);
    h->GridHammerStacksPowerUpShopPanel = ShopPanel(c, kPowerUps[3]);

    h->GoHomeConfirmationPanel = Confirmation(c, "GoHomeConfirmationPanel", "Leave the level?",
                                              "Your progress in this\nlevel is lost.", "Leave",
                                              OnHud([](UIHandler& u) { u.GoHome(); }),
                                              OnHud([](UIHandler& u) { u.CloseGoHomeConfirmationPanel(); }));
    h->WatchVideoConfirmation =
        Confirmation(c, "WatchVideoConfirmation", "Open this cell?", "Watch a short video\nto open the cell.",
                     "Watch", OnHud([](UIHandler& u) { u.OnWatchVideoBtnClickFromPanel(); }),
                     OnHud([](UIHandler& u) { u.CloseWatchVideoConfirmation(); }));

    // Level complete.
    GameObject* victory = Modal(c, "VictoryPanel", {900, 820}, "Level complete!");
    {
        engine::Transform& vc = CardOf(victory);
        Icon(vc, "Star", "star", {0.5f, 1}, {0, -300}, 220, kGold);
        GameObject* prize = ui::Panel(vc, "Prize", {0.5f, 0.5f}, {0, -60}, {300, 100}, kInk, 50);
        Icon(prize->transform(), "CoinIcon", "coin", {0, 0.5f}, {52, 0}, 84, kGold);
        ui::Label(prize->transform(), "Amount", "+" + std::to_string(kLevelCompleteCoins), {0.5f, 0.5f},
                  {35, 0}, {190, 80}, 56, kWhite);
        auto* handler = victory->AddComponent<LevelCompleteHandler>();
        // The callback outlives this block, so it keeps a Ref and tests it at the click instead of
        // holding the raw pointer.
        engine::Ref<LevelCompleteHandler> ref(handler);
        Pill(vc, "Continue", "Continue", {0.5f, 0}, {0, 120}, {460, 140}, kGreen, "play", [ref] {
            if (auto* l = ref.get()) l->NextLevel();
        });
    }
    h->VictoryPanel = victory;

    // Level failed: one second chance, then home.
    GameObject* fail = Modal(c, "FailPanel", {900, 960}, "Out of space!");
    {
        engine::Transform& fc = CardOf(fail);
        auto* handler = fail->AddComponent<LevelFailHandler>();
        engine::Ref<LevelFailHandler> ref(handler);
        handler->Message =
            ui::Label(fc, "Text", "Clear two cells and go on?", {0.5f, 1}, {0, -200}, {820, 70}, 46, kInk);
        handler->Card = fc.gameObject().GetComponent<engine::RectTransform>();
        // The same 960 the panel was made with above; a change to one needs the other.
        handler->secondChanceCardHeight = 960;
        handler->finalCardHeight = 560;  // title, words, then Home right under them
        // The two save buttons are 140 high and 170 apart (20 and -150), leaving a gap of 30.
        handler->SaveBtn = &Pill(fc, "SaveBtn", std::to_string(kSecondChancePrice), {0.5f, 0.5f}, {0, 20},
                                 {520, 140}, kGold, "coin",
                                 [ref] {
                                     if (auto* l = ref.get()) l->OnContinueBtnClick();
                                 })
                                ->gameObject();
        handler->SaveBtnRewarded =
            &Pill(fc, "SaveBtnRewarded", "Watch video", {0.5f, 0.5f}, {0, -150}, {520, 140}, kGreen, "play",
                  [ref] {
                      if (auto* l = ref.get()) l->OnSaveBtnClick();
                  })
                 ->gameObject();
        // Anchored to the card's bottom edge, unlike the save buttons at its centre, so Home keeps
        // its distance of 110 from that edge when the card shrinks from 960 to 560.
        handler->HomeBtn = &Pill(fc, "HomeBtn", "Home", {0.5f, 0}, {0, 110}, {520, 140}, kRed, "home", [ref] {
                                if (auto* l = ref.get()) l->OnHomeBtnClick();
                            })->gameObject();
    }
    h->FailPanel = fail;

    // Handlers on the panels stay asleep until their panel is shown.
    canvas->SetActive(true);
}

}  // namespace content
