/*
 * Drives a container that builds a stack of coloured pieces as its children. Setting its spawn
 * flag and stepping one frame replaces the old pieces, so most tests repeat that pair and then
 * read child counts or palette indexes. Because count and colours are random, the tests repeat
 * rebuilds and compare sets of outcomes or frequencies. Others cover temporary fixed settings,
 * colouring from a list, and handing pre-placed pieces over to a cell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "OfferFixture.h"
#include "engine/anim/Animation.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace offer_test {
namespace {

// Runs of equal neighbours, bottom first: {0,0,3,3,3} -> {2,3}.
std::vector<int> RunLengths(const std::vector<int>& idx) {
    std::vector<int> runs;
    for (size_t i = 0; i < idx.size(); ++i) {
        // The i == 0 test comes first, so idx[i - 1] is not read before the start and runs.back()
        // has an entry to count up. Empty input gives an empty result.
        if (i == 0 || idx[i] != idx[i - 1])
            runs.push_back(1);
        else
            ++runs.back();
    }
    return runs;
}

// The sizes are the exact set of counts that must turn up, not just limits.
struct CountCase {
    int min, max;
    std::set<int> sizes;
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.min << "_to_" << c.max;
}

class PieceCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PieceCount, IsDrawnFromTheInclusiveRange) {
    Offers f(GetParam().min, GetParam().max);
    auto* c = f.Container();
    std::set<int> seen;
    // Three hundred rebuilds make it practically certain that each of at most four sizes appears,
    // which the set comparison below requires.
    for (int i = 0; i < 300; ++i) {
        c->spawn = true;
        f.Step();
        // This holds right after the frame only if the old pieces are already gone when the new
        // ones are counted.
        EXPECT_EQ(c->transform().childCount(), c->countOfStackToSpawn);
        seen.insert(c->countOfStackToSpawn);
    }
    EXPECT_EQ(seen, GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PieceCount,
                         ::testing::Values(CountCase{2, 5, {2, 3, 4, 5}}, CountCase{3, 3, {3}},
                                           CountCase{1, 2, {1, 2}},
                                           // An upside-down range gives its minimum.
                                           CountCase{4, 2, {4}}));

TEST(StackContainerRandomSpawn, PiecesStandOneSpacingApartFromOneSpacingAboveTheOrigin) {
    Offers f(4, 4);
    auto* c = f.Container({1, 2, 3});
    // Piece k stands 2 * 0.104 * (k + 1) above the container, so the heights run from 2.208 for
    // the first to 2.832 for the fourth.
    c->spawnDirection = {0, 2, 0};  // not normalised: doubles the spacing
    c->spawn = true;
    f.Step();
    ASSERT_EQ(c->transform().childCount(), 4);
    for (int k = 0; k < 4; ++k) {
        const auto& piece = c->transform().GetChild(k)->gameObject();
        EXPECT_EQ(piece.transform().position(), (Vector3{1, 2 + 2 * 0.104f * (k + 1), 3})) << k;
        EXPECT_EQ(piece.layer(), 0);
    }
}

TEST(StackContainerRandomSpawn, PieceTakesItsForcedLocalRotationAndKeepsItsLayerWhenAsked) {
    Offers f(1, 1);
    // The template is changed before the frame that builds the stack, so the new piece is made
    // with this rotation and layer.
    f.pieceTemplate->GetComponent<Morvane::ParabolicJump>()->localRotationForced = {0, 30, 0};
    f.pieceTemplate->SetLayer(4);
    auto* c = f.Container();
    c->setStackToDefaultLayer = false;
    c->spawn = true;
    f.Step();
    const auto& piece = c->transform().GetChild(0)->gameObject();
    EXPECT_EQ(piece.layer(), 4);
    // Comparing by angle allows for rounding and for the two quaternion signs that describe the
    // same rotation, which a comparison by component would not.
    EXPECT_NEAR(
        engine::Quaternion::Angle(piece.transform().localRotation(), engine::Quaternion::Euler(0, 30, 0)),
        0.f, 0.01f);
}

TEST(StackContainerRandomSpawn, RebuildPlaysTheContainersDefaultClip) {
    Offers f(2, 2);
    auto* c = f.Container();
    auto* anim = c->gameObject().AddComponent<engine::Animation>();
    // With automatic playing off, the clip stays silent through the first frame, so the later
    // playing can only come from the requested rebuild.
    anim->playAutomatically = false;
    anim->AddClip(std::make_shared<engine::AnimationClip>("Pop", 0.4f), "Pop");
    anim->clip = "Pop";
    f.Step();
    EXPECT_FALSE(anim->isPlaying());
    c->spawn = true;
    f.Step();
    EXPECT_TRUE(anim->IsPlaying("Pop"));
}

TEST(StackContainerRandomSpawn, RebuildReplacesTheOldPieces) {
    Offers f(3, 3);
    auto* c = f.Container();
    c->spawn = true;
    f.Step();
    GameObject* first = &c->transform().GetChild(0)->gameObject();
    // The Ref can be tested after the rebuild, when the raw pointer may no longer be used.
    engine::Ref<GameObject> old(first);
    c->spawn = true;
    f.Step();
    EXPECT_EQ(c->transform().childCount(), 3);
    EXPECT_FALSE(old) << "old pieces are destroyed at once";
    EXPECT_FALSE(c->spawn);
}

// With a run minimum of 2 every colour run is at least two pieces long, the last one too; with
// 3 pieces no change is possible (a change at j = 2 would leave a run of one).
TEST(StackContainerRandomSpawn, RunsRespectTheMinimumLength) {
    // Five pieces allow one change, at index 2 or 3, which gives {2,3} or {3,2}. A second change
    // would need at least six pieces to keep three runs of two.
    for (int pieces : {3, 5}) {
        Offers f(pieces, pieces);
        auto* c = f.Container();
        c->minConsequentColorsAboveEachOther = 2;
        // Collecting the shapes in a set checks both directions: no forbidden shape appears, and
        // each allowed one does within 400 rebuilds.
        std::set<std::vector<int>> shapes;
        for (int i = 0; i < 400; ++i) {
            c->spawn = true;
            f.Step();
            const auto idx = f.Indexes(c->gameObject());
            // Colours outside the palette could still form runs of valid length, so the indexes
            // are checked before the shape is recorded.
            for (int v : idx) ASSERT_GE(v, 0);
            shapes.insert(RunLengths(idx));
        }
        if (pieces == 3) {
            EXPECT_EQ(shapes, (std::set<std::vector<int>>{{3}}));
        } else {
            EXPECT_EQ(shapes, (std::set<std::vector<int>>{{5}, {2, 3}, {3, 2}}));
        }
    }
}

// With no minimum, every piece (the first included) changes colour with probability 1/3, and a
// change always gives a colour different from the one before.
TEST(StackContainerRandomSpawn, WithoutMinimumEveryPieceMayChangeAndChangesAreReal) {
    Offers f(1, 1);
    auto* c = f.Container();
    // For a probability of 1/3 the standard deviation over 3000 trials is about 0.009, so the
    // limits of 0.28 and 0.39 lie some six deviations away and chance will hardly ever cross them.
    const int trials = 3000;
    for (int i = 0; i < trials; ++i) {
        c->spawn = true;
        f.Step();
    }
    const double share = Offers::CountLog("Changing color to selected random color: ") / double(trials);
    EXPECT_GT(share, 0.28);
    EXPECT_LT(share, 0.39);

    Offers g(6, 6);
    auto* d = g.Container();
    int changes = 0;
    for (int i = 0; i < 300; ++i) {
        d->spawn = true;
        g.Step();
        // The number of runs minus one is the number of places where neighbouring pieces differ.
        changes += static_cast<int>(RunLengths(g.Indexes(d->gameObject())).size()) - 1;
    }
    // Changes between neighbours can only be seen as run boundaries if colours really differ.
    EXPECT_GT(changes, 300 * 5 / 3 * 0.8);
}

TEST(StackContainerRandomSpawn, FixedColourPaintsEveryPieceAndSkipsTheRandomChanges) {
    Offers f(6, 6);
    auto* c = f.Container();
    c->fixColor = f.palette->colors[4];
    c->spawn = true;
    f.Step();
    EXPECT_THAT(f.Indexes(c->gameObject()), ::testing::Each(4));
    // Uniform colour alone could also come from repainting afterwards; the missing log line shows
    // that no random change was made at all.
    EXPECT_EQ(Offers::CountLog("Changing color"), 0);
}

TEST(StackContainerRandomSpawn, FixedCountAndColourHoldForTwoSecondsThenRevert) {
    Offers f(2, 3);
    auto* c = f.Container();
    // Both values are set before the spawn request, since the rebuild reads them. Seven is outside
    // the normal range of 2 to 3, so it cannot be drawn by chance.
    c->SetFixedSpawnCountOnce(7);
    c->SetFixedSpawnColorOnce(f.palette->colors[1]);
    c->spawn = true;
    f.Step();
    EXPECT_EQ(c->transform().childCount(), 7);
    EXPECT_THAT(f.Indexes(c->gameObject()), ::testing::Each(1));
    // While the active range is forced to 7, these two still hold the original range, to which the
    // container returns afterwards.
    EXPECT_EQ(c->minSpawnAtStart, 2);
    EXPECT_EQ(c->maxSpawnAtStart, 3);

    // After 1.9 s the two seconds are not yet over; the further 0.2 s crosses the limit. The
    // limits are given some slack, since time moves in whole frames.
    f.RunFor(1.9f);
    EXPECT_EQ(c->countOfStackToSpawnMax, 7);
    f.RunFor(0.2f);
    EXPECT_EQ(c->countOfStackToSpawnMin, 2);
    EXPECT_EQ(c->countOfStackToSpawnMax, 3);
    EXPECT_EQ(c->fixColor, Color::white);
}

TEST(StackContainerRandomSpawn, HandColouringFollowsTheListPaddedWithBlue) {
    Offers f(4, 4);
    auto* c = f.Container();
    c->spawn = true;
    f.Step();
    c->stackColorsList = {Morvane::StackColors::StackColor::Pink, Morvane::StackColors::StackColor::Black};
    // The list has two entries for four pieces, so it is filled up in place with Blue: Pink is 6,
    // Black is 7, and the other two are 0.
    c->ColorizeStackManually();
    EXPECT_EQ(c->stackColorsList.size(), 4u);
    EXPECT_THAT(f.Indexes(c->gameObject()), ::testing::ElementsAre(6, 7, 0, 0));
    // Nine entries are too many for four pieces, so this covers the other direction, in which the
    // list is cut down to the piece count.
    c->stackColorsList.resize(9, Morvane::StackColors::StackColor::Red);
    c->UpdateStackCoolorsListCount();
    EXPECT_EQ(c->stackColorsList.size(), 4u);
}

// A pre-placed container hands its pieces to its cell: every piece keeps its world position and,
// with isOrderReversed off, the order is reversed (its top piece becomes the cell's lowest child).
TEST(StackContainerRandomSpawn, PrePlacedPiecesMoveOntoTheCell) {
    for (bool reversed : {false, true}) {
        Offers f(3, 3);
        GameObject* cell = f.engine.CreateGameObject("Cell");
        cell->transform().SetPosition({5, 0, 5});
        GameObject* holder = f.engine.CreateGameObject("PrePlaced");
        // The holder and the cell are in different places, so pieces that kept their local
        // position on the move would shift by (1, 0, 1) and fail the position check.
        holder->transform().SetPosition({4, 0, 4});
        std::vector<engine::Ref<GameObject>> pieces;
        std::vector<Vector3> where;
        for (int i = 0; i < 3; ++i) {
            GameObject* p = engine::Instantiate(*f.pieceTemplate, &holder->transform());
            p->transform().SetPosition({4, 0.1f * (i + 1), 4});
            pieces.emplace_back(p);
            where.push_back(p->transform().position());
        }
        // The pieces are already children when the component is added, as they are in a pre-placed
        // stack.
        auto* c = holder->AddComponent<Morvane::StackContainerRandomSpawn>();
        c->addChildrenToGridAtStart = true;
        c->isOrderReversed = reversed;
        c->gridAsParentOfChildren = cell;
        // Calling this directly moves the pieces at once, so the cell can be checked before any
        // frame has run.
        c->TryToAddChildrenToGrid();

        ASSERT_EQ(cell->transform().childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            // With three pieces and the flag off, piece 0 becomes child 2 and piece 2 becomes
            // child 0; with the flag on, each keeps its index.
            const int expectedChild = reversed ? i : 2 - i;
            EXPECT_EQ(&cell->transform().GetChild(expectedChild)->gameObject(), pieces[i].get())
                << reversed << i;
            EXPECT_EQ(pieces[i]->transform().position(), where[i]);
        }
        // The holder still exists at this point, because its destruction waits for the end of the
        // frame.
        engine::Ref<GameObject> h(holder);
        f.Step();
        EXPECT_FALSE(h) << "the emptied container goes at the end of the frame";
    }
}

}  // namespace
}  // namespace offer_test

namespace offer_test {
namespace {

// "Draw until different" cannot succeed on a palette whose colours are all alike; the colouring
// must still end (and keep that colour).
TEST(StackContainerRandomSpawn, PaletteOfLookAlikesDoesNotHangTheColouring) {
    // Eight pieces over five rebuilds give forty chances of a colour change, so a run without one,
    // which would leave the case untested, is extremely unlikely.
    Offers f(8, 8);
    f.palette->colors = {Color::red, Color::red};
    auto* c = f.Container();
    for (int i = 0; i < 5; ++i) {
        c->spawn = true;
        f.Step();
    }
    // Both entries are equal, and the lookup reports the first match, so index 0 is expected
    // whichever entry was drawn.
    EXPECT_THAT(f.Indexes(c->gameObject()), ::testing::Each(0));
    // The log line proves that a change was attempted, so the search for a different colour really
    // ran and ended.
    EXPECT_GT(Offers::CountLog("Changing color to selected random color: "), 0);
}

}  // namespace
}  // namespace offer_test
