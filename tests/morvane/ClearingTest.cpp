/*
 * Drives the removal of a long run of equal colours from the top of a cell's pile, from the
 * request to the last re-check. The tests on cells build their own Board, put pieces on, step a
 * frame and call StartCheckMatchingColorsInStack, then either let the board settle or advance it
 * by measured times to catch it midway. What happened is read back from the cell's children and
 * from counters on b.host, where vibrations stand for the checks that the cells ask for after a
 * clear. Order matters: the run is detached within the call, points follow at intervals, and the
 * completion event and the re-checks come last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "engine/math/Quaternion.h"
#include "morvane/HighlightMatchingStack.h"
#include "morvane/MatchCompletedEffectSpawner.h"
#include "morvane/ScaleDownAndDestroy.h"

namespace morvane_test {
namespace {

using Morvane::CheckNeighbours;

// Callers use the result without a null check, so the cell has to come from b.Cell, which supplies
// the component.
CheckNeighbours* Checker(GameObject* cell) {
    return cell->GetComponent<CheckNeighbours>();
}

// Both colour lists run from the bottom piece to the top one. The name becomes the suffix of the
// generated test, so it must be unique and made of letters, digits or underscores.
struct ClearCase {
    const char* name;
    std::vector<Color> stack;
    int cleared;
    std::vector<Color> left;
};

class ClearingTest : public ::testing::TestWithParam<ClearCase> {};

// Expands (count, colour) pairs from bottom to top: {{2, kBlue}, {11, kRed}} gives 13 entries,
// blue at 0 and 1, red from 2 to 12. A count must not be negative, as it is cast to size_t.
std::vector<Color> Runs(std::initializer_list<std::pair<int, Color>> runs) {
    std::vector<Color> out;
    for (const auto& [n, c] : runs) out.insert(out.end(), static_cast<size_t>(n), c);
    return out;
}

TEST_P(ClearingTest, TopRunOfElevenOrMoreIsRemoved) {
    const ClearCase& c = GetParam();
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    for (const Color& col : c.stack) b.Piece(cell, col);
    b.Step();
    Checker(cell)->StartCheckMatchingColorsInStack(false);
    // Aborts the case if the board does not come to rest, since counts read in the middle of a
    // removal would mean nothing.
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(b.host.ClearedPieces(), c.cleared);
    EXPECT_EQ(Board::Colors(cell), c.left);
}

// Differs from kRed by 0.01 in one channel. Six kRed and five of these make 11, so the case using
// it would clear if near colours were counted as one run.
const Color kRedish{kRed.r + 0.01f, kRed.g, kRed.b, 1};

// The cases sit on both sides of the limit: 10 pieces stay, 11 go, and 12 go as a whole rather
// than leaving one behind.
INSTANTIATE_TEST_SUITE_P(
    Runs, ClearingTest,
    ::testing::Values(ClearCase{"ElevenOnTwo", Runs({{2, kBlue}, {11, kRed}}), 11, Runs({{2, kBlue}})},
                      ClearCase{"TenStays", Runs({{10, kRed}}), 0, Runs({{10, kRed}})},
                      ClearCase{"TwelveOfOneColourEmptiesTheCell", Runs({{12, kRed}}), 12, {}},
                      // Similar is enough to move, never to clear.
                      ClearCase{"SimilarIsNotEqual", Runs({{6, kRed}, {5, kRedish}}), 0,
                                Runs({{6, kRed}, {5, kRedish}})},
                      // Only the top run counts.
                      ClearCase{"LongRunBelowShortTopStays", Runs({{11, kRed}, {1, kBlue}}), 0,
                                Runs({{11, kRed}, {1, kBlue}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clearing, RunLeavesAtOnceAndScoresOnePieceEvery50ms) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    // Holds no pieces; it is there so that the re-check count at the end can tell the whole board
    // (2) from the cleared cell alone (1).
    GameObject* other = b.Cell(Vector3(3, 0, 0));
    b.Stack(cell, Runs({{2, kBlue}, {11, kRed}}));
    b.Step();
    Checker(cell)->StartCheckMatchingColorsInStack(false);
    // Detached at once, so checks running meanwhile never see the run.
    EXPECT_EQ(Board::Count(cell), 2);
    // The first point is scored inside the call itself, before any frame has passed.
    EXPECT_EQ(b.host.ClearedPieces(), 1);

    // Starts with the piece scored inside the call, so the loop adds the other ten. A frame that
    // scored two pieces would push the same time twice and fail the lower bound below.
    std::vector<float> scoredAt{0.0f};
    // Negative means that no check has been seen yet; only the first sighting is kept.
    float requestsAt = -1;
    const float t0 = engine::Time::time();
    for (int f = 1; f <= 60; ++f) {
        b.Step();
        const float t = engine::Time::time() - t0;
        while (static_cast<int>(scoredAt.size()) < b.host.ClearedPieces()) scoredAt.push_back(t);
        if (requestsAt < 0 && b.host.vibrations > 0) requestsAt = t;
    }
    // One more point every 0.05 s, eleven in all.
    ASSERT_EQ(scoredAt.size(), 11u);
    // The wait can only end on a frame, so a gap may overshoot 0.05 s by up to one kDt but not
    // fall short of it. The extra 1e-3 absorbs float rounding.
    for (size_t i = 1; i < scoredAt.size(); ++i) {
        EXPECT_GE(scoredAt[i] - scoredAt[i - 1], 0.05f - 1e-3f) << i;
        EXPECT_LE(scoredAt[i] - scoredAt[i - 1], 0.05f + Board::kDt + 1e-3f) << i;
    }
    // 11 x 0.05 s after the first removal every cell of the board asks for a check (this one too);
    // the request reaches the queue a frame later.
    EXPECT_NEAR(requestsAt, 0.55f + Board::kDt, 2 * Board::kDt);
    EXPECT_EQ(b.host.vibrations, 2);
    EXPECT_EQ(Board::Colors(cell), Runs({{2, kBlue}}));
    (void)other;
}

TEST(Clearing, PiecesShrinkAwayAndAreDestroyed) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Stack(cell, 11, kGreen);
    b.Step();
    // Children are ordered from the bottom up, so the eleventh piece, index 10, is the top one.
    GameObject* top = &cell->transform().GetChild(10)->gameObject();
    // The raw pointer dangles once the piece is destroyed; the Ref turns false instead and can
    // still be asked.
    engine::Ref<GameObject> topRef = top;
    Checker(cell)->StartCheckMatchingColorsInStack(false);
    EXPECT_NE(top->GetComponent<Morvane::ScaleDownAndDestroy>(), nullptr);
    EXPECT_TRUE(b.root->GetComponent<Morvane::ShowcaseParent>()->IsAnyStackDestroying());
    // Long enough for one piece to shrink and go (0.1 s and a frame), yet well inside the 0.55 s
    // that eleven pieces take.
    b.RunFor(0.2f);
    EXPECT_FALSE(topRef);
    ASSERT_TRUE(b.Settle());
    EXPECT_FALSE(b.root->GetComponent<Morvane::ShowcaseParent>()->IsAnyStackDestroying());
}

TEST(ScaleDownAndDestroy, HalfwayAtHalfTimeGoneAfterDurationPlusAFrame) {
    engine::Engine e;
    GameObject* o = e.CreateGameObject("Piece");
    o->transform().SetLocalScale(Vector3(2, 2, 2));
    engine::Ref<GameObject> ref = o;
    o->AddComponent<Morvane::ScaleDownAndDestroy>();
    // The loop below stops 1e-4 s early, so that float rounding cannot add a frame beyond the
    // halfway point.
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < 0.05f - 1e-4f) e.Step(Board::kDt);
    // The scale shrinks from the piece's own starting value: 2 x (1 - 0.05 / 0.1) = 1. A start at
    // 2 tells this apart from shrinking from a fixed 1.
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 0.01f);
    while (ref && engine::Time::time() - t0 < 1.0f) e.Step(Board::kDt);
    // The loop above gives up after 1 s, so a piece that stays fails here instead of hanging the
    // test.
    EXPECT_FALSE(ref);
    EXPECT_NEAR(engine::Time::time() - t0, 0.1f + Board::kDt, Board::kDt + 1e-3f);
}

TEST(Clearing, HighlightOnlyCellShowsTheRunAndTheMergeButtonClearsIt) {
    Board b;
    b.engine.templates().Add("Glow", [](GameObject&) {});
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    auto* cn = Checker(cell);
    // With matching off and highlighting on, a check called with false only lights the marker;
    // called with true it clears the run all the same.
    cn->canMatchStackOnThisGrid = false;
    cn->canHighlightThisGrid = true;
    auto* hl = cell->AddComponent<Morvane::HighlightMatchingStack>();
    hl->highlightPrefab = b.engine.templates().GetMutable("Glow");
    hl->positionOffset = Vector3(0, 2, 0);
    b.Stack(cell, 11, kRed);
    b.Step(2);
    GameObject* marker = hl->currentHighlightObject.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());
    // The marker lives under the showcase root, never among the cell's pieces.
    EXPECT_EQ(marker->transform().parent(), &b.root->transform());
    EXPECT_EQ(marker->transform().position(), Vector3(0, 2, 0));

    cn->StartCheckMatchingColorsInStack(false);
    b.Step(3);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(Board::Count(cell), 11);

    cn->StartCheckMatchingColorsInStack(true);
    // Hidden within the call, before any frame is stepped.
    EXPECT_FALSE(marker->activeSelf());
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Count(cell), 0);
    EXPECT_EQ(b.host.ClearedPieces(), 11);
}

// DisableThis is a typical response to a clear; it disables the very checker whose removal is
// running, which must still finish with the re-checks of every cell.
TEST(Clearing, CompletionEventRaisedOnceAndDisablingTheCellKeepsTheRechecks) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Cell(Vector3(3, 0, 0));
    auto* cn = Checker(cell);
    int raised = 0;
    cn->OnRemovedMatchingStackElements.AddListener([&] { ++raised; });
    // Bound by method name, next to the counting lambda, so both responses hang on the same event.
    cn->OnRemovedMatchingStackElements.AddPersistentListener(cn, "DisableThis");
    b.Stack(cell, 11, kBlue);
    b.Step();
    cn->StartCheckMatchingColorsInStack(false);
    // By 0.45 s ten of the eleven pieces are due (the first at 0, then one every 0.05 s), so the
    // event must still be waiting. The last is due at 0.5 s, inside the next 0.1 s.
    b.RunFor(0.45f);
    EXPECT_EQ(raised, 0);
    b.RunFor(0.1f);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(cn->enabled());
    // The re-checks come after the event, at about 0.55 s plus a frame, so they need this further
    // stretch.
    b.RunFor(0.1f);
    EXPECT_EQ(b.host.vibrations, 2);
    EXPECT_EQ(raised, 1);
}

TEST(Clearing, CompletedEffectAndParticles) {
    Board b;
    b.engine.templates().Add("Burst", [](GameObject& g) { g.AddComponent<engine::MeshRenderer>(); });
    b.engine.templates().Add("Confetti", [](GameObject&) {});
    GameObject* cell = b.Cell(Vector3(1, 0, 0));
    auto* cn = Checker(cell);
    cn->matchParticlePrefab = b.engine.templates().GetMutable("Burst");
    GameObject* spot = b.engine.CreateGameObject("Spot", &cell->transform());
    auto* spawner = spot->AddComponent<Morvane::MatchCompletedEffectSpawner>();
    spawner->effectPrefab = b.engine.templates().GetMutable("Confetti");
    spawner->spawnOffset = Vector3(0, 1, 0);
    cn->OnRemovedMatchingStackElements.AddPersistentListener(cn, "TryToSpawnCompletedEffect");
    // The spot is not a piece: the run sits on top of it.
    b.Stack(cell, 11, kYellow);
    b.Step();
    cn->StartCheckMatchingColorsInStack(false);
    // Looks at root objects only, so it finds clones that have no parent. Objects already marked
    // for destruction may still be listed and are left out.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (GameObject* r : b.engine.roots())
            if (r->name() == name && !r->destroyPending()) ++n;
        return n;
    };
    EXPECT_EQ(count("Burst(Clone)"), 1);
    // Eleven bursts, one per piece; the first is 0.55 s old and has not run out yet.
    b.RunFor(0.55f);
    EXPECT_EQ(count("Burst(Clone)"), 11);
    EXPECT_EQ(count("Confetti(Clone)"), 1);
    // Now 1.65 s after the start, while the last burst, made at about 0.5 s, ended at about 1.5 s.
    b.RunFor(1.1f);
    EXPECT_EQ(count("Burst(Clone)"), 0);  // each burst lasts 1 s
    EXPECT_EQ(count("Confetti(Clone)"), 1);
}

TEST(Clearing, ClearRequeuesEveryCellOfTheBoard) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    for (int i = 1; i <= 4; ++i) b.Cell(Vector3(3.0f * i, 0, 0));
    b.Stack(cell, 11, kRed);
    b.Step();
    Checker(cell)->StartCheckMatchingColorsInStack(false);
    // Covers the 0.55 s of the removal and the frames in which the requests reach the queue. Four
    // of the five cells are empty and are counted all the same.
    b.RunFor(0.7f);
    EXPECT_EQ(b.host.vibrations, 5);
}

}  // namespace
}  // namespace morvane_test

namespace morvane_test {
namespace {

// A cell wired to get a fresh first piece once its run is gone (without unlocked colours the piece
// keeps its template's colour).
TEST(Clearing, ReplacementPieceLandsOnTheEmptiedCell) {
    Board b;
    b.engine.templates().Add("Fresh", [](GameObject& p) {
        p.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Lit("Fresh", kGreen));
        p.AddComponent<Morvane::ColorManager>();
        // This offset is added to the slot's height, which is where the 0.05 in the expected
        // position comes from.
        p.AddComponent<Morvane::ParabolicJump>()->targetPositionOffset = Vector3(0, 0.05f, 0);
    });
    GameObject* cell = b.Cell(Vector3(2, 0, 0));
    auto* cn = Checker(cell);
    cn->spawnNewElementPrefab = b.engine.templates().GetMutable("Fresh");
    cn->rotateNewElementAfterSpawn = Vector3(0, 30, 0);
    // The new piece hangs on the completion event, so it arrives after the run has been scored and
    // cannot become part of it.
    cn->OnRemovedMatchingStackElements.AddPersistentListener(cn, "SpawnNewFirstStackElement");
    b.Stack(cell, 11, kRed);
    b.Step();
    cn->StartCheckMatchingColorsInStack(false);
    ASSERT_TRUE(b.Settle());
    ASSERT_EQ(Board::Count(cell), 1);
    const engine::Transform* fresh = cell->transform().GetChild(0);
    EXPECT_EQ(Board::Colors(cell), std::vector<Color>{kGreen});
    // The bottom slot every first piece takes (a placed stack's, a lone transferred piece's):
    // one spacing above the cell, not at its origin.
    EXPECT_EQ(fresh->position(), Vector3(2, Board::kSpacing + 0.05f, 0));
    EXPECT_EQ(fresh->rotation(), engine::Quaternion::Euler(0, 30, 0));
    // Still 11: the replacement adds nothing to the score.
    EXPECT_EQ(b.host.ClearedPieces(), 11);
}

}  // namespace
}  // namespace morvane_test
