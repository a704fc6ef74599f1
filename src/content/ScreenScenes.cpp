/*
 * Builds the start-loading, main-menu and loading scenes in code: a camera clearing to the sky
 * colour, one canvas, and the widgets on it. Each scene builder first runs EnsureLongLivedManagers
 * and then EnsureScreenTemplates, so the managers and the prefabs they use are dealt with before
 * the scene's own objects. The menu's panels are hidden modals whose objects are stored in
 * MainMenuHandler's fields. Most button clicks go through OnMenu, which finds the menu at click
 * time, and then reach a panel's handler through those fields or through a captured Ref.
 * RegisterScreenScenes ties the three builders to their scene names.
 */
#include "content/ScreenScenes.h"

#include "content/LongLivedManagers.h"
#include "content/MenuExtras.h"
#include "content/MenuFeedback.h"
#include "content/ReplaysPanel.h"
#include "content/ScreenKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiKit.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/att_consent/PrivacyOptionsEntry.h"
#include "game/panel_handlers/DailyRewardCalendar.h"
#include "game/panel_handlers/LoadingHandler.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/MainMenuHandler.h"
#include "game/panel_handlers/NoInternetPanelHandler.h"
#include "game/panel_handlers/RewardEffectHandler.h"
#include "game/panel_handlers/SettingPanelHandler.h"
#include "game/panel_handlers/ShopPanelHandler.h"
#include "game/panel_handlers/StartLoadingHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"

namespace content {

namespace ui = engine::ui;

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

// A plain full-size child (a group of parts).
GameObject* Group(engine::Transform& parent, const std::string& name) {
    GameObject* g = parent.gameObject().engine().CreateGameObject(name, &parent);
    // Anchors on opposite corners with a zero size make the group follow its parent's size, so
    // parts inside can be anchored as if they sat on the parent itself, and one SetActive shows or
    // hides them together.
    g->AddComponent<engine::RectTransform>()->Anchor({0, 0}, {1, 1}).Place({0, 0}, {0, 0});
    return g;
}

// Gives null while no menu is registered, as in the two loading scenes, so callers test the result
// before using it.
MainMenuHandler* Menu() {
    return MainMenuHandler::instance.get();
}

// The menu's panels' handlers, looked up at the click (no handles held in the listeners).
template <class T>
T* PanelHandler(engine::Ref<GameObject> MainMenuHandler::*panel) {
    // The pointer to member picks which of the menu's panel fields to read. A missing menu, an
    // empty field and a panel without a T all end in null, so callers need a single test.
    MainMenuHandler* m = Menu();
    GameObject* g = m ? (m->*panel).get() : nullptr;
    return g ? g->GetComponent<T>() : nullptr;
}
SpinWheelManager* Wheel() {
    return PanelHandler<SpinWheelManager>(&MainMenuHandler::SpinWheelPanel);
}
LuckyBoxPanelHandler* Box() {
    return PanelHandler<LuckyBoxPanelHandler>(&MainMenuHandler::LuckyBoxPanel);
}

// Wraps a menu action for a button: the menu is looked up at the click, its generic click handling
// runs first, then the action gets the menu by reference. Without a menu the click does nothing.
// The action is copied into a lambda that isn't mutable, so it must be callable as const.
template <class F>
std::function<void()> OnMenu(F f) {
    return [f] {
        if (MainMenuHandler* m = Menu()) {
            m->OnGenericBtnClick();
            f(*m);
        }
    };
}

// Sound, music and vibration controls, a close button and the privacy entry. The controls are
// stored in the handler's fields first and get their listeners afterwards, so building them calls
// none of the handler's change methods.
void BuildSettingPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "SettingPanel", {900, 1000}, "Settings");
    engine::Transform& card = CardOf(panel);
    auto* h = panel->AddComponent<SettingPanelHandler>();
    ui::Label(card, "SoundLabel", "Sound", {0.5f, 1}, {-230, -250}, {300, 70}, 52, kInk);
    h->SoundSlider = ui::TrackSlider(card, "SoundSlider", {0.5f, 1}, {130, -250}, {420, 64}, 0, 1, false, 1);
    ui::Label(card, "MusicLabel", "Music", {0.5f, 1}, {-230, -390}, {300, 70}, 52, kInk);
    h->MusicSlider = ui::TrackSlider(card, "MusicSlider", {0.5f, 1}, {130, -390}, {420, 64}, 0, 1, false, 1);
    ui::Label(card, "VibrationLabel", "Vibration", {0.5f, 1}, {-230, -540}, {300, 70}, 52, kInk);
    h->VibrationToggle =
        ui::IconToggle(card, "VibrationToggle", "vibration", {0.5f, 1}, {130, -540}, 136, true);
    // The listeners capture this Ref and not the raw pointer, and test it on each call, so a
    // slider event that comes when the handler is gone is dropped.
    engine::Ref<SettingPanelHandler> ref(h);
    h->SoundSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* s = ref.get()) s->OnSoundChanged(v);
    });
    h->MusicSlider->onValueChanged.AddListener([ref](float v) {
        if (auto* s = ref.get()) s->OnMusicChanged(v);
    });
    // The toggle's new value is not passed on: OnVibrationChanged takes no argument, unlike the
    // two slider callbacks.
    h->VibrationToggle->onValueChanged.AddListener([ref](bool) {
        if (auto* s = ref.get()) s->OnVibrationChanged();
    });
    Pill(card, "Close", "Close", {0.5f, 0}, {0, 110}, {420, 140}, kBlue, "", OnMenu([ref](MainMenuHandler&) {
             if (auto* s = ref.get()) s->Close();
         }));
    // Changing or withdrawing ad consent, where the consent form applies (hidden elsewhere).
    engine::Button* privacy =
        Pill(card, "PrivacyOptions", "Privacy options", {0.5f, 1}, {0, -690}, {560, 140}, kBlue, "lock",
             OnMenu([](MainMenuHandler&) { PrivacyOptionsEntry::Open(); }));
    // Starts hidden. The entry component sits on the panel and not on this button, so switching
    // the button off doesn't switch off the component that holds it.
    privacy->gameObject().SetActive(false);
    panel->AddComponent<PrivacyOptionsEntry>()->button = &privacy->gameObject();
    // The menu's field is how the panel is found later, by the menu's own methods as well as by
    // the lookups in this file.
    menu.SettingPanel = panel;
}

// Coin packs in two columns under a balance pill. The pill is built before the packs because their
// listeners need it as the place the coin flies to.
void BuildShopPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "ShopPanel", {960, 1300}, "Coin shop");
    engine::Transform& card = CardOf(panel);
    auto* h = panel->AddComponent<ShopPanelHandler>();
    engine::Ref<ShopPanelHandler> ref(h);
    // The balance in sight of the packs: a bought pack's coin flies to it and it counts up.
    GameObject* pill = nullptr;
    // CoinPill gives back two things: the text as its result, for the counting, and the pill
    // object through the last argument, for its position on screen.
    engine::Text* balance = CoinPill(card, "Balance", {0.5f, 1}, {0, -210}, &pill);
    panel->AddComponent<CountingCoins>()->text = balance;
    const engine::Ref<GameObject> target(pill);
    for (int i = 0; i < ShopPanelHandler::kPacks; ++i) {
        // Two columns, filled row by row; i / 2 is a whole-number division. Pack 0 stands at
        // (-215, -390), pack 1 at (215, -390) and pack 2 at (-215, -590). With a width of 380 the
        // columns stay 50 units apart.
        const float x = i % 2 == 0 ? -215.0f : 215.0f;
        const float y = -390.0f - 200.0f * static_cast<float>(i / 2);
        // The label reads the pack table at i and the click passes the same i to BuyPack, so the
        // order of that table decides which button sells what.
        Pill(card, "Pack " + std::to_string(i + 1), "+" + std::to_string(ShopPanelHandler::kPackCoins[i]),
             {0.5f, 1}, {x, y}, {380, 150}, kGold, "coin", OnMenu([ref, i, target](MainMenuHandler&) {
                 // The purchase comes before the effect. The listener holds its own copy of i, so
                 // it keeps its pack after the loop has moved on.
                 if (auto* s = ref.get()) s->BuyPack(i);
                 // Seen and heard: the coin flies to the balance with the coin sound.
                 GameManager* gm = GameManager::instance.get();
                 // The pill's position is read at the click, not when the panel is built. The
                 // effect is left out when the game manager or the pill no longer exists; the
                 // purchase above doesn't depend on either.
                 if (gm && target) gm->ShowRewardEffect("Coins", target->transform().position(), nullptr);
             }));
    }
    ui::Label(card, "Note", "Free in this build", {0.5f, 0}, {0, 330}, {700, 60}, 40, kInk);
    Pill(card, "Close", "Close", {0.5f, 0}, {0, 120}, {420, 140}, kBlue, "", OnMenu([ref](MainMenuHandler&) {
             if (auto* s = ref.get()) s->Close();
         }));
    menu.ShopPanel = panel;
}

// This panel has no handler component of its own: both buttons call the menu's methods directly,
// and those find the panel through the field set at the end.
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

// Maps a reward to its name in the icon atlas. The names match the ones BuildRewardIconTemplate
// looks up, so a prize looks the same on the wheel and in flight; change both together. There is
// no default case: a reward added to the enum without a case here falls through to the coin.
const char* IconFor(Rewards r) {
    switch (r) {
        case Rewards::Coins:
            return "coin";
        case Rewards::PowerUpStackHammer:
            return "hammer";
        case Rewards::PowerUpRefresh:
            return "refresh";
        case Rewards::PowerUpSwapStack:
            return "swap";
        case Rewards::PowerUpGridHammer:
            return "lock";
    }
    return "coin";
}

// Builds the wheel and hands its parts to SpinWheelManager. The lists it fills are matched by
// index: sector i, its amount text and row i of SpinRewards belong together, so they have to be
// added in the same order.
void BuildSpinWheelPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "SpinWheelPanel", {960, 1400}, "Lucky spin");
    engine::Transform& card = CardOf(panel);
    auto* w = panel->AddComponent<SpinWheelManager>();
    // The wheel: a rim, a face, eight sector discs round the centre, a hub and the pointer.
    GameObject* rim = ui::Panel(card, "Rim", {0.5f, 0.5f}, {0, 140}, {720, 720}, kPurple, 360);
    GameObject* face =
        ui::Panel(rim->transform(), "Face", {0.5f, 0.5f}, {0, 0}, {680, 680}, {0.96f, 0.94f, 1, 1}, 340);
    // The discs and the hub are children of the face, so they turn with it, while the rim and the
    // pointer belong to other parents and stay still.
    w->Circle = face;
    // Four colours for eight discs: i % 4 repeats them, so discs 0 and 4 are both gold, 1 and 5
    // blue, and so on.
    const engine::Color sector[] = {kGold, kBlue, kRed, kGreen};
    for (int i = 0; i < 8; ++i) {
        // The index isn't checked here, so SpinRewards must have at least eight rows.
        const TheRewards& row = SpinRewards()[static_cast<size_t>(i)];
        GameObject* disc = ui::Panel(face->transform(), "Sector " + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                                     {170, 170}, sector[i % 4], 85);
        // The discs are decoration: with raycasts off they don't take touches.
        disc->GetComponent<engine::Image>()->raycastTarget = false;
        // A row's own scale sizes its icon: 84 units at a scale of 1, 42 at 0.5.
        Icon(disc->transform(), "Icon", IconFor(row.theReward), {0.5f, 0.5f}, {0, 22}, 84 * row.TheScale,
             kWhite);
        // The amount is created empty; the manager gets the text object and not the number.
        w->RewardTxt.emplace_back(
            ui::Label(disc->transform(), "Amount", "", {0.5f, 0.5f}, {0, -44}, {150, 52}, 44, kWhite));
        w->RewardIcons.emplace_back(disc);
    }
    GameObject* hub = ui::Panel(face->transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {150, 150}, kPurple, 75);
    Icon(hub->transform(), "Star", "star", {0.5f, 0.5f}, {0, 0}, 90, kGold);
    // The pointer at the top names the sector won.
    GameObject* pointer = ui::Panel(card, "Pointer", {0.5f, 0.5f}, {0, 510}, {60, 90}, kRed, 24);
    // The pointer's centre is at 510 and it is 90 high, so it reaches down to 465. The rim's top
    // is at 140 + 360 = 500 and the face's at 480, so the tip overlaps the face by 15 units.
    pointer->GetComponent<engine::Image>()->raycastTarget = false;
    // The free turn and the turns paid by a video are told apart: "Free", and "Spin" with the
    // video's play mark and an "AD" tag.
    w->TurnButton = Pill(card, "TurnButton", "Free", {0.5f, 0}, {-200, 250}, {360, 150}, kGreen, "star",
                         OnMenu([](MainMenuHandler&) {
                             // The manager is found again through the menu's SpinWheelPanel field,
                             // so this works only once that field has been set at the end of the
                             // function.
                             if (auto* x = Wheel()) x->TurnWheel();
                         }));
    w->RewardedButton = Pill(card, "RewardedButton", "Spin", {0.5f, 0}, {200, 250}, {360, 150}, kBlue, "play",
                             OnMenu([](MainMenuHandler&) {
                                 if (auto* x = Wheel()) x->SpinThroughReward();
                             }));
    // Hung on the button's top right corner as its child, so it moves and hides with the button.
    GameObject* tag =
        ui::Panel(w->RewardedButton->transform(), "AdTag", {1, 1}, {-50, 17}, {84, 44}, kGold, 14);
    // Without this the tag could take a touch meant for the button under it.
    tag->GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label(tag->transform(), "Text", "AD", {0.5f, 0.5f}, {0, 0}, {80, 40}, 32, kInk);
    GameObject* used = &ui::Label(card, "FreeTurnUsed",
                                  "Free spin used: the next one comes\nwith your next visit to the menu",
                                  {0.5f, 0.5f}, {0, -275}, {880, 100}, 38, kInk)
                            ->gameObject();
    // Starts hidden; SpinTurnHint gets both the wheel and this label, so the label's visibility
    // can follow the wheel's state.
    used->SetActive(false);
    auto* spinHint = panel->AddComponent<SpinTurnHint>();
    spinHint->wheel = w;
    spinHint->hint = used;
    // Kept in the manager's field like the two spin buttons, so it can control the button as well
    // as answer its click.
    w->CloseBtn = Pill(card, "CloseBtn", "Close", {0.5f, 0}, {0, 95}, {360, 140}, kRed, "",
                       OnMenu([](MainMenuHandler&) {
                           if (auto* x = Wheel()) x->OnCloseBtnClick();
                       }));
    menu.SpinWheelPanel = panel;
}

// Builds a tile for each day and hands tiles and day texts to DailyRewardCalendar in day order:
// entry i is day i + 1. It also announces the panel to the game manager, which the other panels
// don't need.
void BuildDailyRewardPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "DailyRewardPanel", {960, 1180}, "Daily reward");
    engine::Transform& card = CardOf(panel);
    auto* cal = panel->AddComponent<DailyRewardCalendar>();
    // What each day gives (the grant table of the menu).
    const char* icons[] = {"hammer", "coin", "swap", "coin", "refresh", "coin", "gift"};
    // Read at the same index as the icons above: day 2 is "coin" with "30". Both arrays have seven
    // entries, so kDays may not be larger than seven.
    const char* amounts[] = {"1", "30", "1", "40", "1", "50", "x2"};
    for (int i = 0; i < DailyRewardCalendar::kDays; ++i) {
        // The last day gets a row's width and its own colour. With seven days, index 6 falls in
        // row 6 / 3 = 2 at y = -750 and is centred at x = 0, 800 wide. The others are 250 wide in
        // columns at -290, 0 and 290; index 4 stands at (0, -520).
        const bool last = i == DailyRewardCalendar::kDays - 1;
        const float x = last ? 0.0f : -290.0f + 290.0f * static_cast<float>(i % 3);
        const float y = -290.0f - 230.0f * static_cast<float>(i / 3);
        GameObject* tile = ui::Panel(card, "Day " + std::to_string(i + 1), {0.5f, 1}, {x, y},
                                     {last ? 800.0f : 250.0f, 200}, last ? kPurple : kBlue, 30);
        tile->GetComponent<engine::Image>()->raycastTarget = false;
        // Created empty and filled in by the calendar, since what a day's text says depends on
        // more than its place in the grid.
        cal->DayTxt.emplace_back(
            ui::Label(tile->transform(), "Day", "", {0.5f, 1}, {0, -34}, {230, 50}, 38, kWhite));
        Icon(tile->transform(), "Icon", icons[i], {0.5f, 0.5f}, {-40, -22}, 80, kWhite);
        ui::Label(tile->transform(), "Amount", amounts[i], {0.5f, 0.5f}, {50, -22}, {100, 60}, 46, kWhite);
        cal->Tiles.emplace_back(tile);
    }
    // The calendar is reached through the menu's field at the click, with a test for the panel and
    // one for the component, so the listener holds no pointer to either.
    cal->ClaimBtn = Pill(card, "ClaimBtn", "Claim", {0.5f, 0}, {-200, 110}, {360, 140}, kGreen, "gift",
                         OnMenu([](MainMenuHandler& m) {
                             if (m.DailyRewardPanel)
                                 if (auto* x = m.DailyRewardPanel->GetComponent<DailyRewardCalendar>())
                                     x->Claim();
                         }));
    // Not wrapped in OnMenu: closing goes to the game manager, so the menu's generic click
    // handling doesn't run here and the button works without a menu.
    Pill(card, "Close", "Close", {0.5f, 0}, {200, 110}, {360, 140}, kRed, "", [] {
        if (GameManager* gm = GameManager::instance.get()) gm->CloseDailyReward();
    });
    menu.DailyRewardPanel = panel;
    // The calendar is ready as soon as the menu is: the game manager opens it.
    if (GameManager* gm = GameManager::instance.get()) {
        // The canvas is set before the loaded flag, so the flag is never true while the field is
        // still empty.
        gm->DailyRewardCanvas = panel;
        gm->isDailyRewardLoaded = true;
    }
}

// Three kinds of parts share the crate's index: for crate i, the glow, button, lid, prize text and
// prize object are entry i of their lists in the handler. The loop adds one of each per pass,
// which keeps the lists in step.
void BuildLuckyBoxPanel(engine::Transform& c, MainMenuHandler& menu) {
    GameObject* panel = Modal(c, "LuckyBoxPanel", {960, 1300}, "Lucky box");
    engine::Transform& card = CardOf(panel);
    auto* h = panel->AddComponent<LuckyBoxPanelHandler>();
    for (int k = 0; k < LuckyBoxPanelHandler::kKeys; ++k) {
        // Keys stand 150 apart from x = -150, so three of them are centred on the card: -150, 0
        // and 150.
        GameObject* key = Icon(card, "Key " + std::to_string(k + 1), "key", {0.5f, 1},
                               {-150.0f + 150.0f * k, -220}, 120, kGold);
        h->KeysImgs.emplace_back(key->GetComponent<engine::Image>());
    }
    const engine::Color wood{0.66f, 0.42f, 0.22f, 1}, band{0.45f, 0.27f, 0.13f, 1};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: crate 0 is at (-290, -450), crate 2 at (290, -450) and crate 3 starts
        // the second row at (-290, -730).
        const float x = -290.0f + 290.0f * static_cast<float>(i % 3);
        const float y = -450.0f - 280.0f * static_cast<float>(i / 3);
        GameObject* glow = ui::Panel(card, "Glow " + std::to_string(i + 1), {0.5f, 1}, {x, y}, {250, 230},
                                     {1, 0.9f, 0.4f, 0.55f}, 60);
        // The glow is made before the crate at the same centre, so it lies behind. At 250 by 230
        // against 220 by 200 it shows as a border of 15 units, and touches pass it by.
        glow->GetComponent<engine::Image>()->raycastTarget = false;
        h->CrateBGEffect.emplace_back(glow);
        // A crate: the box, a lid with a band, and a lock plate; open, its coins show instead.
        GameObject* crate =
            ui::Panel(card, "Crate " + std::to_string(i + 1), {0.5f, 1}, {x, y}, {220, 200}, wood, 26);
        auto* b = crate->AddComponent<engine::Button>();
        b->targetGraphic = crate->GetComponent<engine::Image>();
        const int index = i;
        // The listener carries the crate's index by value and finds the handler at the click, so
        // it needs no pointer to the button or the box.
        b->onClick.AddListener(OnMenu([index](MainMenuHandler&) {
            if (auto* x = Box()) x->OnCrateClick(index);
        }));
        h->CrateBtns.emplace_back(b);
        // Band, strap and plate sit in one group so that opening a crate takes a single switch;
        // the group fills the crate and lets its parts anchor to the crate's edges.
        GameObject* lid = Group(crate->transform(), "Lid");
        ui::Panel(lid->transform(), "Band", {0.5f, 1}, {0, -60}, {220, 34}, band, 8)
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
        // The strap runs from the lid's band to the crate's bottom edge, no further.
        ui::Panel(lid->transform(), "Plank", {0.5f, 0}, {0, 70}, {26, 140}, band, 6)
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
        // The plate has the band's centre, 60 below the top, and comes after it, so it is drawn
        // over the place where band and strap meet.
        GameObject* plate =
            ui::Panel(lid->transform(), "LockPlate", {0.5f, 1}, {0, -60}, {70, 70}, kGold, 14);
        plate->GetComponent<engine::Image>()->raycastTarget = false;
        Icon(plate->transform(), "Lock", "lock", {0.5f, 0.5f}, {0, 0}, 50, band);
        h->CrateLids.emplace_back(lid);
        GameObject* prize = Group(crate->transform(), "Prize");
        Icon(prize->transform(), "Coin", "coin", {0.5f, 0.5f}, {0, 26}, 100, kGold);
        h->RewardTxt.emplace_back(
            ui::Label(prize->transform(), "Amount", "", {0.5f, 0.5f}, {0, -58}, {200, 56}, 46, kWhite));
        // A crate starts closed, with its lid on and its prize hidden.
        prize->SetActive(false);
        h->RewardImgs.emplace_back(prize);
    }
    h->RewardedBtn = Pill(card, "RewardedBtn", "+3 keys", {0.5f, 0}, {-210, 110}, {400, 140}, kGreen, "play",
                          OnMenu([](MainMenuHandler&) {
                              if (auto* x = Box()) x->GetMoreKeys();
                          }));
    // Closes through the menu's method, not through the handler as the settings and shop panels
    // do.
    Pill(card, "Close", "Close", {0.5f, 0}, {200, 110}, {360, 140}, kRed, "",
         OnMenu([](MainMenuHandler& m) { m.CloseLuckyBoxPanel(); }));
    // Keys used up: a bubble over the more-keys button, its point down to the button.
    GameObject* bubble = ui::Panel(card, "NoKeysHint", {0.5f, 0}, {-150, 300}, {600, 130}, kInk, 30);
    bubble->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text* words =
        ui::Label(bubble->transform(), "Text", "No keys left!", {0.5f, 0.5f}, {0, 0}, {560, 120}, 40, kWhite);
    // The point sits 60 left of the bubble's centre: -150 - 60 = -210, the x of the more-keys
    // button. The bubble's lower edge is at 300 - 65 = 235 and the button's top at 110 + 70 = 180,
    // so the point, from 241 down to 201, bridges part of the gap.
    GameObject* point = ui::Panel(bubble->transform(), "Point", {0.5f, 0}, {-60, -14}, {40, 40}, kInk, 8);
    point->GetComponent<engine::Image>()->raycastTarget = false;
    bubble->SetActive(false);
    // The hint gets the handler and the three bubble parts, so it can show, word and place the
    // bubble without searching for them.
    auto* keysHint = panel->AddComponent<LuckyBoxKeysHint>();
    keysHint->box = h;
    keysHint->bubble = bubble;
    keysHint->tail = point;
    keysHint->text = words;
    menu.LuckyBoxPanel = panel;
}

// Registers the builder of the no-internet overlay under its template name. Sorting order 100 puts
// it above the scene canvases at 0 and the flying reward icon at 80.
void BuildOfflineTemplate(engine::Engine& e) {
    e.templates().Add("OfflinePanel", [](GameObject& root) {
        root.AddComponent<engine::Canvas>()->sortingOrder = 100;
        root.GetComponent<engine::Canvas>()->shrink = true;
        root.AddComponent<engine::RectTransform>();
        GameObject* panel = Modal(root.transform(), "Panel", {880, 640}, "No internet");
        // Modal makes its panel hidden. Here the root is what gets shown or hidden, so the panel
        // itself has to be on already.
        panel->SetActive(true);
        engine::Transform& card = CardOf(panel);
        ui::Label(card, "Text", "Check your connection\nand try again.", {0.5f, 0.5f}, {0, 30}, {780, 180},
                  50, kInk);
        // No listener is passed here, and the button is found by its path, so the names Panel,
        // Card and Retry must stay as they are.
        Pill(card, "Retry", "Retry", {0.5f, 0}, {0, 120}, {420, 140}, kBlue);
        // The handler wires Panel/Card/Retry of each copy.
        root.AddComponent<NoInternetPanelHandler>();
    });
}

}  // namespace

void BuildRewardIconTemplate(engine::Engine& e) {
    // Its own canvas over every panel: the icon flies across the panel that granted it.
    e.templates().Add("RewardIcon", [](GameObject& root) {
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->sortingOrder = 80;
        canvas->shrink = true;
        root.AddComponent<engine::RectTransform>();
        GameObject* disc =
            ui::Panel(root.transform(), "Picture", {0.5f, 0.5f}, {0, 0}, {170, 170}, kGold, 85);
        auto* h = root.AddComponent<RewardEffectHandler>();
        auto* img = disc->GetComponent<engine::Image>();
        // The icon flies across open panels, so it must not catch touches meant for the buttons
        // under it.
        img->raycastTarget = false;
        h->RewardImgs = img;
        const engine::IconAtlas& atlas = engine::IconAtlas::Get();
        // The pictures are looked up by name in the atlas and kept in the handler, one field per
        // reward, so the one prefab can serve any of these types.
        h->CoinsImg = atlas.Find("coin");
        h->PowerUpStackHammerImg = atlas.Find("hammer");
        h->PowerUpRefreshImg = atlas.Find("refresh");
        h->PowerUpSwapImg = atlas.Find("swap");
        h->PowerUpGridHammerImg = atlas.Find("lock");
    });
}

// May be called for every scene: a template is added only if its name is missing, and the game
// manager's prefab fields are filled only while empty, so a prefab set elsewhere is kept. The
// effect hook is set again on each call. If there is no game manager yet, its fields are skipped
// and a later call can fill them.
void EnsureScreenTemplates(engine::Engine& e) {
    auto& lib = e.templates();
    if (!lib.Has("OfflinePanel")) BuildOfflineTemplate(e);
    if (!lib.Has("RewardIcon")) BuildRewardIconTemplate(e);
    // Lets the game code start the effect without knowing RewardEffectHandler: it calls this hook
    // with the icon, the type and the end point. An icon without the handler is ignored.
    GameServices::Get().initRewardEffect = [](GameObject& icon, const std::string& type,
                                              const engine::Vector3& end) {
        if (auto* h = icon.GetComponent<RewardEffectHandler>()) h->Init(type, end);
    };
    if (GameManager* gm = GameManager::instance.get())
        if (!gm->RewardPrefab) gm->RewardPrefab = lib.GetMutable("RewardIcon");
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
    // Created first so that the title and the texts are drawn over it.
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
    // The slider is used for display, so dragging is turned off; LoadingHandler gets it below and
    // moves it.
    bar->interactable = false;
    // A progress bar, not a control: no knob.
    if (engine::Transform* knob = bar->transform().Find("Handle")) knob->gameObject().SetActive(false);
    canvas->AddComponent<LoadingHandler>()->theSlider = bar;
}

// Builds the menu in two layers on one canvas: MainPanel with the everyday controls, then the
// modals as its later siblings, so an open panel lies over the controls. MainMenuHandler is added
// early because the steps below fill its fields.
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
    // With the controls under one object, the menu can hide them in one step while the panels
    // beside it stay as they are.
    menu->MainPanel = main;
    engine::Transform& m = main->transform();

    // The handler keeps the text and not the pill, as it is the balance that changes.
    menu->CoinTxt = CoinPill(m, "CoinPanel", {1, 1}, {-200, -110});
    Round(m, "SettingsBtn", "settings", {0, 1}, {110, -110}, 140, kBlue, "",
          OnMenu([](MainMenuHandler& h) { h.OpenSettingPanel(); }));

    Title(m, {0.5f, 0.5f}, {0, 380}, 1.0f);
    menu->LevelTxt = ui::Label(m, "LevelTxt", "Level 1", {0.5f, 0.5f}, {0, 80}, {600, 100}, 76, kWhite);
    Pill(m, "PlayBtn", "PLAY", {0.5f, 0.5f}, {0, -80}, {560, 180}, kGreen, "play",
         OnMenu([](MainMenuHandler& h) { h.OnPlayBtnClick(); }));
    BuildMenuExtras(m);

    // The bottom row stands clear of the banner strip (about 150 reference units at the bottom).
    Round(m, "ShopBtn", "coin", {0.5f, 0}, {-400, 470}, 150, kGold, "Shop",
          OnMenu([](MainMenuHandler& h) { h.OpenShopPanel(); }));
    Round(m, "SpinBtn", "star", {0.5f, 0}, {-200, 470}, 150, kPurple, "Spin",
          OnMenu([](MainMenuHandler& h) { h.OpenSpinWheelPanel(); }));
    Round(m, "LuckyBoxBtn", "key", {0.5f, 0}, {0, 470}, 150, kRed, "Lucky box",
          OnMenu([](MainMenuHandler& h) { h.OpenLuckyBoxPanel(); }));
    // Kept in the handler, unlike the other buttons of this row. The five stand 200 apart from
    // -400 to 400; at a diameter of 150 that leaves 50 between them.
    menu->DailyRewardBtn = Round(m, "DailyRewardBtn", "gift", {0.5f, 0}, {200, 470}, 150, kGreen, "Daily",
                                 OnMenu([](MainMenuHandler& h) { h.OpenDailyReward(); }));
    // The finished attempts (content/ReplaysPanel.h); a panel of the menu's canvas like the others.
    const engine::Ref<ReplaysPanel> replays(BuildReplaysPanel(c));
    // The panel is built before its button, since the listener needs the Ref. Replays has no field
    // in the menu, so the button opens it directly.
    Round(m, "ReplaysBtn", "replay", {0.5f, 0}, {400, 470}, 150, kBlue, "Replays",
          OnMenu([replays](MainMenuHandler&) {
              if (ReplaysPanel* list = replays.get()) list->Open();
          }));
    // The object is stored, not the Button, so the whole pill can be switched off. Its centre is
    // at 250 and its height 136, so the lower edge at 182 clears the banner strip.
    menu->RemoveAdsBtn = &Pill(m, "RemoveAdsBtn", "Remove ads", {0.5f, 0}, {0, 250}, {520, 136}, kBlue,
                               "close", OnMenu([](MainMenuHandler& h) { h.OpenRemoveAdsPopUp(); }))
                              ->gameObject();

    // The builders may run in any order as far as their fields go, but a later panel is drawn over
    // an earlier one.
    BuildSettingPanel(c, *menu);
    BuildShopPanel(c, *menu);
    BuildRemoveAdsPanel(c, *menu);
    BuildSpinWheelPanel(c, *menu);
    BuildLuckyBoxPanel(c, *menu);
    BuildDailyRewardPanel(c, *menu);
}

// Stores builders and builds nothing yet; a builder's code runs when the scene manager calls it
// for that name.
void RegisterScreenScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kStartLoadingScene, BuildStartLoading);
    scenes.RegisterScene(kMainMenuScene, BuildMainMenu);
    scenes.RegisterScene(kLoadingScene, BuildLoading);
}

}  // namespace content
