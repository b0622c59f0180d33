// The level element that places one particle system: chimney smoke,
// fountains, dust. Its transform is the system's. It runs only when the
// engine's quality level reaches the element's "quality", so weaker set-ups
// leave the costlier effects out; a hidden element (status bit 2 clear)
// keeps simulating but draws nothing. Drawn in the second element pass.
#pragma once

#include "Library/Core/Objects/GameElementBase.h"
#include "Library/World/Effects/ParticleSystem.h"

#include <memory>

class GeParticleSystem : public GameElementBase
{
public:
    static constexpr int VisibleStatusBit = 2;

    GeParticleSystem();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GeParticleSystem"; }
    void Render() override;
    void Update(float dt) override;
    void ResetStatus() override { }
    virtual ParticleSystem* GetParticleSystem() { return particleSystem.get(); }

    const Matrix4* GetTransform() const override { return particleSystem->GetTransform(); }
    void SetTransform(const Matrix4& m) override { particleSystem->SetTransform(m); }

    int GetQuality() const { return quality; }

private:
    bool IsQualityReached() const;

    std::unique_ptr<ParticleSystem> particleSystem;
    bool enableFog = true; // kept with the settings; nothing depends on it
    int quality = 0; // 0 low, 1 medium, 2 high
    float sortingOffset = 0.0f; // kept with the settings; nothing depends on it
};
