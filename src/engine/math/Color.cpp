/*
 * Converts colours to and from log text, hex strings and hue/saturation/value. Hex output goes
 * through ToByte and hex input through FromBytes, so the two directions share one 0..255 scale.
 * Hue is a fraction of a full turn in 0..1, not degrees, and the HSV conversions carry no alpha.
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace engine {

std::string Color::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buf;
}

std::string Color::ToHex() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so six-digit text gives an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::HSVToRGB(float h, float s, float v) {
    // Hue wraps, so 1.25 equals 0.25. At h = 0.5 with s = v = 1 this gives 3.0: sector 3, f = 0, p
    // = 0, q = 1, hence cyan (0, 1, 1).
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    // Repeat can return its upper bound, which would make sector 6; clamped to 5 with f = 1, the
    // result is still red.
    const int sector = Mathf::Clamp(Mathf::FloorToInt(h), 0, 5);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float mx = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    const float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    const float d = mx - mn;
    v = mx;
    // Black has no saturation; the test avoids dividing by zero.
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hh;
    if (mx == c.r)
        hh = (c.g - c.b) / d;
    else if (mx == c.g)
        hh = 2.0f + (c.b - c.r) / d;
    else
        hh = 4.0f + (c.r - c.g) / d;
    // Reds leaning to blue come out negative: magenta gives -1, then -1/6, which wraps to about
    // 0.833.
    h = Mathf::Repeat(hh / 6.0f, 1.0f);
}

}  // namespace engine
