// Grass around the rider: small grass meshes ("patches") scattered over the
// ground in a disc ahead of the camera. The disc follows the camera; the
// patches it leaves behind are recycled into the cells it uncovers. Where
// a patch stands, which mesh it shows and whether its cell grows grass at
// all comes from a random draw seeded by the cell's coordinates, so a cell
// always grows the same grass when it comes back into view. Patches fade in
// when they appear, fade out with distance and sway.
//
// Contract:
// - Nothing happens in Track, Update or Render while "Is Enabled" or the
//   detail flag is off; Track still keeps the camera.
// - The pool is allocated once per size ("Target Patch Count", kept within
//   0..MaxPatchCount); a frame (Track without regenerate, Update, Render)
//   allocates nothing.
// - "Grid Density" and "Fade Falloff" divide: values below their minimums
//   are read as the minimums, with a warning; a "Distance" above MaxDistance
//   is read as MaxDistance, with a warning.
// - Placing a patch reseeds the shared random generator with the cell's
//   seed, then gives it a seed drawn from its own sequence, so callers after
//   the grass go on from a value of the generator's own.
// - The grass grows on the level's terrain unless given another ground
//   (SetGround); a cell with no walkable sector under it grows nothing.
// - Main thread only.
#pragma once

#include "Game/World/GrassDrawEntry.h"
#include "Game/World/GrassPatch.h"
#include "Game/World/TerrainGrassGround.h"
#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Techniques/Technique.h"

#include <memory>
#include <vector>

class Grass : public Object
{
public:
    // The grass's one-pass shader: blended, alpha-tested texels times a
    // constant colour that carries each patch's ground colour and fade.
    class GrassShader : public Technique
    {
    public:
        GrassShader(int alphaReference, const Color& colour);

        void SetAlphaReference(int reference);
        void SetBackfaceCulling(bool on);
        // A colour equal to the kept one (each channel within 1.1920929e-7)
        // changes nothing; with applyNow a new one also reaches the device
        // at once.
        void SetColor(const Color& colour, bool applyNow);
        const Color& GetColor() const { return colour; }

    private:
        Color colour;
    };

    // The cell table's capacity is the pool size rounded up to a power of
    // two, and the engine's tables stop at this one.
    static constexpr int MaxPatchCount = HashMap<uint32_t, GrassPatch*>::MaxCapacity;
    static constexpr float MinGridDensity = 0.1f;
    static constexpr float MinFadeFalloff = 0.01f;
    // The disc is filled cell by cell every frame: a damaged "Distance" must
    // not make that take seconds.
    static constexpr float MaxDistance = 100.0f;

    Grass();
    ~Grass() override;
    Grass(const Grass&) = delete;
    Grass& operator=(const Grass&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Grass"; }
    virtual void Render();
    virtual void Update(float dt);

    // Keeps the camera; with regenerate, refills the whole disc at once at
    // full opacity.
    void Track(const Vector3& eye, const Vector3& target, bool regenerate);

    void SetDetailEnabled(bool on) { detailEnabled = on; }
    bool IsDetailEnabled() const { return detailEnabled; }
    // Null goes back to the level's terrain.
    void SetGround(GrassGround* other) { ground = other != nullptr ? other : &terrainGround; }

    int GetPatchCount() const { return int(patches.size()); }
    const GrassPatch& GetPatch(int index) const { return patches[size_t(index)]; }
    const GrassDrawEntry& GetDrawEntry(int index) const { return drawOrder[size_t(index)]; }
    GrassShader& GetShader() { return *shader; }
    // The alpha a patch fades to from its camera distance and age.
    float FadeAlpha(const GrassPatch& patch) const;

private:
    void SerializeSettings(Serializer& serializer);
    void ApplySettings(const char* name, int oldPatchCount);
    // Where the disc of grass lies: "Track Distance" ahead of the eye
    // along the horizontal view direction (x and z used).
    Vector3 DiscCentre() const;
    void UpdatePatch(GrassPatch& patch, float dt, const Vector3& camera);
    void Fill(const Vector3& centre, const Vector3& camera, bool fadedIn);
    void PlacePatch(GrassPatch& patch, int gx, int gz, const Vector3& point, bool fadedIn);
    void GrowOn(GrassPatch& patch, const Vector3& normal, Mesh* mesh, bool fadedIn);
    void ReleasePatch(GrassPatch& patch);
    void ReleaseAll();
    void ForgetCells();
    void SetPatchCount(int oldCount, int newCount);
    void PushFree(GrassPatch& patch);
    GrassPatch* PopFree();

    bool isEnabled = true;
    bool isRendered = true;
    bool backfaceCulling = false;
    int targetPatchCount = 200;
    float trackDistance = 10.0f;
    float distance = 7.5f; // radius of the filled disc
    int alphaReference = 8;
    float fadeDistance = 7.0f; // opaque up to this camera distance
    float fadeFalloff = 16.0f;
    float fadeTime = 0.2f; // seconds
    float minimumY = 0.75f;
    float gridDensity = 1.0f; // grid spacing in world units
    float scatter = 2.0f;
    bool isAnimated = true;
    float animationSpeed = 2.0f; // radians per second
    float animationAmount = 0.1f;

    bool detailEnabled = true;
    Vector3 eye { 0.0f, 0.0f, 0.0f };
    Vector3 target { 0.0f, 0.0f, 0.0f };
    std::vector<GrassPatch> patches;
    GrassPatch* freeList = nullptr;
    // Cell key (gz + gx x 100000, wrapping at 32 bits) to the patch holding
    // the cell; at most one entry per patch, so it never fills.
    std::unique_ptr<HashMap<uint32_t, GrassPatch*>> cellMap;
    std::vector<GrassDrawEntry> drawOrder;
    std::unique_ptr<GrassShader> shader;
    TerrainGrassGround terrainGround;
    GrassGround* ground = &terrainGround;
};
