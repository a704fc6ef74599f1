#pragma once

namespace engine::gl {

// GLSL ES 3.00 sources. Vertex shaders use highp (mediump breaks depth on llvmpipe).
// Attribute locations: 0 position, 1 normal, 2 uv, 3..6 model columns, 7 colour, 8 uv rect,
// 9 effect parameters.
extern const char* const kInstancedVertex;
extern const char* const kLitVertex;  // lit: shaded per vertex, drawn with kUnlitFragment
extern const char* const kUnlitFragment;
extern const char* const kTexturedFragment;
extern const char* const kParticleFragment;
extern const char* const kRoundedRectFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
extern const int kBackgroundVertexCount;

}  // namespace engine::gl
