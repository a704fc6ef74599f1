#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

const char* const kInstancedVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
layout(location = 9) in vec4 aParams;
uniform mat4 uViewProj;
flat out vec4 vParams;
out vec3 vNormal;
out vec4 vColor;
out vec2 vShade;
out vec2 vUv;
flat out vec4 vRect;
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 world = model * vec4(aPos, 1.0);
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vShade = aUv;
    vUv = mix(aUvRect.xy, aUvRect.zw, aUv);
    vRect = aUvRect;
    vParams = aParams;
    gl_Position = uViewProj * world;
}
)";

// Stacks must read at a glance: caps are bright with a soft darker rim (the outline), sides are
// darker and shade from the top of each piece down to its bottom, so every piece of a pile shows
// as its own band with a crisp line where it meets the next one (a cheap contact shadow). The
// meshes are flat-faced and carry the rim band in their geometry, so lighting per vertex looks
// the same as per pixel and leaves the software rasteriser only a colour to write.
const char* const kLitVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
out vec4 vColor;
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec3 n = normalize(mat3(model) * aNormal);
    float ndl = max(dot(n, normalize(-uLightDir)), 0.0);
    float side = step(0.5, aUv.x);
    float capLight = (0.80 + 0.22 * ndl) * mix(0.74, 1.0, aUv.y);
    float sideLight = (0.52 + 0.34 * ndl) * mix(0.70, 1.0, aUv.y);
    vec3 c = aColor.rgb * mix(capLight, sideLight, side);
    c = mix(c, vec3(1.0), 0.10 * clamp(n.y, 0.0, 1.0) * (1.0 - side));
    vColor = vec4(c, aColor.a);
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";

const char* const kUnlitFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kTexturedFragment = R"(#version 300 es
precision highp float;  // the dissolve noise needs it
in vec4 vColor;
in vec2 vUv;
in vec2 vShade;
flat in vec4 vParams;
uniform sampler2D uTex;
uniform float uAlphaOnly;  // 1: a one-channel atlas (glyphs), its texels are white with coverage r
out vec4 fragColor;
float Hash(vec2 p) {  // no sin(): stays well-behaved at low precision
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec4 t = texture(uTex, vUv);
    vec4 c = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaOnly) * vColor;
    float dissolve = vParams.x;
    if (dissolve > 0.0) {
        // Soft blobs eaten away as the amount grows, with a warm rim at the edge.
        float n = 0.65 * Noise(vShade * 5.0) + 0.35 * Noise(vShade * 13.0);
        float t = dissolve * 1.1;
        if (n < t) discard;
        c.rgb = mix(c.rgb, vec3(1.0, 0.8, 0.35), 1.0 - smoothstep(t, t + 0.08, n));
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

const char* const kParticleFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vShade;
out vec4 fragColor;
void main() {
    float d = length(vShade * 2.0 - 1.0);
    float a = (1.0 - smoothstep(0.55, 1.0, d)) * vColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Distance to a rounded box in pixels of the rectangle's own size: one pixel of soft edge.
const char* const kRoundedRectFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vShade;
flat in vec4 vRect;
out vec4 fragColor;
void main() {
    vec2 size = vRect.xy;
    float r = min(vRect.z, 0.5 * min(size.x, size.y));
    vec2 q = abs((vShade - 0.5) * size) - 0.5 * size + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float a = clamp(0.5 - d, 0.0, 1.0) * vColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// The background is a coarse grid of full-screen triangles shaded per vertex: the fragment
// shader only passes the colour on, which is what a software rasteriser can afford over most
// of the screen. kBackgroundColumns x kBackgroundRows cells, six vertices each, no buffer.
const char* const kBackgroundVertex = R"(#version 300 es
precision highp float;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec3 vColor;
const int kCols = 4;
const int kRows = 8;
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    // Two triangles per cell: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % kCols + cx) / float(kCols), float(cell / kCols + cy) / float(kRows));
    float t = smoothstep(0.0, 1.0, p.y);
    vec2 q = p - 0.5;
    vColor = mix(uBottom.rgb, uTop.rgb, t) * (1.0 - 0.18 * dot(q, q));
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kBackgroundFragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const int kBackgroundVertexCount = 4 * 8 * 6;

}  // namespace engine::gl
