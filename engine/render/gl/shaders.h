#pragma once

// Shader sources without a version line (see ShaderProgram), in the subset GLSL 3.30 core and
// GLSL ES 3.00 share.
namespace engine::gl::shaders {

// Low-poly lit surfaces, instanced: one model matrix per instance.
inline constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uTexTransform;  // scale xy, offset zw
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vTint;
void main() {
    vTint = aTint;
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Track pieces and boxes are scaled unevenly, so normals need the inverse transpose.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * uTexTransform.xy + uTexTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* LitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vTint;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vTint;
    vec3 colour = albedo.rgb;
    if (uUnlit == 0) {
        // Wrapped diffuse: the side away from the sun stays soft instead of going dark.
        float facing = dot(normalize(vNormal), -uLightDirection);
        float diffuse = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
        colour *= uAmbient + uLightColor * diffuse;
    }
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColor, f);
    }
    fragColor = vec4(colour, albedo.a);
}
)";

// Screen-space quads in pixels: the sky, images and text; those in the world carry the depth of
// their place, so that the scene in front of them hides them.
inline constexpr const char* ScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, aDepth, 1.0);
}
)";

inline constexpr const char* ScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;  // glyph atlases keep coverage in the red channel
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uAlphaOnly == 1) {
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    }
    fragColor = texel * vColor;
}
)";

}  // namespace engine::gl::shaders
