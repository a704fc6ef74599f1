#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/IconAtlas.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/PersistentDataManager.h"
#include "game/RewardEffectHandler.h"
#include "game/panel_handlers/DailyRewardHandler.h"
#include "game/panel_handlers/DateTimeHandler.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/SpinPanelHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"
#include "game/spin_wheel/SpinWheelRewards.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// Every row tells itself apart: coins of distinct amounts, power-ups with an amount of 3 (which
// must still grant one).
const SpinWheelRewards kWheel{{
    {"coin", Rewards::Coins, 10, 1},
    {"hammer", Rewards::PowerUpStackHammer, 3, 1},
    {"coin", Rewards::Coins, 20, 1},
    {"refresh", Rewards::PowerUpRefresh, 3, 1},
    {"coin", Rewards::Coins, 30, 1},
    {"swap", Rewards::PowerUpSwapStack, 3, 1},
    {"coin", Rewards::Coins, 40, 1},
    {"lock", Rewards::PowerUpGridHammer, 3, 1},
}};

struct Stock {
    float coins;
    int hammer, refresh, swap, grid;
    bool operator==(const Stock&) const = default;
};
Stock StockOf(const GameData& d) {
    return {d.TotalCoins, d.StackHammerPowerUp, d.RefreshComingStacksPowerUp, d.SwapStacksPowerUp,
            d.GridHammerStacksPowerUp};
}
Stock Plus(Stock s, Rewards kind, int coins) {
    switch (kind) {
        case Rewards::Coins:
            s.coins += static_cast<float>(coins);
            break;
        case Rewards::PowerUpStackHammer:
            ++s.hammer;
            break;
        case Rewards::PowerUpRefresh:
            ++s.refresh;
            break;
        case Rewards::PowerUpSwapStack:
            ++s.swap;
            break;
        case Rewards::PowerUpGridHammer:
            ++s.grid;
            break;
    }
    return s;
}

// A game manager, persistence on a fresh store file, and the reward icon flights counted.
class RewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hexpile-rewards-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        engine::PlayerPrefs::Use(store.get());
        GameServices::Get() = GameServices{};
        GameServices::Get().initRewardEffect = [this](GameObject&, const std::string& type,
                                                      const engine::Vector3&) { icons.push_back(type); };
        data.ApplyFirstRunValues();
        e = std::make_unique<engine::Engine>();
        auto* p = e->CreateGameObject("PersistentDataManager")->AddComponent<PersistentDataManager>();
        p->GData = &data;
        gm = e->CreateGameObject("GameManager")->AddComponent<GameManager>();
        gm->GData = &data;
        // Any copy will do: the test only counts the flights.
        gm->RewardPrefab = e->CreateGameObject("RewardIcon");
        e->Step(0.016f);
        engine::Log::ClearLines();
    }
    void TearDown() override {
        e.reset();
        DateTimeHandler::SetClockForTesting(nullptr);
        GameServices::Get() = GameServices{};
        engine::PlayerPrefs::Use(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) e->Step(dt);
    }
    static int Logged(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines()) n += l == text || l.find(text) != std::string::npos;
        return n;
    }
    static int LoggedLine(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines())
            n += l == text || (l.size() > text.size() &&
                               l.compare(l.size() - text.size() - 1, std::string::npos, " " + text) == 0);
        return n;
    }
    // The record as a fresh start (a killed and restarted game) reads it from the disk.
    GameData Reloaded() const {
        engine::PreferenceStore fresh(dir / "prefs.json");
        GameData saved;
        EXPECT_TRUE(GameData::FromJson(fresh.GetString("GameData"), saved));
        return saved;
    }

    // A wheel with its three buttons and its panel, as the menu has it.
    SpinWheelManager* MakeWheel() {
        GameObject* panel = e->CreateGameObject("SpinWheelPanel");
        auto* spin = panel->AddComponent<SpinPanelHandler>();
        spin->SWR = &kWheel;
        auto* w = panel->AddComponent<SpinWheelManager>();
        w->SWR = &kWheel;
        w->SpinPanel = spin;
        w->Circle = e->CreateGameObject("Circle", &panel->transform());
        w->TurnButton = e->CreateGameObject("Turn", &panel->transform())->AddComponent<engine::Button>();
        w->RewardedButton = e->CreateGameObject("Ad", &panel->transform())->AddComponent<engine::Button>();
        w->CloseBtn = e->CreateGameObject("Close", &panel->transform())->AddComponent<engine::Button>();
        e->Step(0.016f);
        return w;
    }

    fs::path dir;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> e;
    GameData data;
    GameManager* gm = nullptr;
    std::vector<std::string> icons;
};

TEST(SpinWheelMaths, EaseAndStopAngles) {
    EXPECT_EQ(SpinWheelManager::Ease(0), 0);
    EXPECT_EQ(SpinWheelManager::Ease(1), 1);
    EXPECT_FLOAT_EQ(SpinWheelManager::Ease(0.5f), 0.5f);
    EXPECT_EQ(SpinWheelManager::Ease(1.2f), 1);  // clamped
    for (float u = 0.05f; u <= 1; u += 0.05f)
        EXPECT_GT(SpinWheelManager::Ease(u), SpinWheelManager::Ease(u - 0.05f));
    // Only the eight stop angles name a sector; anything else keeps the current one.
    for (int s = 0; s < 8; ++s) EXPECT_EQ(SpinWheelManager::SectorForAngle(-45 * s, 5), s);
    for (int a : {45, -44, -46, -360, 1, -315 - 45})
        EXPECT_EQ(SpinWheelManager::SectorForAngle(a, 5), 5) << a;
}

TEST_F(RewardsTest, EveryDrawStopsOnItsSectorAndGrantsExactlyThatRowSavedAtOnce) {
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("draw " + std::to_string(k));
        SpinWheelManager* w = MakeWheel();
        icons.clear();
        engine::Log::ClearLines();
        const Stock before = StockOf(data);
        w->StartTurn(k);
        const float final = -(45.0f * static_cast<float>(k + 1) + 1800.0f);
        EXPECT_EQ(w->_finalAngle, final);
        Run(4.2f);
        EXPECT_FALSE(w->_isStarted);
        EXPECT_EQ(w->wheelAngle(), final);  // stands exactly on the final angle
        const int stop = k == 7 ? 0 : -45 * (k + 1);
        EXPECT_EQ(w->_startAngle, static_cast<float>(stop));
        EXPECT_EQ(LoggedLine(std::to_string(stop)), 1);
        const int sector = (k + 1) % 8;
        EXPECT_EQ(w->RewardIndex, sector);
        const TheRewards& row = kWheel.SpinRewards[static_cast<size_t>(sector)];
        const Stock expected = Plus(before, row.theReward, row.Amount);
        EXPECT_EQ(StockOf(data), expected);
        EXPECT_EQ(StockOf(Reloaded()), expected);  // on disk before anything else happens
        EXPECT_EQ(icons, std::vector<std::string>{RewardIconType(row.theReward)});
        w->gameObject().SetActive(false);
    }
}

TEST_F(RewardsTest, ASecondSpinEasesOnFromWhereTheFirstStoppedAndOnlyTheAdButtonComesBack) {
    SpinWheelManager* w = MakeWheel();
    w->StartTurn(0);  // stops at -45
    EXPECT_FALSE(w->TurnButton->interactable);
    EXPECT_FALSE(w->RewardedButton->interactable);
    EXPECT_FALSE(w->CloseBtn->interactable);
    Run(2.0f);
    EXPECT_TRUE(w->_isStarted);  // still turning at 2 s
    EXPECT_LT(w->wheelAngle(), -45.0f);
    EXPECT_GT(w->wheelAngle(), -1845.0f);
    Run(2.2f);
    EXPECT_FALSE(w->TurnButton->interactable);  // the free turn is spent for this visit
    EXPECT_TRUE(w->RewardedButton->interactable);
    EXPECT_TRUE(w->CloseBtn->interactable);

    w->StartTurn(2);  // to -(135 + 1800)
    e->Step(0.1f);
    const float e1 = SpinWheelManager::Ease(0.1f / 4);
    EXPECT_NEAR(w->wheelAngle(), -45.0f + (-1935.0f + 45.0f) * e1, 1e-3f);
    Run(4.1f);
    EXPECT_EQ(w->wheelAngle(), -1935.0f);
    EXPECT_EQ(w->_startAngle, -135.0f);
    EXPECT_EQ(w->RewardIndex, 3);
}

TEST_F(RewardsTest, AnAdSpinTurnsOnlyWhenTheAdPaysOut) {
    SpinWheelManager* w = MakeWheel();
    w->SpinThroughReward();  // no ad network: nothing shown, nothing spins
    EXPECT_FALSE(w->_isStarted);
    int shown = 0;
    GameServices::Get().showRewarded = [&] { ++shown; };
    w->SpinThroughReward();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w->_isStarted);  // shown, not yet paid
    gm->OnWatchVideoSuccess();
    EXPECT_TRUE(w->_isStarted);
    EXPECT_TRUE(w->SpinningFromRewarded);
    Run(4.2f);
    EXPECT_FALSE(w->SpinningFromRewarded);
    EXPECT_EQ(icons.size(), 1u);
}

// A lucky box with `crates` crates, three keys, and a more-keys button.
struct Box {
    LuckyBoxPanelHandler* h;
    GameObject* panel;
};
Box MakeBox(engine::Engine& e, int crates) {
    GameObject* panel = e.CreateGameObject("LuckyBoxPanel");
    panel->SetActive(false);
    auto* h = panel->AddComponent<LuckyBoxPanelHandler>();
    h->CoinSprite = engine::IconAtlas::Get().Find("coin");
    for (int k = 0; k < 3; ++k)
        h->KeysImgs.emplace_back(
            e.CreateGameObject("Key", &panel->transform())->AddComponent<engine::Image>());
    for (int i = 0; i < crates; ++i) {
        GameObject* crate = e.CreateGameObject("Crate", &panel->transform());
        crate->AddComponent<engine::Button>();
        auto* fx = crate->AddComponent<UIDissolve>();
        fx->target = crate->AddComponent<engine::Image>();
        h->CrateImgs.emplace_back(fx);
        h->CrateBGEffect.emplace_back(e.CreateGameObject("Glow", &panel->transform()));
        h->RewardImgs.emplace_back(
            e.CreateGameObject("Prize", &panel->transform())->AddComponent<engine::Image>());
        h->RewardTxt.emplace_back(
            e.CreateGameObject("PrizeTxt", &panel->transform())->AddComponent<engine::Text>());
    }
    h->RewardedBtn = e.CreateGameObject("More", &panel->transform())->AddComponent<engine::Button>();
    return {h, panel};
}

TEST_F(RewardsTest, LuckyBoxOpeningDrawsCoinPrizesAndThreeKeysOpenThreeCrates) {
    Box box = MakeBox(*e, 5);
    LuckyBoxPanelHandler* h = box.h;
    box.panel->SetActive(true);
    e->Step(0.016f);
    EXPECT_EQ(data.TotalChestKeys, 3);
    ASSERT_EQ(h->_chestRewards.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Only coin prizes: the record has no gems to grant.
        EXPECT_EQ(h->_chestRewards[i].CoinOrGem, 0);
        EXPECT_GE(h->_chestRewards[i].Reward, 100);
        EXPECT_LE(h->_chestRewards[i].Reward, 149);
        EXPECT_EQ(h->RewardTxt[i]->text, std::to_string(h->_chestRewards[i].Reward));
        EXPECT_FALSE(h->RewardImgs[i]->gameObject().activeSelf());
        EXPECT_TRUE(h->CrateBGEffect[i]->activeSelf());
    }
    h->_chestRewards[0].Reward = 120;
    h->_chestRewards[1].Reward = 140;
    const float coins = data.TotalCoins;
    engine::Log::ClearLines();
    h->OnCrateClick(0);
    h->OnCrateClick(0);  // already open: no key used, nothing granted
    h->OnCrateClick(1);
    EXPECT_EQ(data.TotalCoins, coins + 260);
    EXPECT_EQ(Logged("GameData Saved"), 2);
    EXPECT_EQ(Reloaded().TotalCoins, coins + 260);
    EXPECT_EQ(h->currentSelection, 1);
    EXPECT_FALSE(h->CrateImgs[0]->gameObject().GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(h->RewardImgs[0]->gameObject().activeSelf());
    EXPECT_FALSE(h->CrateBGEffect[0]->activeSelf());

    h->OnCrateClick(2);
    const float afterThree = data.TotalCoins;
    h->OnCrateClick(3);  // a fourth crate without keys: nothing
    EXPECT_EQ(data.TotalCoins, afterThree);
    EXPECT_TRUE(h->CrateImgs[3]->gameObject().GetComponent<engine::Button>()->interactable);

    // The used keys fade to 0.3 and stay there; the crate dissolves away.
    Run(1.5f, 0.05f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(h->KeysImgs[static_cast<size_t>(k)]->color.a, 0.3f);
        EXPECT_GT(h->KeysImgs[static_cast<size_t>(k)]->color.a, 0.2f);
    }
    EXPECT_EQ(h->CrateImgs[0]->effectFactor, 1.0f);

    // An ad refills three keys once; opened crates stay open.
    GameServices::Get().showRewarded = [] {};
    h->GetMoreKeys();
    gm->OnWatchVideoSuccess();
    EXPECT_FALSE(h->RewardedBtn->interactable);
    EXPECT_EQ(h->currentSelection, -1);
    Run(1.2f, 0.05f);
    for (auto& key : h->KeysImgs) EXPECT_EQ(key->color.a, 1.0f);
    h->OnCrateClick(3);
    EXPECT_EQ(data.TotalCoins, afterThree + static_cast<float>(h->_chestRewards[3].Reward));

    box.panel->SetActive(false);
    EXPECT_EQ(data.TotalChestKeys, 0);
}

TEST_F(RewardsTest, AKeyUsedWhileItStillFadesInEndsDimmed) {
    Box box = MakeBox(*e, 3);
    box.panel->SetActive(true);
    e->Step(0.1f);
    box.h->OnCrateClick(0);  // key 0 is half faded in
    Run(2.0f, 0.05f);
    EXPECT_LE(box.h->KeysImgs[0]->color.a, 0.3f);
    EXPECT_EQ(box.h->KeysImgs[1]->color.a, 1.0f);
}

TEST_F(RewardsTest, DailyRewardTableGrantsAndSavesEachDay) {
    struct Case {
        int day;
        Rewards kind;
        int coins;
    };
    const Case cases[] = {{0, Rewards::PowerUpStackHammer, 0}, {1, Rewards::Coins, 30},
                          {2, Rewards::PowerUpSwapStack, 0},   {3, Rewards::Coins, 40},
                          {4, Rewards::PowerUpRefresh, 0},     {5, Rewards::Coins, 50}};
    engine::Random rng(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        icons.clear();
        const Stock expected = Plus(StockOf(data), c.kind, c.coins);
        EXPECT_EQ(GrantDailyReward(c.day, *gm, rng, nullptr, {}), 1);
        EXPECT_EQ(StockOf(data), expected);
        EXPECT_EQ(StockOf(Reloaded()), expected);
        EXPECT_EQ(icons, std::vector<std::string>{RewardIconType(c.kind)});
    }
    const Stock before = StockOf(data);
    for (int day : {-1, 7, 30}) EXPECT_EQ(GrantDailyReward(day, *gm, rng, nullptr, {}), 0);
    EXPECT_EQ(StockOf(data), before);
}

TEST_F(RewardsTest, DaySixAlwaysGrantsOneOfEachGroup) {
    std::set<std::string> firsts, seconds;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random rng(seed);
        icons.clear();
        const Stock before = StockOf(data);
        ASSERT_EQ(GrantDailyReward(6, *gm, rng, nullptr, {}), 2);
        ASSERT_EQ(icons.size(), 2u);
        firsts.insert(icons[0] == "Coins" ? "Coins40" : icons[0]);
        seconds.insert(icons[1]);
        if (icons[0] == "Coins") {
            EXPECT_EQ(data.TotalCoins, before.coins + 40);
        }
        EXPECT_EQ(StockOf(Reloaded()), StockOf(data));
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"PowerUpSwap", "PowerUpStackHammer", "Coins40"}));
    EXPECT_EQ(seconds, (std::set<std::string>{"PowerUpGridHammer", "PowerUpRefresh"}));
}

TEST_F(RewardsTest, CalendarClaimsOncePerUtcDateAndKeepsTheClaimOnDisk) {
    using namespace std::chrono;
    sys_seconds now = sys_days{year{2026} / 12 / 24} + hours{23};
    DateTimeHandler::SetClockForTesting([&] { return now; });
    GameObject* g = e->CreateGameObject("Daily");
    auto* cal = g->AddComponent<DailyRewardCalendar>();
    cal->ClaimBtn = e->CreateGameObject("Claim", &g->transform())->AddComponent<engine::Button>();
    std::vector<int> claimed;
    cal->OnClaim.AddListener([&](int d) { claimed.push_back(d); });
    cal->Refresh();
    EXPECT_TRUE(cal->ClaimBtn->interactable);
    cal->Claim();
    cal->Claim();  // same date
    EXPECT_EQ(claimed, std::vector<int>{0});
    EXPECT_FALSE(cal->ClaimBtn->interactable);
    {
        engine::PreferenceStore fresh(dir / "prefs.json");
        EXPECT_EQ(fresh.GetString(DailyRewardCalendar::LastClaimKey), "2026-12-24");
        EXPECT_EQ(fresh.GetInt(DailyRewardCalendar::DayKey), 1);
    }
    now += hours{2};  // past midnight UTC
    cal->Claim();
    EXPECT_EQ(claimed, (std::vector<int>{0, 1}));
    now -= hours{48};  // a clock set back gives nothing
    cal->Claim();
    EXPECT_EQ(claimed.size(), 2u);
    // After day 7 the week starts again.
    engine::PlayerPrefs::SetInt(DailyRewardCalendar::DayKey, 6);
    now += hours{72};
    cal->Claim();
    EXPECT_EQ(claimed.back(), 6);
    EXPECT_EQ(DailyRewardCalendar::NextDay(), 0);
}

// A reward icon as the game manager copies it: the handler, and the image that flies.
RewardEffectHandler* MakeIcon(engine::Engine& e) {
    GameObject* root = e.CreateGameObject("RewardIcon");
    auto* h = root->AddComponent<RewardEffectHandler>();
    GameObject* img = e.CreateGameObject("Img", &root->transform());
    img->AddComponent<engine::RectTransform>();
    h->RewardImgs = img->AddComponent<engine::Image>();
    const auto& atlas = engine::IconAtlas::Get();
    h->CoinsImg = atlas.Find("coin");
    h->PowerUpStackHammerImg = atlas.Find("hammer");
    h->PowerUpRefreshImg = atlas.Find("refresh");
    h->PowerUpSwapImg = atlas.Find("swap");
    h->PowerUpGridHammerImg = atlas.Find("lock");
    return h;
}

TEST_F(RewardsTest, RewardIconShowsWithItsSoundFliesAfterASecondAndGoesAtOneAndAHalf) {
    std::vector<std::string> sounds;
    GameServices::Get().playEffect = [&](const std::string& s) { sounds.push_back(s); };
    struct Case {
        const char* type;
        const char* sound;
        const char* icon;
    };
    for (const Case& c :
         {Case{"Coins", "AddingCurrencyCoin", "coin"}, Case{"PowerUpSwap", "AddingPowerUp", "swap"},
          Case{"PowerUpGridHammer", "AddingPowerUp", "lock"}}) {
        SCOPED_TRACE(c.type);
        sounds.clear();
        RewardEffectHandler* h = MakeIcon(*e);
        engine::Ref<GameObject> root(&h->gameObject());
        engine::Ref<engine::Image> img(h->RewardImgs);
        h->Init(c.type, {500, 900, 0});
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});  // at once
        EXPECT_EQ(img->sprite, engine::IconAtlas::Get().Find(c.icon));
        const engine::Vector3 start = img->gameObject().transform().position();
        Run(0.9f);
        EXPECT_EQ(img->gameObject().transform().position(), start);  // waits a second
        Run(0.4f);
        ASSERT_TRUE(img);
        EXPECT_GT(img->gameObject().transform().position().y, start.y);  // on its way
        Run(0.3f);
        EXPECT_FALSE(root);  // gone at 1.5 s
    }
}

TEST_F(RewardsTest, AnUnknownRewardIconShowsNothingAndStillGoes) {
    std::vector<std::string> sounds;
    GameServices::Get().playEffect = [&](const std::string& s) { sounds.push_back(s); };
    RewardEffectHandler* h = MakeIcon(*e);
    engine::Ref<GameObject> root(&h->gameObject());
    h->Init("Gems", {500, 900, 0});
    EXPECT_FALSE(h->RewardImgs->gameObject().activeSelf());
    EXPECT_TRUE(sounds.empty());
    Run(1.4f);
    EXPECT_TRUE(root);
    Run(0.2f);
    EXPECT_FALSE(root);
}

}  // namespace
