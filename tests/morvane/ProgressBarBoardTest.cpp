#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "morvane/ProgressBar.h"
#include "morvane/RotateConstantly.h"

namespace morvane_test {
namespace {

// The bar of a cell follows its stack: flights leaving and landing re-read it, and a piece that
// was spinning stops when it leaves.
TEST(ProgressBarOnABoard, FollowsTheCellAsPiecesFlyAndStopsTheSpinOfALeavingPiece) {
    Board b;
    // The checking cell shows two colours on top, so it gives its red to the other.
    GameObject* taker = b.Cell(Vector3(0, 0, 0));
    GameObject* giver = b.Cell(Vector3(1, 0, 0));
    b.Stack(taker, {kBlue, kRed, kRed});
    b.Stack(giver, {kGreen, kBlue, kRed});
    auto* spin = giver->transform().GetChild(2)->gameObject().AddComponent<Morvane::RotateConstantly>();
    spin->rotateAmount = {0, 90, 0};
    spin->StartToRotate();
    auto* bar = b.engine.CreateGameObject("Bar", &b.root->transform())->AddComponent<Morvane::ProgressBar>();
    auto* checker = taker->GetComponent<Morvane::CheckNeighbours>();
    checker->countOfStacksNeededToMatch = 10;
    bar->gridToCheck = checker;
    b.Step();
    EXPECT_FLOAT_EQ(bar->currentProgress, 0.0f);  // nothing has moved yet

    giver->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(b.Settle());
    ASSERT_EQ(Board::Count(taker), 4);
    EXPECT_FLOAT_EQ(bar->currentProgress, 0.4f);
    EXPECT_FALSE(spin->IsRotating());
}

}  // namespace
}  // namespace morvane_test
