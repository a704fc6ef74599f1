/*
 * Checks how local and world position, rotation and scale relate through a chain of parents, also
 * after cached reads, reparenting, sibling moves and rotations. Most tests hang objects below the
 * fixture's parent, which sits at (1, 2, 3), is yawed 90 degrees and scaled by 2. A local point
 * (x, y, z) below it therefore lands at (1 + 2z, 2 + 2y, 3 - 2x), and many expected numbers follow
 * from that.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"

namespace engine::test {
namespace {

// Compares by component with a tolerance, since sines and cosines of right angles are not exact in
// float.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// q and -q describe the same rotation, so the dot product of two equal unit rotations may be 1 or
// -1; the absolute value accepts both.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    // Must stay above parent: members are initialised in declaration order, and parent's
    // initialiser already creates its object through this engine.
    Engine e;
    // A scaled, rotated, moved parent: the hard case for keeping a world pose.
    GameObject* parent = [this] {
        GameObject* p = e.CreateGameObject("parent");
        p->transform().SetLocalPosition({1, 2, 3});
        p->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        p->transform().SetLocalScale({2, 2, 2});
        return p;
    }();
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    GameObject* c = e.CreateGameObject("c", &parent->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    // +Z rotated 90 degrees about Y is +X; scaled by 2; offset by the parent position.
    ExpectNear(c->transform().position(), {3, 2, 3});
    ExpectNear(c->transform().lossyScale(), {2, 2, 2});
    ExpectNear(c->transform().forward(), {1, 0, 0});
    // Works backwards: the world offset (0, 0, 2) turned back by 90 degrees is (-2, 0, 0), and
    // halved by the scale is (-1, 0, 0).
    c->transform().SetPosition({1, 2, 5});
    ExpectNear(c->transform().localPosition(), {-1, 0, 0});
    ExpectNear(c->transform().InverseTransformPoint(c->transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

// Each read fills the caches that the next change must invalidate, so dropping a read in the
// middle would weaken the test.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAbove) {
    GameObject* mid = e.CreateGameObject("mid", &parent->transform());
    GameObject* leaf = e.CreateGameObject("leaf", &mid->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(leaf->transform().position(), {3, 2, 3});  // read: caches are now clean
    parent->transform().SetLocalPosition({0, 0, 0});      // change two levels up
    ExpectNear(leaf->transform().position(), {2, 0, 0});
    mid->transform().SetLocalRotation(Quaternion::Euler(0, -90, 0));  // cancels the parent's yaw
    ExpectNear(leaf->transform().position(), {0, 0, 2});
    ExpectSameRotation(leaf->transform().rotation(), Quaternion::identity);
    GameObject* other = e.CreateGameObject("other");
    other->transform().SetLocalPosition({0, 5, 0});
    // mid keeps its local yaw of -90 but loses the old parent's yaw and scale, so leaf's offset
    // (0, 0, 1) becomes (-1, 0, 0) on top of (0, 5, 0).
    mid->transform().SetParent(&other->transform(), false);  // keep local values, new parent
    ExpectNear(leaf->transform().position(), {-1, 5, 0});
    // The new parent's yaw of 90 cancels mid's -90, which turns leaf's offset back to (0, 0, 1).
    other->transform().Rotate({0, 90, 0});
    ExpectNear(leaf->transform().position(), {0, 5, 1});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    struct Case {
        bool worldStays;
    };
    for (Case k : {Case{true}, Case{false}}) {
        GameObject* g = e.CreateGameObject("g");
        g->transform().SetLocalPosition({5, 0, 0});
        g->transform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
        g->transform().SetLocalScale({1, 1, 1});
        g->transform().SetParent(&parent->transform(), k.worldStays);
        if (k.worldStays) {
            ExpectNear(g->transform().position(), {5, 0, 0});
            ExpectSameRotation(g->transform().rotation(), Quaternion::Euler(30, 0, 0));
            ExpectNear(g->transform().lossyScale(), {1, 1, 1});
            ExpectNear(g->transform().localScale(), {0.5f, 0.5f, 0.5f});  // the parent's scale divided out
        } else {
            ExpectNear(g->transform().localPosition(), {5, 0, 0});
            ExpectNear(g->transform().localScale(), {1, 1, 1});
            // With local values kept, (5, 0, 0) lands at (1, 2, -7) in the world.
            ExpectNear(g->transform().position(), parent->transform().TransformPoint({5, 0, 0}));
        }
        // Back to the root keeping the world pose.
        const Vector3 world = g->transform().position();
        // Leaves out the second argument, so this also checks that keeping the world pose is the
        // default.
        g->transform().SetParent(nullptr);
        ExpectNear(g->transform().position(), world);
        DestroyImmediate(g);
    }
}

TEST_F(TransformTest, ReparentingAppendsAndSiblingIndexReorders) {
    GameObject* a = e.CreateGameObject("a", &parent->transform());
    GameObject* b = e.CreateGameObject("b", &parent->transform());
    GameObject* other = e.CreateGameObject("other");
    GameObject* c = e.CreateGameObject("c", &other->transform());
    c->transform().SetParent(&parent->transform());
    EXPECT_EQ(parent->transform().GetChild(2), &c->transform());
    EXPECT_EQ(other->transform().childCount(), 0);
    // Sibling order goes from a, b, c to a, c, b.
    c->transform().SetSiblingIndex(c->transform().GetSiblingIndex() - 1);  // one place earlier
    EXPECT_EQ(b->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
    // The order becomes c, b, a. The index is 2 and not 3 because a leaves its old place before it
    // is appended, so the child count stays at three.
    a->transform().SetParent(&parent->transform());  // same parent: moves to the end
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    // An index past the last child gives null instead of failing.
    EXPECT_EQ(parent->transform().GetChild(3), nullptr);
}

// A transform below its own child would leave a loop with no root, and walking up the parents
// would not end. The refused call must leave both links as they were.
TEST_F(TransformTest, CyclesAreRefused) {
    GameObject* child = e.CreateGameObject("child", &parent->transform());
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    GameObject* g = e.CreateGameObject("g");
    g->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // local +X now points up
    g->transform().Rotate({90, 0, 0}, Space::Self);           // pitch about its own X
    g->transform().Rotate({0, 90, 0}, Space::World);          // then yaw about world Y
    // A Self rotation multiplies on the right and a World rotation on the left, so starting from Z
    // the product reads Y * Z * X. Quaternion products do not commute, so mixing up the two spaces
    // fails here.
    ExpectSameRotation(g->transform().rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90) *
                                                      Quaternion::Euler(90, 0, 0));
    const Quaternion before = g->transform().rotation();
    // Looking at its own position gives a zero direction, which defines no rotation.
    g->transform().LookAt(g->transform().position());  // degenerate: keeps the rotation
    ExpectSameRotation(g->transform().rotation(), before);
}

}  // namespace
}  // namespace engine::test
