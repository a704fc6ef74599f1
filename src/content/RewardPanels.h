#pragma once

namespace engine {
class Engine;
class SceneManager;
class GameObject;
class Transform;
}  // namespace engine

// The reward parts the menu needs beyond its own panels: the daily-reward calendar and the flying
// reward icon.
namespace content {

inline constexpr const char* kRewardsScene = "Rewards";
inline constexpr const char* kRewardIconTemplate = "RewardIcon";

// The seven-day calendar (DailyRewardCalendar on the panel); its OnClaim event takes the day.
engine::GameObject* BuildDailyRewardPanel(engine::Transform& canvas);

// The flying reward icon's template, and the game manager's RewardPrefab pointing at it; a
// long-lived daily-reward canvas (DailyRewardCanvas) holding the calendar, hidden. Both once.
void EnsureRewardTemplates(engine::Engine& e);

// The QA scene "Rewards": the main menu with the reward templates; "Rewards/Spin",
// "Rewards/LuckyBox" and "Rewards/Daily" open that panel, "Rewards/Icons" shows the five icons.
void BuildRewardsScene(engine::Engine& e);
void RegisterRewardsScenes(engine::SceneManager& scenes);

}  // namespace content
