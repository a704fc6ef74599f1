/*
 * Draws the icons and colour symbols from distance functions and packs them into one
 * single-channel texture. A table maps each name to a function that gives the distance from a
 * point to the shape's edge; the rasteriser samples that function once a pixel and turns it into
 * coverage. The atlas painter copies the masks into a grid of cells, and the constructor makes one
 * sprite per cell. Painter and constructor are tied together only by a shape's index in the joined
 * name list, so both must use the same list and the same cell arithmetic.
 */
#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {

// Small signed-distance toolkit: shapes live in [-1, 1]^2 with y up, negative inside.
struct V {
    float x, y;
};
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
V operator*(V a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V a) {
    return std::sqrt(Dot(a, a));
}
constexpr float kPi = 3.14159265358979f;

// Turns the sample point clockwise, so the shape measured with the result appears turned
// counter-clockwise. With 45 degrees, what is built at the top (0, 1) shows at the upper left
// (-0.71, 0.71).
V Rot(V p, float deg) {
    const float a = deg * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}
float Circle(V p, V c, float r) {
    return Len(p - c) - r;
}
// `w` is half the band's thickness: r = 0.62 with w = 0.11 covers radii 0.51 to 0.73.
float Ring(V p, V c, float r, float w) {
    return std::fabs(Len(p - c) - r) - w;
}
// `half` includes the rounding: the box is shrunk by r and its distance then reduced by r, so the
// outer size stays the same. Keep r no larger than the smaller half extent.
float RoundBox(V p, V c, V half, float r) {
    const V q = {std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    const V m = {std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Segment(V p, V a, V b, float r) {
    const V pa = p - a, ba = b - a;
    // The clamp stops the nearest point at the ends, which gives round caps of radius r. The ends
    // must differ, or this divides zero by zero.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
// Exact distance to a simple polygon (any winding, convex or not).
float Polygon(V p, const std::vector<V>& v) {
    // Distances stay squared through the loop, so one square root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V e = v[j] - v[i], w = p - v[i];
        const V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // Counts the edges crossed by a ray from p towards +x; each crossing flips the sign, so an
        // odd count ends negative, which means inside. Pairing >= with < makes a corner exactly at
        // p's height count for one of two edges that pass through it, not both.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// Corners run counter-clockwise from startDeg; 90 puts the first one straight up.
std::vector<V> RegularPolygon(int n, float r, float startDeg, V c = {0, 0}) {
    std::vector<V> out;
    for (int k = 0; k < n; ++k) {
        const float a = (startDeg + 360.0f * k / n) * kPi / 180.0f;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}
float Union(float a, float b) {
    return std::min(a, b);
}
// The sign is right everywhere, but outside a corner made by the cut the value can be smaller than
// the true distance. Rasterise needs exact values only within half a pixel of an edge, so just the
// pixels at such corners are affected.
float Cut(float a, float b) {
    return std::max(a, -b);
}
float Both(float a, float b) {
    return std::max(a, b);
}
// Keeps the part of a shape on the side of the line through `o` that `n` points to.
float HalfPlane(V p, V o, V n) {
    // Dividing by the length of n keeps the result a true distance, so n may have any length but
    // zero.
    return -Dot(p - o, n * (1.0f / Len(n)));
}

// The head is 1.5 times as wide as it is long and lies wholly behind `tip`. For "swap", a tip at x
// = 0.85 and size 0.42 put the base at x = 0.43, which hides the shaft's round end at 0.45.
float ArrowHead(V p, V tip, V dir, float size) {
    const float l = Len(dir);
    const V d = dir * (1.0f / l), n = {-d.y, d.x};
    const V base = tip - d * size;
    return Polygon(p, {tip, base + n * (size * 0.75f), base - n * (size * 0.75f)});
}

using Shape = std::function<float(V)>;

// The table is built at the first call. std::less<> lets it be searched with a string_view without
// making a std::string. Its keys must match the name lists below, because a listed name with no
// entry here is drawn blank.
const std::map<std::string, Shape, std::less<>>& Shapes() {
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"hammer",
         [](V p) {
             const V q = Rot(p, 45);
             const float head = RoundBox(q, {0, 0.45f}, {0.55f, 0.2f}, 0.06f);
             const float handle = RoundBox(q, {0, -0.25f}, {0.1f, 0.62f}, 0.08f);
             return Union(head, handle);
         }},
        {"swap",
         [](V p) {
             float a = Union(Segment(p, {-0.75f, 0.3f}, {0.45f, 0.3f}, 0.09f),
                             ArrowHead(p, {0.85f, 0.3f}, {1, 0}, 0.42f));
             float b = Union(Segment(p, {0.75f, -0.3f}, {-0.45f, -0.3f}, 0.09f),
                             ArrowHead(p, {-0.85f, -0.3f}, {-1, 0}, 0.42f));
             return Union(a, b);
         }},
        {"refresh",
         [](V p) {
             // Both half-planes together select the upper right quarter, which is cut out of the
             // ring. The arrow head sits in that gap, from y = 0.42 down to its tip on the ring's
             // end at (0.62, 0).
             const float arc = Cut(Ring(p, {0, 0}, 0.62f, 0.11f),
                                   Both(HalfPlane(p, {0, 0}, {1, 0}), HalfPlane(p, {0, 0}, {0, 1})));
             return Union(arc, ArrowHead(p, {0.62f, 0.0f}, {0.0f, -1.0f}, 0.42f) - 0.0f);
         }},
        {"lock",
         [](V p) {
             const float body = RoundBox(p, {0, -0.3f}, {0.62f, 0.5f}, 0.12f);
             const float shackle = Both(Ring(p, {0, 0.25f}, 0.4f, 0.1f), HalfPlane(p, {0, 0.2f}, {0, 1}));
             // The ring is kept only above y = 0.2, the body's top edge. The legs have the ring's
             // thickness (0.3 to 0.5 from the middle) and span y = 0.03 to 0.27, so they overlap
             // both parts and leave no seam.
             const float legs = Union(RoundBox(p, {-0.4f, 0.15f}, {0.1f, 0.12f}, 0.0f),
                                      RoundBox(p, {0.4f, 0.15f}, {0.1f, 0.12f}, 0.0f));
             const float hole =
                 Union(Circle(p, {0, -0.2f}, 0.13f), RoundBox(p, {0, -0.42f}, {0.06f, 0.18f}, 0.03f));
             return Cut(Union(Union(body, shackle), legs), hole);
         }},
        {"coin",
         [](V p) {
             const float disc = Circle(p, {0, 0}, 0.85f);
             const float groove = Ring(p, {0, 0}, 0.62f, 0.05f);
             const float mark = RoundBox(p, {0, 0}, {0.12f, 0.38f}, 0.08f);
             return Cut(disc, Union(groove, mark));
         }},
        {"key",
         [](V p) {
             const V q = Rot(p, 45);
             const float bow = Ring(q, {0, 0.5f}, 0.28f, 0.11f);
             const float shaft = RoundBox(q, {0, -0.3f}, {0.09f, 0.55f}, 0.04f);
             const float teeth = Union(RoundBox(q, {0.17f, -0.7f}, {0.12f, 0.07f}, 0.02f),
                                       RoundBox(q, {0.15f, -0.45f}, {0.1f, 0.06f}, 0.02f));
             return Union(Union(bow, shaft), teeth);
         }},
        {"gift",
         [](V p) {
             const float box = RoundBox(p, {0, -0.35f}, {0.62f, 0.45f}, 0.06f);
             const float lid = RoundBox(p, {0, 0.2f}, {0.75f, 0.15f}, 0.05f);
             // The gaps are cut before the bow is added; cutting last would also slice the bow's
             // loops where they meet at the middle.
             const float gaps = Union(RoundBox(p, {0, -0.1f}, {0.07f, 0.9f}, 0.0f),
                                      RoundBox(p, {0, 0.02f}, {0.9f, 0.035f}, 0.0f));
             const float bow =
                 Union(Ring(p, {-0.22f, 0.55f}, 0.17f, 0.07f), Ring(p, {0.22f, 0.55f}, 0.17f, 0.07f));
             return Union(Cut(Union(box, lid), gaps), bow);
         }},
        {"settings",
         [](V p) {
             // Each tooth starts at radius 0.48, inside the disc of 0.6, so it joins without a
             // gap, and ends at 0.88.
             float gear = Circle(p, {0, 0}, 0.6f);
             for (int k = 0; k < 8; ++k)
                 gear = Union(gear, RoundBox(Rot(p, 45.0f * k), {0, 0.68f}, {0.15f, 0.2f}, 0.05f));
             return Cut(gear, Circle(p, {0, 0}, 0.26f));
         }},
        {"sound",
         [](V p) {
             const float speaker = Polygon(p, {{-0.8f, -0.25f},
                                               {-0.45f, -0.25f},
                                               {0.0f, -0.65f},
                                               {0.0f, 0.65f},
                                               {-0.45f, 0.25f},
                                               {-0.8f, 0.25f}});
             // The half-planes keep only the right-hand part of each ring, clear of the speaker,
             // whose right edge is at x = 0.
             const float wave1 = Both(Ring(p, {0, 0}, 0.38f, 0.07f), HalfPlane(p, {0.12f, 0}, {1, 0}));
             const float wave2 = Both(Ring(p, {0, 0}, 0.68f, 0.07f), HalfPlane(p, {0.2f, 0}, {1, 0}));
             return Union(speaker, Union(wave1, wave2));
         }},
        {"music",
         [](V p) {
             const float heads = Union(Circle(p, {-0.45f, -0.55f}, 0.24f), Circle(p, {0.45f, -0.4f}, 0.24f));
             const float stems = Union(RoundBox(p, {-0.27f, 0.05f}, {0.06f, 0.6f}, 0.0f),
                                       RoundBox(p, {0.63f, 0.2f}, {0.06f, 0.6f}, 0.0f));
             const float beam = Polygon(p, {{-0.33f, 0.5f}, {0.69f, 0.65f}, {0.69f, 0.85f}, {-0.33f, 0.7f}});
             return Union(heads, Union(stems, beam));
         }},
        {"vibration",
         [](V p) {
             const float phone = Cut(RoundBox(p, {0, 0}, {0.32f, 0.62f}, 0.1f),
                                     RoundBox(p, {0, 0.02f}, {0.2f, 0.45f}, 0.04f));
             // Larger than any distance in the cell, so the first Union replaces it.
             float waves = 1e9f;
             for (float side : {-1.0f, 1.0f}) {
                 const float x = side * 0.55f, x2 = side * 0.8f;
                 waves = Union(waves, Segment(p, {x, 0.35f}, {x2, 0.18f}, 0.05f));
                 waves = Union(waves, Segment(p, {x2, 0.18f}, {x, 0.0f}, 0.05f));
                 waves = Union(waves, Segment(p, {x, 0.0f}, {x2, -0.18f}, 0.05f));
                 waves = Union(waves, Segment(p, {x2, -0.18f}, {x, -0.35f}, 0.05f));
             }
             return Union(phone, waves);
         }},
        {"home",
         [](V p) {
             const float roof = Polygon(p, {{-0.9f, 0.05f}, {0.0f, 0.85f}, {0.9f, 0.05f}});
             const float walls = RoundBox(p, {0, -0.35f}, {0.6f, 0.45f}, 0.04f);
             // The door reaches down to y = -0.82, just past the walls' bottom at -0.8, so the
             // doorway is open at the foot.
             const float door = RoundBox(p, {0, -0.5f}, {0.17f, 0.32f}, 0.04f);
             return Cut(Union(roof, walls), door);
         }},
        {"play",
         [](V p) {
             // Subtracting from a distance moves the edge outwards: the triangle grows by 0.04 and
             // its corners become round.
             return Polygon(p, {{-0.55f, -0.75f}, {0.8f, 0.0f}, {-0.55f, 0.75f}}) - 0.04f;
         }},
        // A turn back round the circle with a play mark inside: an attempt watched again.
        {"replay",
         [](V p) {
             const float arc = Cut(Ring(p, {0, 0}, 0.7f, 0.1f),
                                   Both(HalfPlane(p, {0, 0}, {1, 0}), HalfPlane(p, {0, 0}, {0, 1})));
             const float head = ArrowHead(p, {0.7f, 0.0f}, {0.0f, -1.0f}, 0.36f);
             const float mark = Polygon(p, {{-0.2f, -0.3f}, {0.34f, 0.0f}, {-0.2f, 0.3f}});
             return Union(Union(arc, head), mark);
         }},
        {"close",
         [](V p) {
             return Union(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                          Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
         }},
        // Colour symbols: shapes that differ in outline, not only in detail, so they read small.
        {"circle",
         [](V p) {
             return Circle(p, {0, 0}, 0.75f);
         }},
        {"square",
         [](V p) {
             return RoundBox(p, {0, 0}, {0.66f, 0.66f}, 0.08f);
         }},
        {"triangle",
         [](V p) {
             // The centre is lowered because a triangle reaches further up than down from it: the
             // corners lie at y = 0.73 and -0.545 instead of 0.85 and -0.425.
             return Polygon(p, RegularPolygon(3, 0.85f, 90.0f, {0, -0.12f})) - 0.03f;
         }},
        {"diamond",
         [](V p) {
             return Polygon(p, {{0, 0.9f}, {0.6f, 0}, {0, -0.9f}, {-0.6f, 0}});
         }},
        {"star",
         [](V p) {
             std::vector<V> v;
             // Ten corners 36 degrees apart, the even ones on the outer radius and the odd ones on
             // the inner, starting with a point straight up.
             for (int k = 0; k < 10; ++k) {
                 const float a = (90.0f + 36.0f * k) * kPi / 180.0f, r = k % 2 ? 0.38f : 0.9f;
                 v.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
             }
             return Polygon(p, v);
         }},
        {"heart",
         [](V p) {
             const float lobes = Union(Circle(p, {-0.34f, 0.25f}, 0.42f), Circle(p, {0.34f, 0.25f}, 0.42f));
             const float point = Polygon(p, {{-0.72f, 0.12f}, {0.0f, -0.8f}, {0.72f, 0.12f}, {0.0f, 0.3f}});
             return Union(lobes, point);
         }},
        {"cross",
         [](V p) {
             return Union(RoundBox(p, {0, 0}, {0.75f, 0.24f}, 0.05f),
                          RoundBox(p, {0, 0}, {0.24f, 0.75f}, 0.05f));
         }},
        {"moon",
         [](V p) {
             // The second circle reaches past the first one's rim at the upper right, so the bite
             // is open there and leaves a crescent rather than a hole.
             return Cut(Circle(p, {0, 0}, 0.78f), Circle(p, {0.38f, 0.22f}, 0.62f));
         }},
        // Hollow, so it stays apart from the circle at small sizes.
        {"hexagon",
         [](V p) {
             return Cut(Polygon(p, RegularPolygon(6, 0.85f, 90.0f)),
                        Polygon(p, RegularPolygon(6, 0.45f, 90.0f)));
         }},
    };
    return shapes;
}

constexpr int kCell = 96;
constexpr int kAtlasSize = 1024;
// Three rows of cells hold the 24 shapes: half the height is enough (a power of two, so the
// mipmaps halve evenly).
constexpr int kAtlasHeight = 512;

}  // namespace

// The order decides each shape's cell in the atlas. A new name needs an entry in the shape table
// too.
const std::vector<std::string>& IconAtlas::IconNames() {
    static const std::vector<std::string> names = {"hammer",    "swap", "refresh",  "lock",   "coin",
                                                   "key",       "gift", "settings", "sound",  "music",
                                                   "vibration", "home", "play",     "replay", "close"};
    return names;
}

// The position in this list is the palette index used by ColorSymbol, so reordering it gives the
// colours other symbols.
const std::vector<std::string>& IconAtlas::SymbolNames() {
    static const std::vector<std::string> names = {"circle", "square", "triangle", "diamond", "star",
                                                   "heart",  "cross",  "moon",     "hexagon"};
    return names;
}

std::vector<float> IconAtlas::Rasterise(std::string_view name, int size) {
    std::vector<float> out(static_cast<size_t>(size) * size, 0.0f);
    const auto it = Shapes().find(name);
    // An unknown name gives an all-zero mask of the requested size, not an error. Size 0 returns
    // here too, before the division by it.
    if (it == Shapes().end() || size <= 0) return out;
    const float px = 2.0f / size;  // one pixel in shape units
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and flips y, since rows run downwards while shapes have y
            // up. At size 92 the first sample is about (-0.989, 0.989).
            const V p = {-1.0f + (x + 0.5f) * px, 1.0f - (y + 0.5f) * px};
            const float d = it->second(p);
            // Coverage falls from 1 to 0 across one pixel centred on the edge: half a pixel inside
            // gives 1, on the edge 0.5, half a pixel outside 0.
            out[static_cast<size_t>(y) * size + x] = std::clamp(0.5f - d / px, 0.0f, 1.0f);
        }
    return out;
}

const IconAtlas& IconAtlas::Get() {
    static const IconAtlas atlas;
    return atlas;
}

namespace {
// A 2-pixel transparent border per cell keeps mipmaps from bleeding neighbours in.
constexpr int kPad = 2, kInner = kCell - 2 * kPad;
// Whole cells only: 1024 / 96 gives 10, and the last 64 columns stay empty.
constexpr int kPerRow = kAtlasSize / kCell;

// Icons come first, so the first symbol, "circle", has index 15 and lies in column 5 of row 1.
std::vector<std::string> AllShapeNames() {
    std::vector<std::string> all = IconAtlas::IconNames();
    all.insert(all.end(), IconAtlas::SymbolNames().begin(), IconAtlas::SymbolNames().end());
    return all;
}

// The shapes' coverage, one byte a pixel (drawn white), cell i at column i % kPerRow, row
// i / kPerRow.
std::vector<std::uint8_t> DrawAtlas() {
    const std::vector<std::string> all = AllShapeNames();
    std::vector<std::uint8_t> alpha(static_cast<size_t>(kAtlasSize) * kAtlasHeight, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        // For the last shape, i = 23, this gives column 3 and row 2, so the cell starts at (288,
        // 192).
        const int cx = static_cast<int>(i) % kPerRow * kCell, cy = static_cast<int>(i) / kPerRow * kCell;
        // Five rows end at pixel 480; a sixth would end at 576, beyond the 512 rows of the buffer,
        // so writing stops before it.
        if (cy + kCell > kAtlasHeight) break;  // more shapes than rows: the atlas test says so
        const std::vector<float> mask = IconAtlas::Rasterise(all[i], kInner);
        for (int y = 0; y < kInner; ++y)
            for (int x = 0; x < kInner; ++x) {
                const size_t o = static_cast<size_t>(cy + kPad + y) * kAtlasSize + cx + kPad + x;
                // Rasterise clamps to 0..1, so the rounded value fits a byte; 0.5 becomes 128.
                alpha[o] =
                    static_cast<std::uint8_t>(std::lround(mask[static_cast<size_t>(y) * kInner + x] * 255));
            }
    }
    return alpha;
}
}  // namespace

IconAtlas::IconAtlas() {
    // One channel, read as white with that coverage, like the glyphs. The pixels go to the GPU
    // at the first draw; the CPU copy is dropped then (and drawn again only for another device).
    texture_ =
        std::make_shared<Texture2D>(kAtlasSize, kAtlasHeight, TextureFormat::Alpha8, DrawAtlas(), DrawAtlas);
    const std::vector<std::string> all = AllShapeNames();
    for (size_t i = 0; i < all.size(); ++i) {
        const int cx = static_cast<int>(i) % kPerRow * kCell, cy = static_cast<int>(i) / kPerRow * kCell;
        // The rectangle leaves out the cell's border: for i = 0 it spans pixels 2 to 94 both ways.
        const float u0 = static_cast<float>(cx + kPad) / kAtlasSize,
                    u1 = static_cast<float>(cx + kPad + kInner) / kAtlasSize;
        const float vTop = static_cast<float>(cy + kPad) / kAtlasHeight,
                    vBottom = static_cast<float>(cy + kPad + kInner) / kAtlasHeight;
        auto s = std::make_shared<Sprite>();
        s->name = all[i];
        s->texture = texture_;
        // Stored as left, bottom, right, top. Row 0 is the top of the image, so the bottom has the
        // larger v.
        s->uv[0] = u0;
        s->uv[1] = vBottom;
        s->uv[2] = u1;
        s->uv[3] = vTop;
        sprites_.push_back(std::move(s));
    }
}

SpritePtr IconAtlas::Find(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

SpritePtr IconAtlas::ColorSymbol(int paletteIndex) const {
    const int n = static_cast<int>(SymbolNames().size());
    // In C++ the remainder of a negative number is negative or zero, hence the added n: -1 becomes
    // 8 ("hexagon"), and 9 wraps to 0 ("circle").
    const int i = ((paletteIndex % n) + n) % n;
    return Find(SymbolNames()[static_cast<size_t>(i)]);
}

}  // namespace engine
