// The reward parts as the menu has them: the daily-reward calendar claimed through its button,
// and the flying reward icon copied from its template.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/RewardPanels.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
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
#include "game/RewardEffectHandler.h"
#include "game/panel_handlers/DailyRewardHandler.h"
#include "game/panel_handlers/DateTimeHandler.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class RewardPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hexpile-rpanels-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<PreferenceStore>(dir / "prefs.json");
        PlayerPrefs::Use(store.get());
        GameServices::Get() = GameServices{};
        GameData::Shared() = GameData{};
        GameData::Shared().ApplyFirstRunValues();
        Random::InitState(11);
        using namespace std::chrono;
        DateTimeHandler::SetClockForTesting([] { return sys_seconds{sys_days{year{2026} / 12 / 24}}; });
        e = std::make_unique<Engine>();
        content::RegisterRewardsScenes(e->scenes());
    }
    void TearDown() override {
        e.reset();
        DateTimeHandler::SetClockForTesting(nullptr);
        GameServices::Get() = GameServices{};
        PlayerPrefs::Use(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) e->Step(dt);
    }
    std::vector<GameObject*> All() {
        std::vector<GameObject*> out;
        for (RectTransform* t : e->FindObjectsOfType<RectTransform>(true)) out.push_back(&t->gameObject());
        return out;
    }
    GameObject* Find(const std::string& name) {
        for (GameObject* g : All())
            if (g->name() == name) return g;
        return nullptr;
    }

    fs::path dir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> e;
};

TEST_F(RewardPanels, TheDailyClaimButtonGrantsTheDayThroughTheMenuAndKeepsBothOnDisk) {
    e->scenes().LoadSceneNow("Rewards/Daily");
    e->Step(0.016f);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->DailyRewardCanvas);
    EXPECT_TRUE(gm->DailyRewardCanvas->activeSelf());
    auto* claim = Find("ClaimBtn")->GetComponent<Button>();
    const int hammers = GameData::Shared().StackHammerPowerUp;
    ASSERT_TRUE(claim->Press());
    EXPECT_EQ(GameData::Shared().StackHammerPowerUp, hammers + 1);  // day 0
    EXPECT_FALSE(claim->Press());                                   // once a date
    PreferenceStore fresh(dir / "prefs.json");
    EXPECT_EQ(fresh.GetInt(DailyRewardCalendar::DayKey), 1);
    GameData saved;
    ASSERT_TRUE(GameData::FromJson(fresh.GetString("GameData"), saved));
    EXPECT_EQ(saved.StackHammerPowerUp, hammers + 1);
}

TEST_F(RewardPanels, TheGameManagersRewardIconIsACopyOfTheTemplateThatFliesAndGoes) {
    e->scenes().LoadSceneNow("Rewards");
    e->Step(0.016f);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->RewardPrefab);
    GameObject* parent = gm->DailyRewardCanvas.get();
    ASSERT_NE(parent, nullptr);
    gm->OpenDailyReward();  // icons fly over an open panel
    gm->InstantiateCoinCollectEffect({100, 1800, 0}, &parent->transform());
    RewardEffectHandler* icon = nullptr;
    for (GameObject* g : All())
        if (auto* h = g->GetComponent<RewardEffectHandler>())
            if (g->transform().parent() == &parent->transform()) icon = h;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->RewardImgs->sprite, IconAtlas::Get().Find("coin"));
    Ref<GameObject> alive(&icon->gameObject());
    Run(1.6f);
    EXPECT_FALSE(alive);
}

}  // namespace
