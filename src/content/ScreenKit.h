#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The screens' shared look, on top of engine/ui/UiKit: one sky behind every screen (the board's own
// background), white rounded cards, rounded pill buttons with a label and an optional icon.
namespace content::screen {

inline const engine::Color kSky{0.50f, 0.70f, 0.93f, 1};
inline const engine::Color kCard{0.98f, 0.98f, 1.0f, 1};
inline const engine::Color kInk{0.18f, 0.22f, 0.34f, 1};
inline const engine::Color kBlue{0.33f, 0.55f, 0.95f, 1};
inline const engine::Color kGreen{0.27f, 0.74f, 0.42f, 1};
inline const engine::Color kGold{0.98f, 0.74f, 0.18f, 1};
inline const engine::Color kRed{0.92f, 0.36f, 0.36f, 1};
inline const engine::Color kPurple{0.62f, 0.42f, 0.90f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};

// A canvas on which the whole 1080x1920 reference fits, whatever the shape: a taller phone adds
// height, a tablet or a landscape window adds width; its children keep to the safe area.
engine::GameObject* Canvas(const std::string& name, int sortingOrder);
// A full-screen image under `parent` (under the notch and the home bar too).
engine::GameObject* Fill(engine::Transform& parent, const std::string& name, engine::Color color);
// A hidden modal: a dim full-screen backdrop (catching every touch) holding a card of `size`.
// Returns the backdrop; the card is its child "Card".
engine::GameObject* Modal(engine::Transform& parent, const std::string& name, engine::Vector2 size,
                          const std::string& title);
engine::Transform& CardOf(engine::GameObject* modal);
// A rounded button with a label (and an icon left of it when given).
engine::Button* Pill(engine::Transform& parent, const std::string& name, const std::string& label,
                     engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size, engine::Color color,
                     const std::string& icon = "", std::function<void()> onClick = {});
// A round icon button with a caption under it.
engine::Button* Round(engine::Transform& parent, const std::string& name, const std::string& icon,
                      engine::Vector2 anchor, engine::Vector2 at, float diameter, engine::Color color,
                      const std::string& caption = "", std::function<void()> onClick = {});
// A small round badge with a number, on the top right of `parent`.
engine::Text* Badge(engine::Transform& parent, const std::string& text, float diameter);
// A coin counter pill: coin icon and the balance text.
engine::Text* CoinPill(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 at, engine::GameObject** pill = nullptr);
// The game's title art: a small pile of hexagon pieces and the name.
void Title(engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 at, float scale);
// An icon image (from the icon atlas).
engine::GameObject* Icon(engine::Transform& parent, const std::string& name, const std::string& icon,
                         engine::Vector2 anchor, engine::Vector2 at, float size, engine::Color color);

}  // namespace content::screen
