#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Transform;
}

namespace Morvane {

class ColorManager;
class Slice;

// Queries on a pie's slice holder, the object whose children are the pie's slots (each slot holds
// one slice). A cell in pie mode (CheckNeighbours::isCheckingForSlices) transfers and clears with
// these; the cell's own pie-mode steps are defined beside them in CheckNeighboursSlices.cpp.

// Distinct colours (exact equality) of the active colour components beneath parentToCheck.
std::vector<engine::Color> GetSliceColors(const engine::Transform* parentToCheck);
std::vector<engine::Color> GetSliceColorsList(const engine::Transform* parentToCheck);
// The first active slice of the holder with exactly this colour; null when there is none.
ColorManager* GetSliceWithColor(const engine::Transform* slicesHolder, const engine::Color& matchingColor);
// The first dark slice of the holder; its slot is lit before it is returned. Null when the pie has
// no free slot.
Slice* GetEmptySlice(const engine::Transform* slicesHolder);
bool IsThereActiveSlice(const engine::Transform* slicesHolder);

}  // namespace Morvane
