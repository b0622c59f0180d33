/*
 * Wraps a ParticleSystem as a placeable element and gates it by quality. Update and Render both
 * ask IsQualityReached first, so below the wanted level the particles stand still instead of
 * ageing unseen.
 */
#include "Library/World/Effects/GeParticleSystem.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/CommonSettings.h"

static GameElementFactory::Registrar<GeParticleSystem> registerGeParticleSystem("GeParticleSystem");

// The inner system starts without room for particles; reading the settings gives it its size and
// builds its pool.
GeParticleSystem::GeParticleSystem()
    : particleSystem(std::make_unique<ParticleSystem>(0, ""))
{
    lateRender = true;
}

void GeParticleSystem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GeParticleSystem", name);
    GameElementBase::Serialize(serializer, name);
    serializer.SetOptions("combobox [low][medium][high]", "");
    serializer.SerializeInt("quality", quality);
    serializer.SerializeBool("enable fog", enableFog);
    serializer.SerializeFloat("sorting offset", sortingOffset);
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("particle system", *particleSystem);
    serializer.EndGroup();
}

bool GeParticleSystem::IsQualityReached() const
{
    // A quality of 1 runs at levels 1 and 2 but not at 0.
    return CommonSettings::Instance()->GetQuality() >= quality;
}

void GeParticleSystem::Update(float dt)
{
    if (IsQualityReached())
        particleSystem->Update(dt);
}

void GeParticleSystem::Render()
{
    if ((statusFlags & VisibleStatusBit) != 0 && IsQualityReached())
        particleSystem->Render();
}
