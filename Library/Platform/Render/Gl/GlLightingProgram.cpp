/*
 * Lights vertices in a GLSL vertex shader and feeds it what GL's own light state cannot carry.
 * Create builds the program, looks up the uniform locations and switches the lights off; the
 * setters then write through those locations. The shader adds up ambient and diffuse light over
 * the lights that are on, skipping a light whose range or cone leaves the vertex out, and clamps
 * the sum once at the end. It also produces texture coordinates and the fog distance, because a
 * vertex shader replaces the whole fixed-function vertex stage.
 */
#include "Library/Platform/Render/Gl/GlLightingProgram.h"

#include <cmath>

namespace Gfx {

namespace {

// lightShape[i]: x the kind (0 directional, 1 point, 2 spot), y the range,
// z cos(theta / 2), w cos(phi / 2); lightFalloff[i] the spot falloff.
constexpr const char* VertexShader = R"(
#version 120
uniform int lightOn[8];
uniform vec4 lightShape[8];
uniform float lightFalloff[8];
uniform int coordinateSource[8];
uniform int diffuseFromVertex;
uniform int normalizeNormals;

vec4 Coordinates(int stage, vec4 fromVertex, vec4 eyePosition, vec3 eyeNormal)
{
    if (coordinateSource[stage] == 1)
        return eyePosition;
    if (coordinateSource[stage] == 2)
        return vec4(eyeNormal, fromVertex.q);
    return fromVertex;
}

void main()
{
    vec4 eyePosition = gl_ModelViewMatrix * gl_Vertex;
    vec3 position = eyePosition.xyz / eyePosition.w;
    vec3 normal = gl_NormalMatrix * gl_Normal;
    if (normalizeNormals != 0)
        normal = normalize(normal);
    vec4 diffuseMaterial = diffuseFromVertex != 0 ? gl_Color : gl_FrontMaterial.diffuse;

    vec3 ambient = gl_LightModel.ambient.rgb;
    vec3 diffuse = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (lightOn[i] == 0)
            continue;
        vec4 shape = lightShape[i];
        vec3 toLight;
        float strength = 1.0;
        if (shape.x < 0.5) {
            toLight = normalize(gl_LightSource[i].position.xyz);
        } else {
            vec3 offset = gl_LightSource[i].position.xyz - position;
            float distance = length(offset);
            if (distance > shape.y)
                continue;
            toLight = offset / max(distance, 1e-6);
            float attenuation = gl_LightSource[i].constantAttenuation
                + gl_LightSource[i].linearAttenuation * distance
                + gl_LightSource[i].quadraticAttenuation * distance * distance;
            strength = attenuation > 0.0 ? 1.0 / attenuation : 1.0;
            if (shape.x > 1.5) {
                float rho = dot(normalize(gl_LightSource[i].spotDirection), -toLight);
                if (rho <= shape.w)
                    continue;
                if (rho <= shape.z)
                    strength *= pow((rho - shape.w) / (shape.z - shape.w), lightFalloff[i]);
            }
        }
        ambient += gl_LightSource[i].ambient.rgb * strength;
        diffuse += gl_LightSource[i].diffuse.rgb * max(dot(normal, toLight), 0.0) * strength;
    }
    vec3 lit = gl_FrontMaterial.emission.rgb + gl_FrontMaterial.ambient.rgb * ambient + diffuseMaterial.rgb * diffuse;
    gl_FrontColor = vec4(clamp(lit, 0.0, 1.0), diffuseMaterial.a);
    gl_BackColor = gl_FrontColor;
    gl_FrontSecondaryColor = vec4(0.0);
    gl_BackSecondaryColor = vec4(0.0);

    gl_TexCoord[0] = gl_TextureMatrix[0] * Coordinates(0, gl_MultiTexCoord0, eyePosition, normal);
    gl_TexCoord[1] = gl_TextureMatrix[1] * Coordinates(1, gl_MultiTexCoord1, eyePosition, normal);
    gl_TexCoord[2] = gl_TextureMatrix[2] * Coordinates(2, gl_MultiTexCoord2, eyePosition, normal);
    gl_TexCoord[3] = gl_TextureMatrix[3] * Coordinates(3, gl_MultiTexCoord3, eyePosition, normal);
    gl_TexCoord[4] = gl_TextureMatrix[4] * Coordinates(4, gl_MultiTexCoord4, eyePosition, normal);
    gl_TexCoord[5] = gl_TextureMatrix[5] * Coordinates(5, gl_MultiTexCoord5, eyePosition, normal);
    gl_TexCoord[6] = gl_TextureMatrix[6] * Coordinates(6, gl_MultiTexCoord6, eyePosition, normal);
    gl_TexCoord[7] = gl_TextureMatrix[7] * Coordinates(7, gl_MultiTexCoord7, eyePosition, normal);
    gl_FogFragCoord = abs(position.z);
    gl_Position = gl_ProjectionMatrix * eyePosition;
}
)";

} // namespace

GlLightingProgram::GlLightingProgram(const GlFunctions& gl)
    : program(gl)
{
}

// Must succeed before the setters have an effect: until then the program is 0 and GlProgram drops
// their writes.
bool GlLightingProgram::Create()
{
    if (!program.Build(GL_VERTEX_SHADER, VertexShader)) {
        return false;
    }
    program.Locate("lightOn", lightOn);
    program.Locate("lightShape", lightShape);
    program.Locate("lightFalloff", lightFalloff);
    program.Locate("coordinateSource", coordinateSource);
    diffuseFromVertex = program.Locate("diffuseFromVertex");
    normalizeNormals = program.Locate("normalizeNormals");
    // Comes after the lookups, since SetLight writes through the locations. With lightOn at 0 the
    // shader's loop passes over the light.
    for (int i = 0; i < MaxLights; ++i) {
        SetLight(i, Light(), false);
    }
    return true;
}

void GlLightingProgram::SetLight(int index, const Light& light, bool enabled) const
{
    // The index picks an element of the location arrays, so one outside them is ignored.
    if (index < 0 || index >= MaxLights) {
        return;
    }
    program.SetInt(lightOn[size_t(index)], enabled ? 1 : 0);
    // The shader tells the kinds apart at 0.5 and 1.5: a point light (1) passes the first test and
    // gets range and attenuation, a spot (2) passes both and gets the cone as well.
    const float kind = light.type == LightType::Point ? 1.0f : (light.type == LightType::Spot ? 2.0f : 0.0f);
    // Cosines of the half angles, so the shader compares them with a dot product directly. With
    // theta 60 and phi 90 degrees they are 0.866 and 0.707; a vertex at rho 0.8 gets (0.8 - 0.707)
    // / (0.866 - 0.707), about 0.58, raised to the falloff.
    program.SetVector(
        lightShape[size_t(index)], { kind, light.range, std::cos(light.theta * 0.5f), std::cos(light.phi * 0.5f) });
    program.SetFloat(lightFalloff[size_t(index)], light.falloff);
}

void GlLightingProgram::SetCoordinateSource(int stage, CoordinateSource source) const
{
    if (stage >= 0 && stage < MaxTextureStages) {
        // The shader tests for 1 and 2, so the order of the enumerators is part of the contract
        // with its source.
        program.SetInt(coordinateSource[size_t(stage)], GLint(source));
    }
}

void GlLightingProgram::SetDiffuseFromVertex(bool fromVertex) const
{
    // Decides the alpha of the lit vertex too, which the shader takes from the same diffuse
    // colour.
    program.SetInt(diffuseFromVertex, fromVertex ? 1 : 0);
}

void GlLightingProgram::SetNormalizeNormals(bool normalize) const
{
    // Acts before the lights and the coordinates are worked out, so camera-space-normal
    // coordinates change with it as well.
    program.SetInt(normalizeNormals, normalize ? 1 : 0);
}

} // namespace Gfx
