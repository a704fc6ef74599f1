#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The few widgets the SDK stand-ins draw over the game (test ads, the consent form). They are
// outside parties' screens, so they keep their own plain look instead of the game's UI kit.
// Sizes are reference units of a 1080x1920 canvas.
namespace sdk::ui {

// A root canvas kept across scene loads, drawn (and taking the pointer) above the game's.
engine::GameObject* OverlayCanvas(engine::Engine& e, const std::string& name, int sortingOrder);
engine::GameObject* Panel(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 at, engine::Vector2 size, engine::Color color,
                          float cornerRadius = 0);
// A panel filling its parent.
engine::GameObject* Backdrop(engine::Transform& parent, const std::string& name, engine::Color color);
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size, float fontSize,
                    engine::Color color);
engine::Button* TextButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                           engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                           engine::Color color, std::function<void()> onClick);

}  // namespace sdk::ui
