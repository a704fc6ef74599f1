/*
 * Starts the matching test on each cell found in the scene, through one host object built at the
 * first call of Shared.
 */
#include "morvane/ShowcaseHost.h"

#include "engine/core/Objects.h"
#include "morvane/CheckNeighbours.h"

namespace Morvane {

void ShowcaseHost::StartFindingSameStackAndDeletionProcess() {
    for (CheckNeighbours* cell : engine::FindObjectsOfType<CheckNeighbours>())
        cell->StartCheckMatchingColorsInStack(false);
}

ShowcaseHost& ShowcaseHost::Shared() {
    static ShowcaseHost host;
    return host;
}

}  // namespace Morvane
