#include "engine/physics/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::geometry {

namespace {

Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Outward normal of the local box face nearest to an inside point (ties go to x, then y, then z).
Vector3 NearestFaceNormal(Vector3 p, Vector3 h) {
    const float dx = h.x - std::fabs(p.x), dy = h.y - std::fabs(p.y), dz = h.z - std::fabs(p.z);
    if (dx <= dy && dx <= dz) return {p.x < 0 ? -1.0f : 1.0f, 0, 0};
    if (dy <= dz) return {0, p.y < 0 ? -1.0f : 1.0f, 0};
    return {0, 0, p.z < 0 ? -1.0f : 1.0f};
}

}  // namespace

Vector3 ClosestPoint(const OrientedBox& box, Vector3 p) {
    return box.center + box.ToWorldDirection(ClampToBox(box.ToLocal(p), box.halfExtents));
}

Vector3 ClosestPoint(const Sphere& s, Vector3 p) {
    const Vector3 d = p - s.center;
    const float m = d.Magnitude();
    if (m <= s.radius) return p;
    return s.center + d * (s.radius / m);
}

std::optional<ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance,
                                      const OrientedBox& box) {
    const Vector3 p = box.ToLocal(origin);
    const Vector3 d = box.LocalDirection(dir);
    const Vector3 h = box.halfExtents;
    const float r2 = radius * radius;

    // The squared distance from the moving centre to the box is, per axis, zero inside the slab
    // and a quadratic outside it. Between the slab crossings it is one quadratic in t, so the
    // first contact is the first root of dist^2(t) = r^2 over these intervals: exact, no stepping.
    std::array<float, 8> ts{};
    int n = 0;
    ts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (float face : {-h[i], h[i]}) {
            const float t = (face - p[i]) / d[i];
            if (t > 0.0f && t < maxDistance) ts[n++] = t;
        }
    }
    for (int i = 2; i < n; ++i)  // insertion sort of at most six crossings
        for (int j = i; j > 1 && ts[j - 1] > ts[j]; --j) std::swap(ts[j - 1], ts[j]);
    ts[n++] = maxDistance;

    auto hitAt = [&](float t) {
        const Vector3 c = p + d * t;
        const Vector3 onBox = ClampToBox(c, h);
        Vector3 nLocal = (c - onBox).Normalized();
        if (nLocal.SqrMagnitude() == 0.0f) nLocal = NearestFaceNormal(c, h);
        return ContactHit{t, box.center + box.ToWorldDirection(onBox), box.ToWorldDirection(nLocal)};
    };

    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k], t1 = ts[k + 1];
        if (t1 < t0) continue;
        const float tm = std::isinf(t1) ? t0 + 1.0f : 0.5f * (t0 + t1);
        // dist^2(t) = A t^2 + B t + C over this interval.
        float A = 0.0f, B = 0.0f, C = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float ci = p[i] + d[i] * tm;
            float off;
            if (ci > h[i])
                off = p[i] - h[i];
            else if (ci < -h[i])
                off = p[i] + h[i];
            else
                continue;
            A += d[i] * d[i];
            B += 2.0f * off * d[i];
            C += off * off;
        }
        const float g0 = (A * t0 + B) * t0 + C;
        if (g0 <= r2) return hitAt(t0);
        if (A <= 0.0f) continue;  // constant distance over the interval, already too far
        const float disc = B * B - 4.0f * A * (C - r2);
        if (disc < 0.0f) continue;
        // Smaller (entering) root; for B < 0 the alternative form avoids cancellation.
        const float sq = std::sqrt(disc);
        float t = (B >= 0.0f) ? (-B - sq) / (2.0f * A) : (2.0f * (C - r2)) / (-B + sq);
        if (t < t0) {
            // Both roots before t0: moving away. A root just before t0 while still approaching
            // is round-off of a contact right at t0.
            if (2.0f * A * t0 + B >= 0.0f) continue;
            t = t0;
        }
        if (t <= t1) return hitAt(t);
    }
    return std::nullopt;
}

std::optional<ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance,
                                      const Sphere& target) {
    const float R = radius + target.radius;
    const Vector3 m = origin - target.center;
    const float c = Vector3::Dot(m, m) - R * R;
    auto hitAt = [&](float t) {
        const Vector3 centre = origin + dir * t;
        Vector3 n = (centre - target.center).Normalized();
        if (n.SqrMagnitude() == 0.0f) n = -dir;
        const Vector3 point = c <= 0.0f ? ClosestPoint(target, centre) : target.center + n * target.radius;
        return ContactHit{t, point, n};
    };
    if (c <= 0.0f) return hitAt(0.0f);
    const float b = Vector3::Dot(m, dir);
    if (b >= 0.0f) return std::nullopt;  // outside and moving away
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return hitAt(std::max(t, 0.0f));
}

std::optional<ContactHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, const OrientedBox& box) {
    const Vector3 p = box.ToLocal(origin);
    const Vector3 d = box.LocalDirection(dir);
    const Vector3 h = box.halfExtents;
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (p[i] < -h[i] || p[i] > h[i]) return std::nullopt;
            continue;
        }
        float ta = (-h[i] - p[i]) / d[i], tb = (h[i] - p[i]) / d[i];
        float sign = -1.0f;  // entering through the -h face when moving along +axis
        if (ta > tb) {
            std::swap(ta, tb);
            sign = 1.0f;
        }
        if (ta > tEnter) {
            tEnter = ta;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, tb);
        if (tEnter > tExit) return std::nullopt;
    }
    // Starting inside (or behind the box) is not a hit.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
    Vector3 nLocal;
    nLocal[enterAxis] = enterSign;
    return ContactHit{tEnter, origin + dir * tEnter, box.ToWorldDirection(nLocal)};
}

std::optional<ContactHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Sphere& target) {
    const Vector3 m = origin - target.center;
    const float c = Vector3::Dot(m, m) - target.radius * target.radius;
    if (c <= 0.0f) return std::nullopt;  // starts inside
    const float b = Vector3::Dot(m, dir);
    if (b >= 0.0f) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    const Vector3 point = origin + dir * t;
    return ContactHit{t, point, (point - target.center).Normalized()};
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test: 3 + 3 face axes and 9 edge cross products.
    const Vector3* ax = a.axes;
    const Vector3* bx = b.axes;
    const Vector3 t = b.center - a.center;
    auto separated = [&](Vector3 axis) {
        if (axis.SqrMagnitude() < 1e-10f) return false;  // parallel edges: covered by face axes
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += a.halfExtents[i] * std::fabs(Vector3::Dot(ax[i], axis));
            rb += b.halfExtents[i] * std::fabs(Vector3::Dot(bx[i], axis));
        }
        return std::fabs(Vector3::Dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || separated(bx[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(ax[i], bx[j]))) return false;
    return true;
}

bool Overlaps(const OrientedBox& box, const Sphere& s) {
    return (ClosestPoint(box, s.center) - s.center).SqrMagnitude() <= s.radius * s.radius;
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= r * r;
}

Vector3 ClosestPoint(const Shape& shape, Vector3 p) {
    return shape.kind == Shape::Kind::Box ? ClosestPoint(shape.box, p) : ClosestPoint(shape.sphere, p);
}

std::optional<ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance,
                                      const Shape& s) {
    return s.kind == Shape::Kind::Box ? SweepSphere(origin, radius, dir, maxDistance, s.box)
                                      : SweepSphere(origin, radius, dir, maxDistance, s.sphere);
}

std::optional<ContactHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Shape& s) {
    return s.kind == Shape::Kind::Box ? Raycast(origin, dir, maxDistance, s.box)
                                      : Raycast(origin, dir, maxDistance, s.sphere);
}

bool Overlaps(const Shape& a, const Shape& b) {
    if (a.kind == Shape::Kind::Box)
        return b.kind == Shape::Kind::Box ? Overlaps(a.box, b.box) : Overlaps(a.box, b.sphere);
    return b.kind == Shape::Kind::Box ? Overlaps(b.box, a.sphere) : Overlaps(a.sphere, b.sphere);
}

}  // namespace engine::geometry
