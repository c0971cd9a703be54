#pragma once

// Shader sources without a version line (see ShaderProgram), in the subset GLSL 3.30 core and
// GLSL ES 3.00 share.
namespace engine::gl::shaders {

// Low-poly lit surfaces, instanced: one model matrix per instance. Light is worked out per
// vertex, as on the phones of the genre: the faces are flat or gently curved, so the picture is
// the same, and a rasteriser bound by its fill rate (a low-end GPU, Mesa's software one) shades
// each pixel with a multiply and the fog. The fog goes by the depth along the camera's view,
// which is linear over a face and so exact between its corners even on the ground beside the
// road, one long box whose far corners would fog the whole of it by their distance.
// TEXTURED (a define) reads the material's texture: for plain colours a software rasteriser
// would pay the read on every pixel even behind a branch, since it runs both sides of one.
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
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uFog;  // start, end, on
out vec2 vUv;
out vec4 vColour;
out float vFog;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 light = vec3(1.0);
    if (uUnlit == 0) {
        // Track pieces and boxes are scaled unevenly, so normals need the inverse transpose;
        // the cofactors are that matrix times the determinant, whose size the normalising
        // removes and whose sign turns the normals of a mirrored object back out.
        mat3 m = mat3(model);
        mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
        vec3 normal = normalize(cofactors * aNormal) * sign(dot(m[0], cofactors[0]));
        // Wrapped diffuse: the side away from the sun stays soft instead of going dark.
        float facing = dot(normal, -uLightDirection);
        float diffuse = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
        light = uAmbient + uLightColor * diffuse;
    }
    vec4 albedo = uColor * aTint;
    vColour = vec4(albedo.rgb * light, albedo.a);
    // Unclamped, so that it stays linear between the corners; the pixel clamps it.
    float depth = dot(world.xyz - uCameraPosition, uCameraForward);
    vFog = uFog.z > 0.5 ? (depth - uFog.x) / max(uFog.y - uFog.x, 0.001) : 0.0;
    vUv = aUv * uTexTransform.xy + uTexTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* LitFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 colour = vColour;
#ifdef TEXTURED
    colour *= texture(uTexture, vUv);
#endif
    fragColor = vec4(mix(colour.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), colour.a);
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

// One triangle that covers the screen, made from the vertex number alone (no buffers).
inline constexpr const char* FullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Smooths the stairs of an unsmoothed frame from its colours alone (after Lottes' FXAA), in two
// passes. A software rasteriser runs both sides of every branch its pixels disagree on, so one
// pass would pay the edge blending's four filtered reads on every pixel. The first pass copies
// each pixel and marks the few on an edge, where the brightness around a pixel changes sharply,
// in the depth buffer; the second blends only those along the edge's direction, its depth test
// skipping the rest before they are shaded. The first pass's five reads fall on pixels, so they
// are fetched whole (a filtered read costs a software rasteriser several times as much).
inline constexpr const char* EdgeLumaFunctions = R"(
uniform sampler2D uFrame;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Pixel(ivec2 at) { return texelFetch(uFrame, clamp(at, ivec2(0), textureSize(uFrame, 0) - 1), 0).rgb; }
// The brightness of the four diagonal neighbours, the pixel's own, and the range of the five.
struct Around { float nw, ne, sw, se, m, least, most; };
Around Lumas(ivec2 at, vec3 middle) {
    Around a;
    a.nw = Luma(Pixel(at + ivec2(-1, -1)));
    a.ne = Luma(Pixel(at + ivec2(1, -1)));
    a.sw = Luma(Pixel(at + ivec2(-1, 1)));
    a.se = Luma(Pixel(at + ivec2(1, 1)));
    a.m = Luma(middle);
    a.least = min(a.m, min(min(a.nw, a.ne), min(a.sw, a.se)));
    a.most = max(a.m, max(max(a.nw, a.ne), max(a.sw, a.se)));
    return a;
}
)";

inline constexpr const char* EdgeMarkFragment = R"(
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 middle = Pixel(at);
    Around a = Lumas(at, middle);
    fragColor = vec4(middle, 1.0);
    gl_FragDepth = a.most - a.least < max(0.0312, a.most * 0.125) ? 0.0 : 1.0;
}
)";

inline constexpr const char* EdgeBlendFragment = R"(
in vec2 vUv;
uniform vec2 uTexel;  // one pixel in texture coordinates
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    Around a = Lumas(at, Pixel(at));
    vec2 dir = vec2((a.sw + a.se) - (a.nw + a.ne), (a.nw + a.sw) - (a.ne + a.se));
    float reduce = max((a.nw + a.ne + a.sw + a.se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, -8.0, 8.0) * uTexel;
    vec3 near = 0.5 * (texture(uFrame, vUv - dir * (1.0 / 6.0)).rgb +
                       texture(uFrame, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb +
                                    texture(uFrame, vUv + dir * 0.5).rgb);
    float lumaFar = Luma(far);
    // Reaching past the edge's own range means the far reads crossed into another edge.
    fragColor = vec4(lumaFar < a.least || lumaFar > a.most ? near : far, 1.0);
}
)";

// Where pixels are fine, a stair is a pixel's width of a picture twice as sharp, and a lighter
// smoothing does: one pass that mixes each pixel toward its four neighbours by how sharply
// they differ across it, the green channel standing for the brightness. It costs the copy and
// little more; the two passes above cost the copy three times over.
inline constexpr const char* EdgeSoftenFragment = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uFrame, at, 0).rgb;
    ivec2 low = max(at - 1, ivec2(0));
    ivec2 high = min(at + 1, textureSize(uFrame, 0) - 1);
    vec3 w = texelFetch(uFrame, ivec2(low.x, at.y), 0).rgb;
    vec3 e = texelFetch(uFrame, ivec2(high.x, at.y), 0).rgb;
    vec3 s = texelFetch(uFrame, ivec2(at.x, low.y), 0).rgb;
    vec3 n = texelFetch(uFrame, ivec2(at.x, high.y), 0).rgb;
    float across = max(abs(w.g - e.g), abs(s.g - n.g));
    float weight = clamp((across - 0.04) * 2.5, 0.0, 0.5);
    fragColor = vec4(mix(m, 0.25 * (w + e + s + n), weight), 1.0);
}
)";

}  // namespace engine::gl::shaders
