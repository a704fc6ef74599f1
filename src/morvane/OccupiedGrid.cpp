#include "morvane/OccupiedGrid.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "morvane/CreateNewVisualAtStart.h"
#include "morvane/GridGenerator.h"
#include "morvane/RenderAccess.h"

namespace Morvane {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

engine::GameObject* OccupiedGrid::GetOccupiedChildGrid() const {
    // An unset template or one without a name would make every child a marker (the empty text is
    // a substring of every name), so such names take no part in the test.
    std::vector<std::string> needles;
    if (auto* p = occupiedGridPrefab.get(); p && !p->name().empty()) needles.push_back(Lower(p->name()));
    if (auto* p = lockedGridPrefab.get(); p && !p->name().empty()) needles.push_back(Lower(p->name()));
    needles.push_back("occupied");
    needles.push_back("locked");

    const auto& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        const std::string name = Lower(child.name());
        for (const auto& n : needles)
            if (name.find(n) != std::string::npos) return &child;
    }
    return nullptr;
}

void OccupiedGrid::UnlockThisGrid(engine::GameObject* buyableGrid) {
    if (buyableGrid) engine::Destroy(buyableGrid);
    setGridFree = true;
}

void OccupiedGrid::ReverseGridOccupy() {
    if (IsOccupied())
        setGridFree = true;
    else
        setGridOccupied = true;
}

void OccupiedGrid::OverwriteValue_LockType(int selectedIndex) {
    if (!canOverwriteValuesByUI) return;
    lockType = static_cast<LockType>(selectedIndex);
    OnOverwriteValue.Invoke();
}

void OccupiedGrid::Update() {
    // Removal is served first and takes the whole frame, so setting both flags on a blocked cell
    // removes the marker on the next frame and creates the new one on the frame after.
    if (setGridFree) {
        setGridFree = false;
        if (auto* marker = GetOccupiedChildGrid()) engine::DestroyImmediate(marker);
        return;
    }
    if (setGridOccupied) {
        setGridOccupied = false;
        if (IsOccupied()) return;
        CreateMarker();
    }
}

void OccupiedGrid::CreateMarker() {
    const bool locked = lockType == LockType::Locked;
    engine::GameObject* prefab = locked ? lockedGridPrefab.get() : occupiedGridPrefab.get();
    if (!prefab) return;  // nothing to block with; the marker templates are designer data
    engine::GameObject* marker = engine::Instantiate(*prefab, &transform());

    if (locked) {
        if (auto* generator = gameObject().GetComponentInParent<GridGenerator>()) {
            for (auto* c : marker->GetComponentsInChildren<engine::Collider>(true))
                c->SetEnabled(generator->isLockedGridClickable);
        }
    }

    auto& mt = marker->transform();
    mt.SetLocalPosition(engine::Vector3::zero);
    mt.SetLocalScale(engine::Vector3::one);
    mt.SetLocalRotation(engine::Quaternion::identity);
    mt.SetPosition(mt.position() + occupiedOffset);

    // With a separate visual the cell's look comes from that visual; the marker only blocks.
    if (gameObject().GetComponent<CreateNewVisualAtStart>()) SwitchOffLooksAndColliders(*marker);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::OccupiedGrid);
