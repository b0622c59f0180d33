#include "Library/World/TerrainParticles.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/World/TerrainRenderState.h"

namespace {

GameElementFactory::Registrar<TerrainParticles> registerTerrainParticles("TerrainParticles");

} // namespace

TerrainParticles::TerrainParticles()
    : particles(0, "")
{
}

void TerrainParticles::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainParticles", name);
    if (SerializeElementGroup(serializer, name))
        serializer.SerializeObject("Particles", particles);
    serializer.EndGroup();
    if (serializer.IsReading())
        particles.SetTransform(transform);
}

void TerrainParticles::Update(float dt)
{
    if (transformChanged)
        particles.SetTransform(transform);
    TerrainElement::Update(dt);
    SetNeedsBlending(true);
    particles.Update(dt);
}

void TerrainParticles::Render()
{
    TerrainElement::Render();
    particles.Render();
}

void TerrainParticles::RenderPass(TerrainRenderState& renderState)
{
    TerrainElement::RenderPass(renderState);
    // The particles set the texture stages behind the render state's back:
    // it forgets its shader, so the next element sets its own again.
    renderState.ResetShader();
    particles.Render();
}
