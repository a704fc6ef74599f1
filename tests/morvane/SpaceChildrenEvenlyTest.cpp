/*
 * Checks how a row lays out its children along its distance vector, either centred on the parent
 * or starting at the parent's origin, and that a slot on one of those children can change the
 * spacing of the whole row.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "morvane/SpaceChildrenEvenly.h"
#include "morvane/SpawnerOfStackContainer.h"

namespace {

using engine::Vector3;

TEST(SpaceChildrenEvenly, CentredOrFromTheOrigin) {
    engine::Engine e;
    auto* row = e.CreateGameObject("Row");
    auto* s = row->AddComponent<Morvane::SpaceChildrenEvenly>();
    s->OrderChildren();  // no children: nothing
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(e.CreateGameObject("Slot", &row->transform()));
    s->distance = {1, 0, 0};
    s->isCentered = true;
    // With three children the middle index is 1, so child i stands at (i - 1) * distance: -1, 0
    // and 1.
    s->OrderChildren();
    EXPECT_EQ(kids[0]->transform().localPosition(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(kids[2]->transform().localPosition(), (Vector3{1, 0, 0}));
    s->isCentered = false;
    s->OrderChildren();
    EXPECT_EQ(kids[0]->transform().localPosition(), Vector3::zero);
    EXPECT_EQ(kids[2]->transform().localPosition(), (Vector3{2, 0, 0}));

    // The slots' spacing slider drives it.
    auto* slot = kids[1]->AddComponent<Morvane::SpawnerOfStackContainer>();
    // No OrderChildren() call follows, so the setter itself must cause the new layout. isCentered
    // is still false, so the last child lands at 2 * 2.5 = 5.
    slot->OverwriteValue_HorizontalDistance(2.5f);
    EXPECT_EQ(s->distance, (Vector3{2.5f, 0, 0}));
    EXPECT_EQ(kids[2]->transform().localPosition(), (Vector3{5, 0, 0}));
}

}  // namespace
