/*
 * Supplies the GLSL text for six shader pairs: lit meshes, shadow depth, particles, ribbons, sky
 * and screen quads. Each vertex stage places its vertices in clip space, and any `v` output it
 * declares is read under the same name and type by its fragment partner, so the two strings must
 * change together. Attribute locations are fixed in the text and have to agree with the vertex
 * layouts bound for drawing. The shadow pair lays down depth only, the kind of map the lit
 * fragment stage compares against.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::GlShaderSources {

// The normal shortcut holds only while the model axes stay perpendicular; a sheared matrix would
// bend the normals. With an x scale of 2, a normal x of 1 becomes 2 * (1 / 4) = 0.5, the inverse
// scale. The result isn't unit length, so the fragment stage normalizes it. The 1e-12 floor avoids
// dividing by zero on a flattened axis.
const char* const LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iTouchedColor;
layout(location = 9) in vec4 iParams;

uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
flat out float vMirrored;

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    mat3 linear = mat3(iModel);
    vWorld = world.xyz;
    // For rotation × scale, the inverse transpose is the matrix over the squared axis scales: no
    // per-vertex inverse.
    vec3 axisScale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(axisScale2, vec3(1e-12)));
    // "_ColorLerp" blends the untouched look into the touched one.
    vColor = mix(iColor, iTouchedColor, clamp(iParams.x, 0.0, 1.0));
    vParams = iParams;
    vShadow = uShadowViewProjection * world;
    // A mirrored object (negative scale) turns its triangles' winding around.
    vMirrored = determinant(linear) < 0.0 ? 1.0 : 0.0;
    gl_Position = uViewProjection * world;
}
)";

// `uLightDirection` points the way the light travels and must be unit length, as it is used
// unnormalized. Points outside the shadow map count as lit; inside, nine comparisons are averaged,
// with a bias that grows to five times its base at grazing angles. `vParams.w` of 0.5 or more
// skips lighting but not fog, `y` blends back to the unlit colour and `z` scales the highlight.
// The shoulder maps 1.0 to 0.8 + 0.2 * (1 - exp(-1)), about 0.93.
const char* const LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
flat in float vMirrored;

uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uLightOn;
uniform int uShadowsOn;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform sampler2DShadow uShadowMap;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec4 fragColor;

float ShadowFactor(vec3 normal) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float slope = 1.0 - clamp(dot(normal, -uLightDirection), 0.0, 1.0);
    float reference = p.z - uShadowBias * (1.0 + 4.0 * slope);
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, reference));
    return lit / 9.0;
}

void main() {
    vec3 normal = normalize(vNormal);
    // Surfaces are lit on the side the camera sees, whatever way a mesh was wound or mirrored.
    bool front = gl_FrontFacing != (vMirrored > 0.5);
    if (!front)
        normal = -normal;
    vec3 base = vColor.rgb;
    vec3 color = base;
    if (vParams.w < 0.5) {
        vec3 toCamera = normalize(uCameraPosition - vWorld);
        // Hemisphere ambient: open sky above, the ground's darker bounce below, so every face of a
        // box reads apart even in shadow.
        vec3 light = mix(uGroundAmbient, uAmbient, normal.y * 0.5 + 0.5);
        if (uLightOn != 0) {
            float diffuse = max(dot(normal, -uLightDirection), 0.0);
            float shadow = 1.0;
            if (uShadowsOn != 0 && diffuse > 0.0)
                shadow = mix(1.0, ShadowFactor(normal), uShadowStrength);
            // A faint fill from the opposite side keeps the faces turned from the key light apart.
            vec3 fillDirection = normalize(vec3(uLightDirection.x, 0.0, uLightDirection.z) + vec3(0.0, 1e-4, 0.0));
            float fill = max(dot(normal, fillDirection), 0.0) * 0.18;
            vec3 halfway = normalize(toCamera - uLightDirection);
            float specular = pow(max(dot(normal, halfway), 0.0), 48.0) * vParams.z * step(0.0, diffuse);
            light += uLightColor * (diffuse * shadow + fill);
            color = base * light + uLightColor * specular * shadow;
        } else {
            color = base * light;
        }
        // A soft shoulder instead of a hard clip: a light surface in full sun keeps its shading.
        vec3 over = max(color - 0.8, 0.0);
        color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
        color = mix(color, base, clamp(vParams.y, 0.0, 1.0));
    }
    if (uFogOn != 0) {
        float distance = length(uCameraPosition - vWorld);
        float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// Position and model matrix sit at the same locations as in the lit program, so both can draw from
// one mesh layout. Here `uViewProjection` has to be the matrix the lit program receives as
// `uShadowViewProjection`, or the compared depths won't correspond.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Empty on purpose: the rasterizer writes depth without any colour output.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// GLSL indexes columns first, so these picks read the first two rows of the view matrix: the
// camera's right and up axes in world space, which turn the quad to face the viewer. With corners
// at ±0.5, `iCenterSize.w` is the full edge length and `vCorner` runs from -1 to 1.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    vec3 world = iCenterSize.xyz + (right * aCorner.x + up * aCorner.y) * iCenterSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts the quad to a disc of radius 1 and fades its rim. A softness of 0.5 starts the fade at r =
// 0.5 and halves alpha at r = 0.75. The 0.02 minimum keeps the two smoothstep edges apart, since
// equal edges are undefined in GLSL.
const char* const ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform float uSoftness;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r >= 1.0)
        discard;
    float edge = 1.0 - smoothstep(1.0 - max(uSoftness, 0.02), 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// The parity of the vertex index decides the side, so vertices must alternate between the ribbon's
// two edges. Interpolation then takes `vAcross` through 0 along the middle.
const char* const RibbonVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionAlong;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vAcross;
void main() {
    vColor = aColor;
    vAcross = (gl_VertexID % 2 == 0) ? -1.0 : 1.0;
    gl_Position = uViewProjection * vec4(aPositionAlong.xyz, 1.0);
}
)";

// The cube keeps the middle nearly solid and drops alpha late: 0.875 halfway to the edge, 0 on it.
const char* const RibbonFragment = R"(#version 330 core
in vec4 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
    float edge = 1.0 - pow(abs(vAcross), 3.0);
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// A full-screen triangle behind everything: the camera's view ray picks the sky's colour, the
// background at (and below) the horizon blending up into the zenith colour.
const char* const SkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vFar;
out vec3 vNear;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vFar = farPoint.xyz / farPoint.w;
    vNear = nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Looking level or down clamps `up` to 0 and gives the pure horizon colour. At `up` = 0.5, t is
// already 1 - 0.5^2.5, about 0.82.
const char* const SkyFragment = R"(#version 330 core
in vec3 vFar;
in vec3 vNear;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vFar - vNear);
    float up = clamp(ray.y, 0.0, 1.0);
    // Most of the change happens near the horizon, as in a real sky.
    float t = 1.0 - pow(1.0 - up, 2.5);
    fragColor = vec4(mix(uHorizon, uZenith, t), 1.0);
}
)";

// Maps pixels with the origin at the lower left to clip space: on a screen 1920 wide, x = 0, 960
// and 1920 become -1, 0 and 1. All vertices share depth 0, so depth can't order overlapping quads.
const char* const QuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// There is no untextured path: a plain coloured quad needs a white texture bound.
const char* const QuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace Engine::GlShaderSources
