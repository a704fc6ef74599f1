/*
 * Checks the two halves of giving a reward: the daily calendar, which decides whether a claim
 * counts, and the icon that shows the reward and flies off. The calendar reads a replaceable
 * clock, so the test moves the date by changing a variable, and claims are checked in a second
 * store opened on the same file. The icon depends on engine time, which Run advances in fixed
 * steps, and on the playEffect service, which the tests replace to record sound names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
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

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// A game manager, persistence on a fresh store file, and the reward icon flights counted.
class RewardsTest : public ::testing::Test {
  protected:
    // Emptying GameServices matters because an earlier test may have left a lambda there that
    // refers to its own local variables.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hexpile-rewards-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        engine::PlayerPrefs::Use(store.get());
        GameServices::Get() = GameServices{};
        data.ApplyFirstRunValues();
        e = std::make_unique<engine::Engine>();
        auto* p = e->CreateGameObject("PersistentDataManager")->AddComponent<PersistentDataManager>();
        p->GData = &data;
        gm = e->CreateGameObject("GameManager")->AddComponent<GameManager>();
        gm->GData = &data;
        e->Step(0.016f);
        engine::Log::ClearLines();
    }
    // The engine is destroyed while the store is still attached, because its teardown saves the
    // record. The test clock is dropped as well, since it refers to a local variable of the
    // finished test.
    void TearDown() override {
        e.reset();
        DateTimeHandler::SetClockForTesting(nullptr);
        GameServices::Get() = GameServices{};
        engine::PlayerPrefs::Use(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    void Run(float seconds, float dt = 0.1f) {
        // The margin stops float rounding from adding a step: Run(0.9f) takes nine steps of 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += dt) e->Step(dt);
    }
    fs::path dir;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> e;
    // Destroyed before the engine by declaration order, so TearDown has to reset the engine itself
    // while this record still exists.
    GameData data;
    GameManager* gm = nullptr;
};

TEST_F(RewardsTest, CalendarClaimsOncePerUtcDateAndKeepsTheClaimOnDisk) {
    using namespace std::chrono;
    sys_seconds now = sys_days{year{2026} / 12 / 24} + hours{23};
    // Captures now by reference, so every later change to it moves the calendar's clock.
    DateTimeHandler::SetClockForTesting([&] { return now; });
    GameObject* g = e->CreateGameObject("Daily");
    auto* cal = g->AddComponent<DailyRewardCalendar>();
    cal->ClaimBtn = e->CreateGameObject("Claim", &g->transform())->AddComponent<engine::Button>();
    std::vector<int> claimed;
    cal->OnClaim.AddListener([&](int d) { claimed.push_back(d); });
    cal->Refresh();
    EXPECT_TRUE(cal->ClaimBtn->interactable);
    cal->Claim();
    // The second call on the same date is ignored, so the listener hears about day 0 once.
    cal->Claim();  // same date
    EXPECT_EQ(claimed, std::vector<int>{0});
    EXPECT_FALSE(cal->ClaimBtn->interactable);
    {
        // A separate store reads the file itself and so shows that the claim was written at once.
        // Days count from 0, so after the first claim the stored next day is 1.
        engine::PreferenceStore fresh(dir / "prefs.json");
        EXPECT_EQ(fresh.GetString(DailyRewardCalendar::LastClaimKey), "2026-12-24");
        EXPECT_EQ(fresh.GetInt(DailyRewardCalendar::DayKey), 1);
    }
    // 23:00 plus two hours is 01:00 on 25 December. The date decides, not the time passed, so two
    // hours are enough for a new claim.
    now += hours{2};  // past midnight UTC
    cal->Claim();
    EXPECT_EQ(claimed, (std::vector<int>{0, 1}));
    // Back to 23 December, which differs from the last claim date but lies before it; a mere check
    // for a different date would pay out here.
    now -= hours{48};  // a clock set back gives nothing
    cal->Claim();
    EXPECT_EQ(claimed.size(), 2u);
    // After day 7 the week starts again.
    engine::PlayerPrefs::SetInt(DailyRewardCalendar::DayKey, 6);
    // Now 26 December, one day after the last valid claim. Index 6 is the seventh day, and
    // claiming it takes the next day back to 0.
    now += hours{72};
    cal->Claim();
    EXPECT_EQ(claimed.back(), 6);
    EXPECT_EQ(DailyRewardCalendar::NextDay(), 0);
}

// A reward icon as the game manager copies it: the handler, and the image that flies.
RewardEffectHandler* MakeIcon(engine::Engine& e) {
    // The image sits on a child object, so the tests can follow its flight and the removal of the
    // root separately.
    GameObject* root = e.CreateGameObject("RewardIcon");
    auto* h = root->AddComponent<RewardEffectHandler>();
    GameObject* img = e.CreateGameObject("Img", &root->transform());
    img->AddComponent<engine::RectTransform>();
    h->RewardImgs = img->AddComponent<engine::Image>();
    // Every slot gets a different icon, so a type mapped to the wrong sprite shows up in the
    // comparison.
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
        // These references turn false when their object is destroyed, whereas the raw pointer h
        // would dangle after the icon removes itself.
        engine::Ref<GameObject> root(&h->gameObject());
        engine::Ref<engine::Image> img(h->RewardImgs);
        h->Init(c.type, {500, 900, 0});
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});  // at once
        EXPECT_EQ(img->sprite, engine::IconAtlas::Get().Find(c.icon));
        // Read after Init, which places the icon, and before any frame has run.
        const engine::Vector3 start = img->gameObject().transform().position();
        Run(0.9f);
        EXPECT_EQ(img->gameObject().transform().position(), start);  // waits a second
        // The checks fall at 0.9, 1.3 and 1.6 seconds, clear of the one-second start of the flight
        // and the end at 1.5, so step rounding cannot change the outcome.
        Run(0.4f);
        // Stops here if the image is already gone, because the next line uses it.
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
    // No sprite or sound belongs to this type, so the image is hidden. The icon must still remove
    // itself on the usual schedule, alive at 1.4 and gone by 1.6 seconds, or hidden objects would
    // pile up in the scene.
    h->Init("Gems", {500, 900, 0});
    EXPECT_FALSE(h->RewardImgs->gameObject().activeSelf());
    EXPECT_TRUE(sounds.empty());
    Run(1.4f);
    EXPECT_TRUE(root);
    Run(0.2f);
    EXPECT_FALSE(root);
}

}  // namespace
