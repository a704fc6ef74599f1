#pragma once

namespace engine {
class Engine;
}

// Templates of the gameplay scene beside the board's own (content/BoardBuilders.h): the
// three lock icons and the ready-made stack. Names: "RewardedSpriteForGrid",
// "LockedSpriteForGrid", "PermanentLockedSpriteForGrid", "StackAlreadyInGrid".
namespace content {

// Score-lock icons lie on this layer (the grid hammer's tap finds them there); the other icons
// too, so no dragged stack's cell sweep ever sees one.
inline constexpr int kLockLayer = 8;

void RegisterGameTemplates(engine::Engine& engine);

}  // namespace content
