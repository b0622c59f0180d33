// LodModelSimple: a Model that draws one of its meshes chosen by viewing
// distance and cross-fades from the old mesh to the new one when the choice
// changes.
//
// Contract:
// - A level is chosen as the first whose distance is at least the viewing
//   distance; past every level nothing is drawn.
// - During the first half of a fade the old mesh is drawn opaque with the
//   new one blending in, during the second half the other way round.
#pragma once

#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Models/Model.h"

#include <vector>

class LodModelSimple : public Model
{
public:
    struct Level
    {
        float distance = 0.0f;
        float distanceSquared = 0.0f;
        int meshIndex = -1;
    };

    static constexpr float DefaultFadeDuration = 0.5f;

    LodModelSimple();
    ~LodModelSimple() override;

    void AddLevel(float distance, int meshIndex);
    int GetLevelCount() const { return int(levels.size()); }
    float GetLevelDistance(int i) const { return levels[size_t(i)].distance; }
    void SetLevelDistance(int i, float distance);
    void SelectLevel(float distance, bool immediate);
    void SetLevel(int i);
    void SwitchLevel(int from, int to);
    int GetCurrentLevel() const { return currentLevel; }

    void SetFadeEnabled(bool on) { fadeEnabled = on; }
    bool IsFadeEnabled() const { return fadeEnabled; }
    Mesh* GetCurrentMesh() const { return currentMesh; }
    Mesh* GetPreviousMesh() const { return previousMesh; }
    float GetFadeTimeLeft() const { return fadeTimeLeft; }

    void Update(float dt) override;
    void Render() override;

private:
    Mesh* MeshOfLevel(int i) const;
    void DrawFaded(Mesh* mesh, float factor, bool depthWrite);
    void ResetStates();

    std::vector<Level> levels;
    int currentLevel = 0;
    Mesh* currentMesh = nullptr;
    bool fadeEnabled = false;
    float fadeDuration = DefaultFadeDuration;
    float fadeTimeLeft = 0.0f;
    Mesh* previousMesh = nullptr;
    RenderStateBlock fadeStates;
};
