#include "platform/render/gl/gl_shaders.hpp"

#include <string>

namespace platform::shaders {

namespace {

// Lit at the vertices: the models are flat faces joined by small roundings, where a
// light interpolated across a face matches one computed at each pixel, and a software
// rasteriser spends most of a frame in the fragment shader. Faces turned to the light
// reach the full colour; the ambient part is a little brighter on faces looking up (the
// sky) than on those looking down. Textured meshes take the light to the fragment, as the
// texel tints the colour before the light is clamped.
// The version line, which must come first, is added by meshVertex.
const char* const kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vLight;
#endif
void main() {
    vec3 n = normalize(aNormalMatrix * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    float ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 light = vec3(ambient) + (1.0 - uAmbient) * diffuse * uLightColor;
#ifdef TEXTURED
    vUv = aUv;
    vLight = light;
    vColor = aColor;
#else
    vColor = vec4(min(aColor.rgb * light, vec3(1.0)), aColor.a);
#endif
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

}  // namespace

std::string meshVertex(bool textured) {
    return std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") +
           kMeshVertexBody;
}

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const kTexturedMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in vec3 vLight;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    fragColor = vec4(min(base.rgb * vLight, vec3(1.0)), base.a);
}
)";

// Each vertex moves on screen along where its growth direction points there, by the
// outline width in pixels for each unit of the direction across the view. Its depth is
// taken nearer the camera along the ray through its pixel, by as much as level ground
// seen at this slant comes nearer over the width of the line: where the line lies on the
// ground just in front of the mesh, the ground must not hide it, while what stands in
// front still does. uToEye is the camera's position (w = 1), or for an orthographic view
// the direction towards it (w = 0).
const char* const kHullVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aHullNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aColor;
layout(location = 12) in float aWidth;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uPixelsPerUnit;
uniform vec4 uToEye;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 grow = aNormalMatrix * aHullNormal;
    float length2 = dot(grow, grow);
    grow = length2 > 0.0 ? grow * (length(aHullNormal) * inversesqrt(length2)) : vec3(0.0);
    vec4 clip = uViewProjection * world;
    const float step = 0.01;
    vec4 ahead = uViewProjection * (world + vec4(grow * step, 0.0));
    vec2 pixels = (ahead.xy / ahead.w - clip.xy / clip.w) * 0.5 * uViewport / step;
    float unitsPerPixel = clip.w / uPixelsPerUnit;
    vec2 screen = clip.xy / clip.w + pixels * unitsPerPixel * aWidth * 2.0 / uViewport;

    vec3 toEye = uToEye.xyz - world.xyz * uToEye.w;
    float distance = max(length(toEye), 1e-6);
    float rise = max(abs(toEye.y) / distance, 0.2);
    float pull = 1.25 * aWidth * unitsPerPixel * sqrt(1.0 - rise * rise) / rise + 0.01;
    pull = min(pull, 0.5 * distance);
    vec4 nearer = uViewProjection * vec4(world.xyz + toEye * (pull / distance), 1.0);
    gl_Position = vec4(screen * nearer.w, nearer.z, nearer.w);
    vColor = aColor;
}
)";

const char* const kHullFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, 1.0);
}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The distance field's edge is smoothed over about one pixel at any size. A rounded
// rectangle finds its size in pixels from how fast its uv changes across the screen (in
// full precision: a phone's half floats hold a 1280-pixel side to about a pixel).
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    float smoothing = max(fwidth(texel.r) * 0.7, 1.0 / 255.0);
    // Outside any branch: derivatives are only defined where every pixel computes them.
    vec2 uvPerPixel = max(vec2(fwidth(vUv.x), fwidth(vUv.y)), vec2(1e-6));
    if (vEdge >= 0.0) {
        float inside = smoothstep(vEdge - smoothing, vEdge + smoothing, texel.r);
        fragColor = vec4(vColor.rgb, vColor.a * inside);
    } else if (vEdge > -1.5) {
        fragColor = vColor * texel;
    } else if (vEdge > -2.5) {
        float r = length(vUv * 2.0 - 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 1.0, r)));
    } else {
        float radius = -3.0 - vEdge;
        vec2 size = 1.0 / uvPerPixel;
        vec2 corner = abs((vUv - 0.5) * size) - (0.5 * size - radius);
        float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
        fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - outside, 0.0, 1.0));
    }
}
)";

// Shadows and particles are soft discs alone: the same disc as the quad shader's, without
// its texture lookup and derivatives, which a software rasteriser pays at every pixel
// whichever kind a quad is.
const char* const kSoftDiscFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 1.0, r)));
}
)";

}  // namespace platform::shaders
