#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "morvane/CheckNeighboursQueue.h"

namespace morvane_test {
namespace {

using Morvane::CheckNeighbours;

CheckNeighbours* Checker(GameObject* cell) {
    return cell->GetComponent<CheckNeighbours>();
}

TEST(CheckNeighboursQueue, SameCellThreeTimesIsServedThreeTimesThenQuietOnce) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Step();
    for (int i = 0; i < 3; ++i) Checker(cell)->StartCheckNeighbourColorsCoroutine(0, false);
    b.Step();  // the requests reach the queue
    EXPECT_EQ(b.queue->GetQueue().size(), 3u);
    EXPECT_EQ(b.queue->currentlyChecking.get(), Checker(cell));
    EXPECT_EQ(b.host.vibrations, 3);
    // A pass with no neighbours takes one frame; the served entry stays at the head meanwhile.
    b.Step();
    EXPECT_EQ(b.queue->GetQueue().size(), 2u);
    b.Step();
    EXPECT_EQ(b.queue->GetQueue().size(), 1u);
    EXPECT_EQ(Board::CountLog("No One To Jump"), 0);
    b.Step();
    EXPECT_TRUE(b.queue->IsIdle());
    EXPECT_EQ(Board::CountLog("No One To Jump"), 1);
    EXPECT_EQ(b.host.calls, (std::vector<std::string>{"clear", "fail"}));
}

TEST(CheckNeighboursQueue, EveryPassEndingWithNothingLeftReportsQuietOnce) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Step();
    for (int round = 1; round <= 3; ++round) {
        Checker(cell)->StartCheckNeighbourColorsCoroutine(0, false);
        b.Step(4);
        EXPECT_EQ(Board::CountLog("No One To Jump"), round);
        EXPECT_EQ(b.host.clearingPasses, round);
        EXPECT_EQ(b.host.failChecks, round);
    }
}

TEST(CheckNeighboursQueue, RequestWaitsItsDelayAndZeroStillDefersAFrame) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Step();
    Checker(cell)->StartCheckNeighbourColorsCoroutine(0, false);
    EXPECT_EQ(b.host.vibrations, 0);
    b.Step();
    EXPECT_EQ(b.host.vibrations, 1);

    Checker(cell)->StartCheckNeighbourColorsCoroutine(1, false);
    b.RunFor(0.95f);
    EXPECT_EQ(b.host.vibrations, 1);
    b.RunFor(0.1f);
    EXPECT_EQ(b.host.vibrations, 2);
}

// A power-up pass runs beside the queue: at its end on an idle board the quiet-board actions run.
TEST(CheckNeighboursQueue, PowerUpPassOnAnIdleBoardReportsQuiet) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Step();
    Checker(cell)->StartCheckingNeighboursFromPowerUp();
    EXPECT_EQ(b.host.vibrations, 0);  // not a request
    b.Step(3);
    EXPECT_EQ(Board::CountLog("No One To Jump"), 1);
    EXPECT_EQ(b.host.calls, (std::vector<std::string>{"clear", "fail"}));
}

// A power-up pass ending while the queue serves the same cell must neither end that turn early
// (two queued passes at once) nor drop the cell's pending request.
TEST(CheckNeighboursQueue, PowerUpPassLeavesTheQueueAlone) {
    Board b;
    GameObject* y = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    GameObject* z = b.Cell(Vector3(5, 0, 0));
    Checker(y)->timeBetweenChecks = 2.0f;  // keeps the served pass running
    b.Stack(y, {kRed});
    b.Stack(n, {kBlue, kRed});
    b.Step();
    Checker(y)->StartCheckNeighbourColorsCoroutine(0, false);
    b.Step(4);
    ASSERT_EQ(b.queue->currentlyChecking.get(), Checker(y));
    Checker(z)->StartCheckNeighbourColorsCoroutine(0, false);
    Checker(y)->StartCheckNeighbourColorsCoroutine(0, false);
    b.Step();
    ASSERT_EQ(b.queue->GetQueue().size(), 3u);  // y (served), z, y

    Checker(y)->StartCheckingNeighboursFromPowerUp();
    b.Step(3);  // the outside pass finds nothing to move and ends
    EXPECT_EQ(b.queue->currentlyChecking.get(), Checker(y));
    ASSERT_EQ(b.queue->GetQueue().size(), 3u);
    EXPECT_EQ(b.queue->GetQueue()[1].get(), Checker(z));
    EXPECT_EQ(b.queue->GetQueue()[2].get(), Checker(y));
    EXPECT_EQ(Board::CountLog("No One To Jump"), 0);

    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Colors(y), (std::vector<Color>{kRed, kRed}));
}

TEST(CheckNeighboursQueue, ServedCellDestroyedMidPassDoesNotStallTheBoard) {
    Board b;
    GameObject* a = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    GameObject* other = b.Cell(Vector3(5, 0, 0));
    b.Stack(a, {kRed});
    b.Stack(n, {kBlue, kRed, kRed});
    b.Step();
    Checker(a)->StartCheckNeighbourColorsCoroutine(0, false);
    Checker(other)->StartCheckNeighbourColorsCoroutine(0, false);
    b.Step(4);
    ASSERT_EQ(b.queue->currentlyChecking.get(), Checker(a));
    engine::Destroy(a);
    ASSERT_TRUE(b.Settle());
    EXPECT_TRUE(b.queue->IsIdle());
    EXPECT_GE(Board::CountLog("No One To Jump"), 1);
}

}  // namespace
}  // namespace morvane_test

#include "engine/render/Camera.h"

namespace morvane_test {
namespace {

// A board takes requests only while the main camera sits under a showcase root of its name.
// A request made while the camera looks at another board is still served (a landing during a
// focus glide must not leave the board mid-merge); the focus test itself compares root names.
TEST(CheckNeighboursQueue, RequestsAreServedWhileTheCameraLooksElsewhere) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    GameObject* other = b.engine.CreateGameObject("Other Board");
    other->AddComponent<Morvane::ShowcaseParent>();
    GameObject* cam = b.engine.CreateGameObject("Main Camera", &other->transform());
    cam->AddComponent<engine::Camera>();
    b.Step();

    EXPECT_FALSE(b.queue->IsFocused());
    Checker(cell)->StartCheckNeighbourColorsCoroutine(0, false);
    b.Step(3);
    EXPECT_EQ(b.host.vibrations, 1);
    EXPECT_EQ(Board::CountLog("No One To Jump"), 1);

    cam->transform().SetParent(&b.root->transform());
    EXPECT_TRUE(b.queue->IsFocused());
    // Another root called like this board's counts as focused too.
    other->SetName("Board");
    cam->transform().SetParent(&other->transform());
    EXPECT_TRUE(b.queue->IsFocused());
}

}  // namespace
}  // namespace morvane_test
