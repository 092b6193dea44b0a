#pragma once
// GLSL pieces the built-in Lit shader is made of, for game shaders that light and fog the same way.
// A lit vertex shader is kVertexPrelude + kLitVertex + a main() that calls Emit(p, n); a lit fragment
// shader is kLitFragment + a main() that writes o_color = Finish(Light(albedo, n), alpha).

namespace engine::glsl {

// The vertex layout and the engine's uniforms (see gl_shader_sources.h).
extern const char* const kVertexPrelude;
// Outputs v_world, v_normal, v_color, v_depth; Emit(p, n) takes an object-space position and normal
// (possibly animated) to the world and the screen.
extern const char* const kLitVertex;
// The matching inputs, _MainCol, _FogColor and the light and fog uniforms;
// Light(albedo, n) is ambient plus one directional light, Finish(rgb, alpha) blends in the fog.
extern const char* const kLitFragment;

}  // namespace engine::glsl
