// The texture-stage set-up of one terrain draw list: turns an archetype's
// shader and flags, an element's opacity and cross-fade, the water clock
// and the projected shadow into render states, and sends only what changed.
//
// Shaders: 1 a lit texture; 2 two textures blended by the vertex alpha,
// lit; 3 water, two scrolling layers, lit and always blended. The lighting
// applies the vertex colour by modulation, doubled in lighting mode 1.
//
// Contract:
// - Per element: SetArchetype, SetAlpha, SetTime; per mesh SetFade, Apply,
//   draw. The list calls SetFocus before an element and End after the last.
// - Construction sends the terrain's base states at once; SetArchetype
//   sends the stage set-up at once when the shader changes; everything else
//   waits for Apply. All goes through the graphics manager's state cache.
// - The shadow is projected on stage 1 (shader 1) or stage 3 (shader 2)
//   while focus is on; water never receives it.
// - Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector2.h"

#include <cstdint>

class GraphicsManager;
class ProjectedShadow;
class TerrainArchetype;

class TerrainRenderState
{
public:
    // The stages the shadow is projected on, by shader.
    static constexpr int LitShadowStage = 1;
    static constexpr int BlendShadowStage = 3;
    // Alpha-test references: opaque texels, and texels of a fading element.
    static constexpr uint32_t OpaqueAlphaReference = 128;
    static constexpr uint32_t FadingAlphaReference = 32;

    TerrainRenderState(int lightingMode, ProjectedShadow* shadow);

    void SetArchetype(const TerrainArchetype& archetype);
    void SetAlpha(float newAlpha);
    void SetFade(float newFade, bool depthWrite);
    void SetTime(float newTime);
    void SetFocus(bool on);
    // Water does not cross-fade.
    bool CanCrossFade() const;

    void Apply();
    void ResetShader();
    void End();

    int GetCurrentShader() const { return currentShader; }
    bool IsBlending() const { return blending; }
    bool IsProjecting() const { return projecting; }
    const Color& GetConstantColor() const { return constantColor; }

private:
    void Send(int id, uint32_t value, int stage = -1) const;
    void SendStageSetup() const;
    void UpdateConstantColor();
    void ApplyConstants();
    void ApplyMatrices();
    void ApplyShadow();

    GraphicsManager* graphics;
    uint32_t litColorOp;
    int currentShader = 0;
    ProjectedShadow* shadow;
    bool focus = true;
    bool projecting = false;
    bool cullBackFaces = true;
    bool alphaTest = true;
    Color constantColor { 1.0f, 1.0f, 1.0f, 1.0f };
    float alpha = 1.0f;
    float fade = 1.0f;
    bool blending = false;
    bool fadeDepthWrite = true;
    bool depthWriteAllowed = true;
    float time = 0.0f;
    Vector2 scroll1;
    Vector2 scroll2;
    Matrix4 textureMatrix0;
    Matrix4 textureMatrix1;
    bool constantsDirty = true;
    bool alphaTestDirty = false;
    bool matricesDirty = true;
    bool shadowDirty = true;
    bool depthWriteDirty = true;
};
