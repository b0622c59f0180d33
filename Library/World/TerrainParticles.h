// TerrainParticles: a particle effect placed in the terrain (chimney smoke,
// dust over a field). The element's transform is its particle system's,
// and its archetype, when it names one, is drawn under the particles.
//
// Contract:
// - The particle system is read and written as the object "Particles"
//   after the element's own settings; a new element holds a system of no
//   particles and no texture, which never updates or draws.
// - The element is always blended, so the manager draws it with the
//   transparent elements, after everything solid.
// - Nothing collides with it, whatever its archetype's shapes.
// - Main thread only.
#pragma once

#include "Library/World/Effects/ParticleSystem.h"
#include "Library/World/TerrainElement.h"

class TerrainParticles : public TerrainElement
{
public:
    TerrainParticles();

    const char* GetClassName() const override { return "TerrainParticles"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void RenderPass(TerrainRenderState& renderState) override;
    bool IntersectsSphere(const Sphere&) const override { return false; }
    bool IntersectsRay(const Ray&) const override { return false; }
    bool IntersectsBox(const OrientedBox&) const override { return false; }
    bool CollideSphere(const Sphere&, std::vector<CollisionContact>&) const override { return false; }
    bool CollideShape(const Capsule2D&, std::vector<CollisionContact>&) const override { return false; }
    bool IntersectRay(const Ray&, CollisionContact&) const override { return false; }
    bool ContainsPoint(const Vector3&) const override { return false; }

    ParticleSystem& GetParticles() { return particles; }

private:
    ParticleSystem particles;
};
