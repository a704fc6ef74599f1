#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Canvas;
class Dropdown;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

// Builders for the game's look of UI widgets (designer data as code). Sizes and positions are in
// reference units of the 1080x1920 canvas; `at` is the widget centre relative to the anchor.
namespace content::ui {

struct Style {
    engine::Color panel{0.98f, 0.98f, 1.0f, 1.0f};
    engine::Color accent{0.33f, 0.55f, 0.95f, 1.0f};
    engine::Color track{0.82f, 0.86f, 0.94f, 1.0f};
    engine::Color text{0.2f, 0.24f, 0.35f, 1.0f};
    engine::Color onAccent{1, 1, 1, 1};
};
const Style& DefaultStyle();

engine::GameObject* CanvasRoot(engine::Engine& e, const std::string& name, int sortingOrder = 0);
engine::GameObject* Panel(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 at, engine::Vector2 size, engine::Color color,
                          float cornerRadius = 0);
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size, float fontSize,
                    engine::Color color);
// A round accent button showing an icon from the icon atlas (and an optional caption below).
engine::Button* IconButton(engine::Transform& parent, const std::string& name, const std::string& icon,
                           engine::Vector2 anchor, engine::Vector2 at, float diameter,
                           const std::string& caption = "");
engine::Toggle* IconToggle(engine::Transform& parent, const std::string& name, const std::string& icon,
                           engine::Vector2 anchor, engine::Vector2 at, float size, bool on);
engine::Slider* TrackSlider(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 at, engine::Vector2 size, float min, float max, bool wholeNumbers,
                            float value);
engine::Dropdown* OptionDropdown(engine::Transform& parent, const std::string& name,
                                 const std::vector<std::string>& options, engine::Vector2 anchor,
                                 engine::Vector2 at, engine::Vector2 size, int value);

}  // namespace content::ui
