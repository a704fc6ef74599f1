#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

// The long-lived advertising object "MonetizationManager": the monetization manager with the
// game's unit ids and sizes (designer data), and the consent form step (UmpManager) beside it.
// Creates it when no manager is registered yet; returns the registered manager's object.
engine::GameObject* EnsureMonetizationServices(engine::Engine& engine);

}  // namespace content
