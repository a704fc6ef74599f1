#pragma once

namespace engine {
class SceneManager;
}

// QA scenes for the menu's reward panels, so each can be played and shot alone: "Rewards" (the
// menu), "Rewards/Spin", "Rewards/LuckyBox" and "Rewards/Daily" (that panel open over it).
namespace content {

inline constexpr const char* kRewardsScene = "Rewards";

void RegisterRewardsScenes(engine::SceneManager& scenes);

}  // namespace content
