// The reward panels as built for the menu, played through their buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/RewardPanels.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/RewardEffectHandler.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"
#include "game/spin_wheel/SpinWheelRewards.h"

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
        e = std::make_unique<Engine>();
        content::RegisterRewardsScenes(e->scenes());
    }
    void TearDown() override {
        e.reset();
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

TEST_F(RewardPanels, TheSpinButtonTurnsTheWheelGrantsItsSectorAndFliesTheIcon) {
    e->scenes().LoadSceneNow("Rewards/Spin");
    e->Step(0.016f);
    auto* wheel = Find("SpinWheelPanel")->GetComponent<SpinWheelManager>();
    ASSERT_NE(wheel, nullptr);
    // The sectors show the shipped rows.
    const auto& rows = SpinWheelRewards::Default().SpinRewards;
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(wheel->RewardTxt[i]->text, std::to_string(rows[i].Amount));
    GameData& d = GameData::Shared();
    const float coins = d.TotalCoins;
    const int powerUps =
        d.StackHammerPowerUp + d.RefreshComingStacksPowerUp + d.SwapStacksPowerUp + d.GridHammerStacksPowerUp;
    ASSERT_TRUE(wheel->TurnButton->Press());
    EXPECT_FALSE(wheel->TurnButton->Press());  // unusable while turning, and for the rest of the visit
    Run(4.1f);
    ASSERT_FALSE(wheel->_isStarted);
    const TheRewards& row = rows[static_cast<size_t>(wheel->RewardIndex)];
    if (row.theReward == Rewards::Coins) {
        EXPECT_EQ(d.TotalCoins, coins + static_cast<float>(row.Amount));
        EXPECT_EQ(Find("CoinTxt")->GetComponent<Text>()->text,
                  std::to_string(static_cast<int>(d.TotalCoins)));
    } else {
        EXPECT_EQ(d.StackHammerPowerUp + d.RefreshComingStacksPowerUp + d.SwapStacksPowerUp +
                      d.GridHammerStacksPowerUp,
                  powerUps + 1);
    }
    // The icon copy lives under the spin panel, then goes.
    GameObject* icon = nullptr;
    for (GameObject* g : All())
        if (g->GetComponent<RewardEffectHandler>() &&
            g->transform().parent() == &Find("SpinWheelPanel")->transform())
            icon = g;
    ASSERT_NE(icon, nullptr);
    Ref<GameObject> alive(icon);
    Run(1.6f);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(wheel->TurnButton->interactable);
    EXPECT_TRUE(wheel->RewardedButton->interactable);
}

TEST_F(RewardPanels, CratesOpenThroughTheirButtonsAndTheBoxShowsOnlyCoins) {
    e->scenes().LoadSceneNow("Rewards/LuckyBox");
    e->Step(0.016f);
    auto* box = Find("LuckyBoxPanel")->GetComponent<LuckyBoxPanelHandler>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->_chestRewards.size(), 6u);
    const float coins = GameData::Shared().TotalCoins;
    float expected = coins;
    for (int i = 0; i < 4; ++i) {
        auto* b = Find("Crate " + std::to_string(i + 1))->GetComponent<Button>();
        const bool opened = b->Press();
        EXPECT_EQ(opened, true);
        if (i < 3) expected += static_cast<float>(box->_chestRewards[static_cast<size_t>(i)].Reward);
    }
    EXPECT_EQ(GameData::Shared().TotalCoins, expected);  // the fourth press had no key
    for (auto& img : box->RewardImgs) EXPECT_EQ(img->sprite, box->CoinSprite);
    Find("LuckyBoxPanel")->SetActive(false);
    EXPECT_EQ(GameData::Shared().TotalChestKeys, 0);
}

}  // namespace
