#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshFactory.h"

using namespace engine;

namespace {

struct V3 {
    float x, y, z;
};
V3 Pos(const Vertex& v) {
    return {v.px, v.py, v.pz};
}
V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

struct ClosedCase {
    const char* name;
    MeshPtr mesh;
};

}  // namespace

// With back-face culling on, a triangle wound the wrong way is invisible: every triangle of a
// closed mesh must face outwards (counter-clockwise on screen seen from outside, which in our
// left-handed space means its geometric cross product points inwards) and match its normals.
TEST(MeshFactory, ClosedMeshesFaceOutwards) {
    const ClosedCase cases[] = {
        {"hex", MeshFactory::HexPrism(1.0f, 0.1f)},
        {"cylinder", MeshFactory::Cylinder(0.5f, 0.2f, 24)},
        {"box", MeshFactory::Box(1, 2, 3)},
    };
    for (const auto& c : cases) {
        const auto& v = c.mesh->vertices();
        const auto& idx = c.mesh->indices();
        ASSERT_EQ(idx.size() % 3, 0u) << c.name;
        const float* lo = c.mesh->boundsMin();
        const float* hi = c.mesh->boundsMax();
        const V3 centre = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
        for (size_t t = 0; t < idx.size(); t += 3) {
            const V3 a = Pos(v[idx[t]]), b = Pos(v[idx[t + 1]]), d = Pos(v[idx[t + 2]]);
            const V3 cross = Cross(Sub(b, a), Sub(d, a));
            const V3 mid = {(a.x + b.x + d.x) / 3 - centre.x, (a.y + b.y + d.y) / 3 - centre.y,
                            (a.z + b.z + d.z) / 3 - centre.z};
            const V3 n = {v[idx[t]].nx, v[idx[t]].ny, v[idx[t]].nz};
            EXPECT_LT(Dot(cross, mid), 0.0f) << c.name << " triangle " << t / 3 << " faces inwards";
            EXPECT_GT(Dot(n, mid), 0.0f) << c.name << " triangle " << t / 3 << " has an inward normal";
        }
    }
}

// An open ring has no single centre: each triangle must face along its own normal, and the
// normals must point away from the band (up, outwards on the rim, inwards in the hole).
TEST(MeshFactory, HexOutlineFacesAwayFromItsBand) {
    const float r = 1.2f, w = 0.2f;
    const MeshPtr ring = MeshFactory::HexOutline(r, w, 0.05f);
    const auto& v = ring->vertices();
    const auto& idx = ring->indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const V3 a = Pos(v[idx[t]]), b = Pos(v[idx[t + 1]]), d = Pos(v[idx[t + 2]]);
        const V3 n = {v[idx[t]].nx, v[idx[t]].ny, v[idx[t]].nz};
        EXPECT_LT(Dot(Cross(Sub(b, a), Sub(d, a)), n), 0.0f) << "triangle " << t / 3;
        if (std::fabs(n.y) < 0.5f) {
            const float radial = std::hypot((a.x + b.x + d.x) / 3, (a.z + b.z + d.z) / 3);
            const float out = n.x * (a.x + b.x + d.x) + n.z * (a.z + b.z + d.z);
            if (radial > r * 0.8f)
                EXPECT_GT(out, 0.0f) << "outer wall " << t / 3;
            else
                EXPECT_LT(out, 0.0f) << "inner wall " << t / 3;
        }
    }
    EXPECT_NEAR(ring->boundsMax()[2], r, 1e-5f);
}

TEST(MeshFactory, HexPrismIsPointyTopAndStandsOnTheOrigin) {
    const MeshPtr hex = MeshFactory::HexPrism(1.5f, 0.1f);
    EXPECT_FLOAT_EQ(hex->boundsMin()[1], 0.0f);
    EXPECT_FLOAT_EQ(hex->boundsMax()[1], 0.1f);
    // Pointy-top rows: a corner on the +Z axis, flat sides left and right.
    EXPECT_NEAR(hex->boundsMax()[2], 1.5f, 1e-5f);
    EXPECT_NEAR(hex->boundsMin()[2], -1.5f, 1e-5f);
    EXPECT_NEAR(hex->boundsMax()[0], 1.5f * std::sqrt(3.0f) / 2, 1e-5f);
}

TEST(MeshFactory, RoundedPanelCoversItsAreaLessTheCorners) {
    const float w = 4, h = 2, r = 0.5f;
    const MeshPtr p = MeshFactory::RoundedPanel(w, h, r, 16);
    const auto& v = p->vertices();
    const auto& idx = p->indices();
    double area = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const V3 a = Pos(v[idx[t]]), b = Pos(v[idx[t + 1]]), c = Pos(v[idx[t + 2]]);
        const V3 cr = Cross(Sub(b, a), Sub(c, a));
        area += std::fabs(cr.z) / 2;
        EXPECT_GT(cr.z, 0.0f) << "must face a camera looking along +Z";
    }
    EXPECT_NEAR(area, w * h - (4 - 3.14159265) * r * r, 0.02);
    EXPECT_NEAR(p->boundsMax()[0], 2.0f, 1e-5f);
    EXPECT_NEAR(p->boundsMax()[1], 1.0f, 1e-5f);
}
