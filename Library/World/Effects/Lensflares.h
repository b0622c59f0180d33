// The glare a camera lens shows when it looks towards the sun: a chain of
// screen-space sprites along the line from the light's place on the screen
// through the screen centre. The light is the translation of the element's
// transform. The flares fade in only while the light is within
// "fadeDistance" - 1 of the eye (projected), and vanish behind it. Drawn in
// the second element pass.
//
// Contract:
// - The quad mesh is made by the first settings read with flares, one
//   primitive group and one material per flare; each flare keeps a
//   reference on its texture (the default texture for a missing file).
// - Render sets the element's states and does not restore them; it pushes
//   and pops the three matrices.
// - A flare's angle turns its quad about its centre.
// - Main thread only.
#pragma once

#include "Library/Core/Objects/GameElement.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/World/Effects/Flare.h"

#include <memory>
#include <vector>

class BlendTechnique;
class GrowingMesh;

class Lensflares : public GameElement
{
public:
    // A count read from settings is kept to this many flares.
    static constexpr int MaxFlares = 64;

    Lensflares();
    ~Lensflares() override;
    Lensflares(const Lensflares&) = delete;
    Lensflares& operator=(const Lensflares&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Lensflares"; }
    void Render() override;
    void Update(float dt) override { }

    int GetFlareCount() const { return int(flares.size()); }
    const Flare& GetFlare(int i) const { return flares[size_t(i)]; }
    GrowingMesh* GetMesh() const { return mesh.get(); }
    const RenderStateBlock& GetRenderStates() const { return renderStates; }

private:
    void ResizeFlares(int count);
    void SerializeFlare(Serializer& serializer, int i);
    void ApplyFlareTexture(int i);
    void AddQuad(const Flare& flare, const Vector3& light, float distance, float width, float height);

    std::vector<Flare> flares;
    float fadeDistance = 0.5f;
    std::unique_ptr<BlendTechnique> technique;
    RenderStateBlock renderStates;
    std::unique_ptr<GrowingMesh> mesh;
};
