/*
 * A small value type for RGBA colours with byte conversion, blending, named constants and
 * channel-wise arithmetic. Arithmetic never clamps, so results may leave 0..1 until ToByte clamps
 * them for output. The operators and blends treat alpha like any other channel, while grayscale
 * and maxColorComponent ignore it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear RGBA colour, components nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-constructed Color is black rather than clear.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Color is still incomplete here, so the constants are only declared; their constexpr
    // definitions follow the struct.
    static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray, grey;

    // From 8-bit channels (0..255).
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Channel as a byte: clamped, then rounded half to even.
    static uint8_t ToByte(float c) {
        // 0.5 gives 127.5, which rounds to the even 128. Clamping first keeps the cast within a
        // byte's range.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f));
    }

    // Readable form for log lines: "RGBA(0.200, 0.400, 0.800, 1.000)".
    std::string ToString() const;
    // "#RRGGBBAA", upper-case hex.
    std::string ToHex() const;
    // Accepts "#RRGGBB" or "#RRGGBBAA" (the '#' optional, either case); nothing on malformed text.
    static std::optional<Color> FromHex(std::string_view text);

    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    // A t outside 0..1 extrapolates; callers that need the end colours as limits use Lerp.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // The weights sum to 1, so a grey with equal channels keeps its value.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure (1, 1, 0): green is 235/255 and blue 4/255, so ToHex gives #FFEB04FF.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Alpha is scaled too: white * 0.5f is half-transparent grey, not opaque grey.
constexpr Color operator*(Color x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, Color x) {
    return x * s;
}
constexpr Color operator/(Color x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
// Equal when the summed squared channel differences are below 9.99999944e-11.
constexpr bool operator==(Color x, Color y) {
    // The limit amounts to a distance of about 0.00001, far below one byte step (about 0.0039).
    // Being a tolerance, equality is not transitive, so it does not suit hashing or ordered keys.
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

}  // namespace engine
