#include "tools/Levels/YardDressing.h"

#include "Game/World/TerrainSign.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/LinearEmitter.h"
#include "Library/World/TerrainParticles.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/Picture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int SmokeSize = 32;

// A chimney stands on a house's roof, off its ridge, and reaches above it:
// a trough's box stood on end.
void AddChimney(Kit::LevelText& level, const char* name, const Vector3& at)
{
    auto& chimney = dynamic_cast<TerrainParticles&>(
        level.Add("TerrainParticles", name, "Trough00", at, 0.0f, Vector3(0.5f, 5.0f, 1.0f)));
    ParticleSystem& smoke = chimney.GetParticles();
    smoke.SetParticleTexture("<CP>\\levels\\courtyard\\smoke.tga");
    smoke.SetMaxParticles(40);
    smoke.SetGenerateParticles(true);
    smoke.SetEmissionRate(6.0f);
    // Puffs leave the chimney's top (its box is 3 high) and drift up and a
    // little off with the wind, growing as they go.
    smoke.PositionEmitter().GetEmitter()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    smoke.VelocityEmitter().GetEmitter()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    smoke.SetGravity(Vector3(0.12f, 0.15f, 0.05f));
    smoke.SizeEmitter().SetEmitter(std::make_unique<LinearEmitter>(0.7f, 0.2f));
    smoke.DeltaSizeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(0.3f));
    smoke.LifeTimeEmitter().SetEmitter(std::make_unique<LinearEmitter>(5.0f, 1.0f));
    smoke.SetFadeTimeFactors(0.15f, 0.6f);
    smoke.SetFadeColors(Color(0.55f, 0.55f, 0.55f, 0.0f), Color(0.6f, 0.6f, 0.6f, 0.7f), Color(0.7f, 0.7f, 0.7f, 0.6f),
        Color(0.8f, 0.8f, 0.8f, 0.0f));
}

// The practice's sign, a wardrobe's box flattened to a board, stands before
// it where the intro's low flight looks; it offers an upgrade of the
// practice at its first level. Its name is no facility's, so it stands
// whatever the profile's levels.
void AddSign(Kit::LevelText& level)
{
    auto& sign = dynamic_cast<TerrainSign&>(level.Add(
        "TerrainSign", "PraxisSign", "Wardrobe", Vector3(-6.0f, 0.0f, -8.0f), 0.0f, Vector3(1.0f, 0.6f, 0.12f)));
    for (int i = 0; i < FacilitySign::LevelCount; ++i)
        sign.SetUpgrade(i, FacilitySign::NoUpgrade, 0, 0.0f);
    sign.SetUpgrade(1, FacilitySign::Upgrade, 5000, 120.0f);
}

} // namespace

void AddChimneyAndSign(Kit::LevelText& level)
{
    AddChimney(level, "Chimney01", Vector3(-27.0f, 5.5f, 22.0f));
    AddSign(level);
}

std::string YardParticles()
{
    Kit::LevelText particles;
    AddChimney(particles, "Chimney02", Vector3(34.0f, 5.5f, 9.0f));
    return particles.Text();
}

std::string SmokePicture()
{
    Kit::Picture puff(SmokeSize, SmokeSize, Kit::Rgba { 255, 255, 255, 0 });
    const float centre = 0.5f * float(SmokeSize - 1);
    puff.Paint([centre](int x, int y) {
        const float distance = std::hypot(float(x) - centre, float(y) - centre) / centre;
        const float opacity = std::clamp(1.0f - distance, 0.0f, 1.0f);
        return Kit::Rgba { 255, 255, 255, uint8_t(255.0f * opacity * opacity) };
    });
    return puff.TgaFile(Kit::Picture::Tga::Rgba32RunLength);
}
