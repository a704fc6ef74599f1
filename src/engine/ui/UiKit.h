#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Dropdown;
class Engine;
class GameObject;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

// Builders of UI objects, shared by the game's screens and the SDK stand-ins' overlays. Sizes and
// positions are in reference units of the 1080x1920 canvas; `at` is the widget centre relative to
// the anchor (a fraction of the parent rect).
namespace engine::ui {

// The look of the styled widgets (IconButton, IconToggle, TrackSlider, OptionDropdown).
struct Style {
    Color panel{0.98f, 0.98f, 1.0f, 1.0f};
    Color accent{0.33f, 0.55f, 0.95f, 1.0f};
    Color track{0.82f, 0.86f, 0.94f, 1.0f};
    Color text{0.2f, 0.24f, 0.35f, 1.0f};
    Color onAccent{1, 1, 1, 1};
};
const Style& DefaultStyle();

// A root canvas of the current scene.
GameObject* CanvasRoot(Engine& e, const std::string& name, int sortingOrder = 0);
// A root canvas kept across scene loads that shrinks to fit the reference on every shape of
// screen, drawn (and taking the pointer) above canvases of a lower sorting order.
GameObject* OverlayCanvas(Engine& e, const std::string& name, int sortingOrder);

// A bare rect, anchored at one point of its parent.
GameObject* Node(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size);
GameObject* Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                  Color color, float cornerRadius = 0);
// A panel filling the whole screen (under the safe area's insets too).
GameObject* Backdrop(Transform& parent, const std::string& name, Color color);
Text* Label(Transform& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 at,
            Vector2 size, float fontSize, Color color);

// A rounded button of `color` with a white caption.
Button* TextButton(Transform& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                   Vector2 at, Vector2 size, Color color, std::function<void()> onClick);
// A round accent button showing an icon from the icon atlas (and an optional caption below).
Button* IconButton(Transform& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                   Vector2 at, float diameter, const std::string& caption = "");
Toggle* IconToggle(Transform& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                   Vector2 at, float size, bool on);
Slider* TrackSlider(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                    float min, float max, bool wholeNumbers, float value);
Dropdown* OptionDropdown(Transform& parent, const std::string& name, const std::vector<std::string>& options,
                         Vector2 anchor, Vector2 at, Vector2 size, int value);

}  // namespace engine::ui
