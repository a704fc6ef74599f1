#pragma once

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Templates of the template's variant boards (pie slices, select-and-jump, dealing):
// "Pie6" (a six-slot pie: slots "Slot 0".."Slot 5", each with its "Slice"), "PieOffer" (an offered
// draggable pie: a child "Pie" that makes the pie), "SelectPiece" (a piece that can be tapped,
// child 0 its outline), "DealPiece" (a piece with a collider, made selectable when dealt) and
// "DealContainer" (an offer stack of DealPieces that the dealing button empties).
namespace content {

inline constexpr int kPieSlots = 6;
inline constexpr float kSliceOffset = 0.06f;  // outward shift of each slice in its slot

void RegisterVariantTemplates(engine::Engine& engine);

// Makes a pie under a pie container: the last colours.size() slots lit with these palette
// positions (in slot order), the others dark.
void PlacePie(engine::GameObject& pieContainer, const std::vector<int>& colors);
// Lays a pie on an empty cell, as a dropped offer leaves one there (a container "Pie" first).
void PlacePieOnCell(engine::GameObject& cell, const std::vector<int>& colors);

}  // namespace content
