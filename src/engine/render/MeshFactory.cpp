#include "engine/render/MeshFactory.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// The share of a cap's rim band that a covered cap in a pile still draws.
constexpr float kPileBand = 0.25f;

struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;

    std::uint32_t Add(float x, float y, float z, float nx, float ny, float nz, float u, float w) {
        v.push_back({x, y, z, nx, ny, nz, u, w});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Adds a triangle wound so that it is front-facing (counter-clockwise on screen) when seen
    // from the side its normal points to. In our left-handed space that means the geometric
    // cross product points against the normal.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vertex &A = v[a], &B = v[b], &C = v[c];
        const float ux = B.px - A.px, uy = B.py - A.py, uz = B.pz - A.pz;
        const float wx = C.px - A.px, wy = C.py - A.py, wz = C.pz - A.pz;
        const float cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
        const float nx = A.nx + B.nx + C.nx, ny = A.ny + B.ny + C.ny, nz = A.nz + B.nz + C.nz;
        if (cx * nx + cy * ny + cz * nz > 0) std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    MeshPtr Build(std::string name) {
        return std::make_shared<Mesh>(std::move(name), std::move(v), std::move(i));
    }
};

struct P2 {
    float x, z;
};

// Prism from an outline in the XZ plane (convex, any winding) between y0 and y1. Caps get a
// centre vertex so the rim distance can be interpolated; sides are flat per edge unless smooth.
MeshPtr Extrude(std::string name, const std::vector<P2>& outline, float y0, float y1, bool smooth) {
    Builder b;
    const size_t n = outline.size();
    // Caps: a centre, an inner ring and the rim. The band between the rings (rim distance 0 at
    // the border, 1 inside) is what the shader darkens into a soft outline; with the band in
    // the geometry all shading can be done per vertex.
    float reach = 0;
    for (const P2& p : outline) reach = std::fmax(reach, std::hypot(p.x, p.z));
    const float inner = reach > 0 ? 1.0f - std::fmin(0.14f, 0.16f * reach) / reach : 0.0f;
    const float pileRing = 1.0f - (1.0f - inner) * kPileBand;
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? y1 : y0;
        const float ny = cap == 0 ? 1.0f : -1.0f;
        const std::uint32_t c = b.Add(0, y, 0, 0, ny, 0, 0, 1);
        const std::uint32_t in = static_cast<std::uint32_t>(b.v.size());
        if (cap == 0)
            for (const P2& p : outline) b.Add(p.x * inner, y, p.z * inner, 0, ny, 0, 0, 1);
        // A ring a quarter of the way in splits the band (the shading is linear across it, so the
        // look is the same): piles draw only the outer quarter of a covered cap.
        const std::uint32_t mid = static_cast<std::uint32_t>(b.v.size());
        if (cap == 0)
            for (const P2& p : outline) b.Add(p.x * pileRing, y, p.z * pileRing, 0, ny, 0, 0, kPileBand);
        const std::uint32_t out = static_cast<std::uint32_t>(b.v.size());
        for (const P2& p : outline) b.Add(p.x, y, p.z, 0, ny, 0, 0, 0);
        if (cap == 1) {  // the underside is hardly ever seen: a plain fan, no rim band
            for (size_t k = 0; k < n; ++k)
                b.Tri(c, out + static_cast<std::uint32_t>(k), out + static_cast<std::uint32_t>((k + 1) % n));
            continue;
        }
        // The top cap's middle comes first in the index list: piles draw without it.
        for (size_t k = 0; k < n; ++k) {
            const auto k0 = static_cast<std::uint32_t>(k), k1 = static_cast<std::uint32_t>((k + 1) % n);
            b.Tri(c, in + k0, in + k1);
            b.Tri(in + k0, mid + k0, mid + k1);
            b.Tri(in + k0, mid + k1, in + k1);
        }
        for (size_t k = 0; k < n; ++k) {
            const auto k0 = static_cast<std::uint32_t>(k), k1 = static_cast<std::uint32_t>((k + 1) % n);
            b.Tri(mid + k0, out + k0, out + k1);
            b.Tri(mid + k0, out + k1, mid + k1);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        const P2 a = outline[k], c = outline[(k + 1) % n];
        float nax, naz, ncx, ncz;
        if (smooth) {
            const float la = std::hypot(a.x, a.z), lc = std::hypot(c.x, c.z);
            nax = a.x / la, naz = a.z / la, ncx = c.x / lc, ncz = c.z / lc;
        } else {
            // Outward normal of the edge: perpendicular, pointing away from the centre.
            float ex = c.x - a.x, ez = c.z - a.z;
            float nx = ez, nz = -ex;
            if (nx * (a.x + c.x) + nz * (a.z + c.z) < 0) nx = -nx, nz = -nz;
            const float l = std::hypot(nx, nz);
            nax = ncx = nx / l, naz = ncz = nz / l;
        }
        const std::uint32_t a0 = b.Add(a.x, y0, a.z, nax, 0, naz, 1, 0);
        const std::uint32_t a1 = b.Add(a.x, y1, a.z, nax, 0, naz, 1, 1);
        const std::uint32_t c0 = b.Add(c.x, y0, c.z, ncx, 0, ncz, 1, 0);
        const std::uint32_t c1 = b.Add(c.x, y1, c.z, ncx, 0, ncz, 1, 1);
        b.Tri(a0, a1, c1);
        b.Tri(a0, c1, c0);
    }
    // The rim's narrowest width: between each outline edge and its scaled-down copy.
    float apothem = reach;
    for (size_t k = 0; k < n; ++k) {
        const P2 a = outline[k], c = outline[(k + 1) % n];
        const float len = std::hypot(c.x - a.x, c.z - a.z);
        if (len > 0) apothem = std::fmin(apothem, std::fabs(a.x * c.z - a.z * c.x) / len);
    }
    auto mesh = std::make_shared<Mesh>(std::move(name), std::move(b.v), std::move(b.i));
    mesh->SetPileCap({static_cast<std::uint32_t>(9 * n), y1, y0, apothem * (1.0f - inner) * kPileBand});
    return mesh;
}

std::vector<P2> Circle(float radius, int segments, float startDeg) {
    std::vector<P2> out;
    for (int k = 0; k < segments; ++k) {
        const float a = (startDeg + 360.0f * k / segments) * kPi / 180.0f;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

}  // namespace

MeshPtr MeshFactory::HexPrism(float radius, float height) {
    // Corners at 30 + 60k degrees: one corner points along +Z (pointy-top rows on the board).
    return Extrude("HexPrism", Circle(radius, 6, 30.0f), 0.0f, height, false);
}

MeshPtr MeshFactory::HexOutline(float radius, float width, float height) {
    Builder b;
    const std::vector<P2> outer = Circle(radius, 6, 30.0f);
    const std::vector<P2> inner = Circle(std::fmax(0.0f, radius - width), 6, 30.0f);
    const size_t n = outer.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t j = (k + 1) % n;
        // Top band.
        const auto o0 = b.Add(outer[k].x, height, outer[k].z, 0, 1, 0, 0, 1);
        const auto o1 = b.Add(outer[j].x, height, outer[j].z, 0, 1, 0, 0, 1);
        const auto i0 = b.Add(inner[k].x, height, inner[k].z, 0, 1, 0, 0, 1);
        const auto i1 = b.Add(inner[j].x, height, inner[j].z, 0, 1, 0, 0, 1);
        b.Tri(i0, o0, o1);
        b.Tri(i0, o1, i1);
        // Outer and inner walls, normals away from the band.
        for (int wall = 0; wall < 2; ++wall) {
            const P2 a = wall == 0 ? outer[k] : inner[k], c = wall == 0 ? outer[j] : inner[j];
            float nx = c.z - a.z, nz = -(c.x - a.x);
            if ((nx * (a.x + c.x) + nz * (a.z + c.z) < 0) == (wall == 0)) nx = -nx, nz = -nz;
            const float l = std::hypot(nx, nz);
            nx /= l, nz /= l;
            const auto a0 = b.Add(a.x, 0, a.z, nx, 0, nz, 1, 0),
                       a1 = b.Add(a.x, height, a.z, nx, 0, nz, 1, 1);
            const auto c0 = b.Add(c.x, 0, c.z, nx, 0, nz, 1, 0),
                       c1 = b.Add(c.x, height, c.z, nx, 0, nz, 1, 1);
            b.Tri(a0, a1, c1);
            b.Tri(a0, c1, c0);
        }
    }
    return b.Build("HexOutline");
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
    return Extrude("Cylinder", Circle(radius, segments < 3 ? 3 : segments, 0.0f), 0.0f, height, true);
}

MeshPtr MeshFactory::Box(float sx, float sy, float sz) {
    const float x = sx / 2, z = sz / 2;
    return Extrude("Box", {{-x, -z}, {x, -z}, {x, z}, {-x, z}}, -sy / 2, sy / 2, false);
}

MeshPtr MeshFactory::Quad(float width, float height) {
    Builder b;
    const float x = width / 2, y = height / 2;
    const auto a = b.Add(-x, -y, 0, 0, 0, -1, 0, 0);
    const auto c = b.Add(x, -y, 0, 0, 0, -1, 1, 0);
    const auto d = b.Add(x, y, 0, 0, 0, -1, 1, 1);
    const auto e = b.Add(-x, y, 0, 0, 0, -1, 0, 1);
    b.Tri(a, c, d);
    b.Tri(a, d, e);
    return b.Build("Quad");
}

MeshPtr MeshFactory::RoundedPanel(float width, float height, float cornerRadius, int cornerSegments) {
    Builder b;
    const float hx = width / 2, hy = height / 2;
    const float r = std::fmax(0.0f, std::fmin(cornerRadius, std::fmin(hx, hy)));
    const int segs = cornerSegments < 1 ? 1 : cornerSegments;
    auto uv = [&](float x, float y) { return std::pair<float, float>{x / width + 0.5f, y / height + 0.5f}; };
    const std::uint32_t c = b.Add(0, 0, 0, 0, 0, -1, 0.5f, 0.5f);
    const float cx[4] = {hx - r, -hx + r, -hx + r, hx - r};
    const float cy[4] = {hy - r, hy - r, -hy + r, -hy + r};
    const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= segs; ++s) {
            const float a = (90.0f * corner + 90.0f * s / segs) * kPi / 180.0f;
            const float x = cx[corner] + r * std::cos(a), y = cy[corner] + r * std::sin(a);
            const auto [u, w] = uv(x, y);
            b.Add(x, y, 0, 0, 0, -1, u, w);
        }
    }
    const std::uint32_t n = static_cast<std::uint32_t>(b.v.size()) - first;
    for (std::uint32_t k = 0; k < n; ++k) b.Tri(c, first + k, first + (k + 1) % n);
    return b.Build("RoundedPanel");
}

const MeshPtr& MeshFactory::UnitQuad() {
    static const MeshPtr quad = Quad(1.0f, 1.0f);
    return quad;
}

}  // namespace engine
