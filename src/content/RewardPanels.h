#pragma once

namespace engine {
class Engine;
class SceneManager;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The reward panels of the main menu, built under a given canvas, hidden until opened (show the
// returned object). `coinTxt` is where granted icons fly (the menu's coin text); null flies them
// to the canvas centre.
namespace content {

inline constexpr const char* kRewardsScene = "Rewards";
inline constexpr const char* kRewardIconTemplate = "RewardIcon";

// The wheel (SpinWheelManager on "Wheel", SpinPanelHandler on the panel).
engine::GameObject* BuildSpinWheelPanel(engine::Transform& canvas, engine::Text* coinTxt);
// The crates and keys (LuckyBoxPanelHandler on the panel).
engine::GameObject* BuildLuckyBoxPanel(engine::Transform& canvas);
// The seven-day calendar (DailyRewardCalendar on the panel); its OnClaim event takes the day.
engine::GameObject* BuildDailyRewardPanel(engine::Transform& canvas);

// The flying reward icon's template, and the game manager's RewardPrefab pointing at it; a
// long-lived daily-reward canvas (DailyRewardCanvas) holding the calendar, hidden. Both once.
void EnsureRewardTemplates(engine::Engine& e);

// The QA scene "Rewards": a coin counter and a button per panel; "Rewards/Spin",
// "Rewards/Spinning", "Rewards/LuckyBox", "Rewards/LuckyBoxOpened" and "Rewards/Daily" open one.
void BuildRewardsScene(engine::Engine& e);
void RegisterRewardsScenes(engine::SceneManager& scenes);

}  // namespace content
