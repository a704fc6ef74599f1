/*
 * Exercises a slot that instantiates a container template as its child and passes settings on to
 * it. SpawnContainer() creates the child at once, but the child builds its pieces only on the next
 * frame, so most checks on pieces come after a Step(). A count or colour given to SpawnContainer()
 * holds for about two seconds, then the container goes back to its own settings. The slot's
 * OverwriteValue setters write into the container currently in the slot, provided
 * canOverwriteValuesByUI is on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OfferFixture.h"
#include "engine/anim/Animation.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/StackContainer.h"

namespace offer_test {
namespace {

// Gives the slot no parent and only the random template. Nothing is spawned here, so each test
// decides when the first container appears and what it is asked for.
Morvane::SpawnerOfStackContainer* LoneSlot(Offers& f) {
    GameObject* s = f.engine.CreateGameObject("Slot");
    auto* slot = s->AddComponent<Morvane::SpawnerOfStackContainer>();
    slot->stackContainerRandom = f.containerTemplate;
    return slot;
}

TEST(SpawnerOfStackContainer, FixedSpawnGivesFourRedPiecesOnceThenTheNormalRange) {
    Offers f(2, 3);
    auto* slot = LoneSlot(f);
    const Color red = f.palette->colors[1];
    // Four lies outside the fixture's range of 2 to 3, so a stack of four can only come from this
    // argument.
    slot->SpawnContainer(4, red);
    ASSERT_EQ(slot->transform().childCount(), 1);
    // The container builds its pieces on its next frame.
    EXPECT_EQ(OfferSize(*slot), 0);
    f.Step();
    EXPECT_EQ(OfferSize(*slot), 4);
    EXPECT_THAT(f.Indexes(slot->transform().GetChild(0)->gameObject()), ::testing::Each(1));

    // Three seconds is longer than the period for which the fixed count and colour hold, so the
    // rebuilds below must use the normal range and random colours again.
    f.RunFor(3.0f);
    auto* c = slot->transform().GetChild(0)->gameObject().GetComponent<Morvane::StackContainerRandomSpawn>();
    bool sawOtherColour = false;
    // One random stack may happen to be entirely of index 1, so the colour check gathers evidence
    // over twenty rebuilds, while the size limits are checked on each of them.
    for (int i = 0; i < 20; ++i) {
        // This flag belongs to the container, not the slot: it rebuilds the pieces inside the same
        // child, so the pointer c stays valid through the loop.
        c->spawn = true;
        f.Step();
        const int n = c->transform().childCount();
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 3);
        for (int idx : f.Indexes(c->gameObject())) sawOtherColour = sawOtherColour || idx != 1;
    }
    EXPECT_TRUE(sawOtherColour);
}

TEST(SpawnerOfStackContainer, SpawnRequestReplacesTheContainerOnTheNextFrame) {
    Offers f(2, 2);
    auto* slot = LoneSlot(f);
    slot->SpawnContainer(0);
    // A Ref turns false when its object is destroyed, so it can be tested after the replacement,
    // where a raw pointer would dangle.
    engine::Ref<GameObject> first(&slot->transform().GetChild(0)->gameObject());
    // Setting the flag is only a request. The old container lives until the next frame, which also
    // clears the flag.
    slot->spawn = true;
    EXPECT_TRUE(first);
    f.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(slot->spawn);
    // A count of one shows that the new container took the old one's place instead of being added
    // beside it.
    EXPECT_EQ(slot->transform().childCount(), 1);
    slot->RefreshContainer();  // at once, no frame needed
    EXPECT_EQ(slot->transform().childCount(), 1);
}

TEST(SpawnerOfStackContainer, TemplateWithoutRandomContainerStaysBare) {
    Offers f;
    auto* slot = LoneSlot(f);
    // This template adds no component, so the slot finds nothing to hand the count of 3 to and
    // must cope with that. The three frames below leave time for pieces to appear if anything were
    // going to build them.
    slot->stackContainerRandom = &f.engine.templates().Add("Bare", [](GameObject&) {});
    slot->SpawnContainer(3);
    f.Step(3);
    ASSERT_EQ(slot->transform().childCount(), 1);
    EXPECT_EQ(slot->transform().GetChild(0)->childCount(), 0);
}

TEST(SpawnerOfStackContainer, ManualContainerUsesItsColourList) {
    Offers f;
    auto* slot = LoneSlot(f);
    slot->isSpawningRandomContainer = false;
    // The lambda captures f by reference for its piece template and palette, so f has to outlive
    // every use of this template.
    slot->stackContainerManual = &f.engine.templates().Add("Manual", [&](GameObject& c) {
        auto* m = c.AddComponent<Morvane::StackContainer>();
        m->gridType = Morvane::GridTypes::GridType::Hexagon;
        m->gridPrefabHexagon = f.pieceTemplate;
        // The template's own count differs from the 3 requested below, so the test can tell a
        // temporary count from the restored one.
        m->countOfStackToSpawn = 2;
        m->distanceOfStackedObjects = 0.104f;
        m->stackColorsScriptableObject = f.palette;
        m->stackColorsList = {Morvane::StackColors::StackColor::Green};
    });
    slot->SpawnContainer(3);
    f.Step();
    // A fixed count of 3 over a list of one: padded with Blue.
    EXPECT_THAT(f.Indexes(slot->transform().GetChild(0)->gameObject()), ::testing::ElementsAre(3, 0, 0));
    auto* m = slot->transform().GetChild(0)->gameObject().GetComponent<Morvane::StackContainer>();
    // Just over two seconds ends the fixed count. The field returns to the template's 2; the
    // pieces already built are not what is checked here.
    f.RunFor(2.1f);
    EXPECT_EQ(m->countOfStackToSpawn, 2);
}

TEST(SpawnerOfStackContainer, SpawnAnimationLookupLogs) {
    Offers f;
    auto* slot = LoneSlot(f);
    slot->spawnAnimationName = "Pop";
    // With no clips to choose from, the lookup logs the attempt and the failure, and a null target
    // is accepted on this path.
    slot->AddSpawnAnim(nullptr);
    EXPECT_EQ(Offers::CountLog("Trying To Add Animation at Spawn"), 1);
    EXPECT_EQ(Offers::CountLog("No Spawn Animation Has Been Found."), 1);
    // The wanted clip comes second, so simply taking the first entry would fail the test.
    slot->chooseableAnimations = {std::make_shared<engine::AnimationClip>("Wobble"),
                                  std::make_shared<engine::AnimationClip>("Pop", 0.5f)};
    GameObject* target = f.engine.CreateGameObject("Target");
    slot->AddSpawnAnim(target);
    // Log counts add up over the test, so an unchanged 1 means that this second lookup found its
    // clip.
    EXPECT_EQ(Offers::CountLog("No Spawn Animation Has Been Found."), 1);
    auto* anim = target->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr) << "an animation component is added to the container";
    // Automatic playing is off and yet the clip is running, so AddSpawnAnim() must have started it
    // explicitly.
    EXPECT_FALSE(anim->playAutomatically);
    EXPECT_EQ(anim->clip, "Pop");
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    // With a container in the slot the lookup is skipped.
    slot->SpawnContainer(0);
    slot->AddSpawnAnim(&slot->transform().GetChild(0)->gameObject());
    // The two attempts counted are the earlier calls. The last call adds none, because it stops
    // before the message when the slot is occupied.
    EXPECT_EQ(Offers::CountLog("Trying To Add Animation at Spawn"), 2);
}

// One slot setter paired with the container field it should reach. The check must fail before the
// setter is allowed to run, so a case needs a value that differs from what the container starts
// with. Plain function pointers are enough because the lambdas used below capture nothing.
struct SetterCase {
    const char* name;
    void (*apply)(Morvane::SpawnerOfStackContainer&);
    bool (*check)(const Morvane::StackContainerRandomSpawn&);
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class SlotSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SlotSetters, ChangeTheOfferedContainerOnlyWhenAllowed) {
    Offers f(2, 2);
    auto* slot = LoneSlot(f);
    slot->SpawnContainer(0);
    f.Step();
    int raised = 0;
    // The listener captures the local counter by reference; both live until the end of the test,
    // and the slot calls it only within that time.
    slot->OnOverwriteValue.AddListener([&] { ++raised; });
    auto& c = *slot->transform().GetChild(0)->gameObject().GetComponent<Morvane::StackContainerRandomSpawn>();

    slot->canOverwriteValuesByUI = false;
    GetParam().apply(*slot);
    // This proves two things: the setter was refused, and the expected value was not already
    // there, so the later success has a meaning.
    EXPECT_FALSE(GetParam().check(c));
    EXPECT_EQ(raised, 0);

    slot->canOverwriteValuesByUI = true;
    GetParam().apply(*slot);
    EXPECT_TRUE(GetParam().check(c));
}

// The setters take floats even for whole-number settings, so rounding is part of what is tested.
// 3.5 becomes 4 under either common rule for halves, but 4.5 tells them apart: 4 when rounding to
// even, 5 when rounding away from zero. 1.4 simply goes down to 1.
INSTANTIATE_TEST_SUITE_P(
    Setters, SlotSetters,
    ::testing::Values(SetterCase{"pieces_distance", [](auto& s) { s.OverwriteValue_PiecesDistance(0.3f); },
                                 [](const auto& c) { return c.distanceOfStackedObjects == 0.3f; }},
                      SetterCase{"direction_x", [](auto& s) { s.OverwriteValue_SpawnDirection_X(0.5f); },
                                 [](const auto& c) { return c.spawnDirection.x == 0.5f; }},
                      SetterCase{"direction_z", [](auto& s) { s.OverwriteValue_SpawnDirection_Z(-1.f); },
                                 [](const auto& c) { return c.spawnDirection.z == -1.f; }},
                      // Halves round to the even neighbour.
                      SetterCase{"min_half_up", [](auto& s) { s.OverwriteValue_CountOfPieces_Min(3.5f); },
                                 [](const auto& c) { return c.countOfStackToSpawnMin == 4; }},
                      SetterCase{"max_half_down", [](auto& s) { s.OverwriteValue_CountOfPieces_Max(4.5f); },
                                 [](const auto& c) { return c.countOfStackToSpawnMax == 4; }},
                      SetterCase{"min_run", [](auto& s) { s.OverwriteValue_MinColorsNextToEachOther(1.4f); },
                                 [](const auto& c) { return c.minConsequentColorsAboveEachOther == 1; }},
                      SetterCase{"max_colours",
                                 [](auto& s) { s.OverwriteValue_MaxDifferentColorsInStack(4.5f); },
                                 [](const auto& c) { return c.maxDifferentColorsInStack == 4; }}));

TEST(SpawnerOfStackContainer, StackTypeDropdownOutsideTheListChangesNothing) {
    Offers f;
    auto* slot = LoneSlot(f);
    GameObject* other = &f.engine.templates().Add("Other", [](GameObject&) {});
    slot->stackTypes = {f.containerTemplate, other};
    // The list has two entries, so the valid indexes are 0 and 1. An index of 5 must neither read
    // past the end nor request a respawn.
    slot->OverwriteValue_StackType(5);
    EXPECT_EQ(slot->stackContainerRandom.get(), f.containerTemplate);
    EXPECT_FALSE(slot->spawn);
    slot->OverwriteValue_StackType(1);
    EXPECT_EQ(slot->stackContainerRandom.get(), other);
    // A valid choice swaps the template and raises the spawn request; the container itself is
    // replaced on a later frame.
    EXPECT_TRUE(slot->spawn);
}

}  // namespace
}  // namespace offer_test
