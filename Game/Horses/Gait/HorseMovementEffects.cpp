/*
 * Keeps one hoof effect for each pairing of ground and gait, and one head wind per gait, all
 * registered with the cast under names built from ground and gait. OnHoofDown restarts the hoof's
 * step timer, then emits particles and plays sounds from the effects it picks. Update advances the
 * timers and particle systems and lets only the current gait's wind generate, and Render draws
 * them all. The emission limits rest on those timers, so they hold only if Update runs with the
 * real frame time.
 */
#include "Game/Horses/Gait/HorseMovementEffects.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Horses/Gait/RidingAnimationState.h"
#include "Game/Services/GameSettings.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/Effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr const char* GaitNames[] = { "Walk", "Trot", "Canter", "Gallop" };
static_assert(std::size(GaitNames) == HorseMovementEffects::GaitCount);
static_assert(HorseMovementEffects::GroundTypeCount == CourtyardMovementEffects::GroundTypeCount);

} // namespace

HorseMovementEffects::HorseMovementEffects(Cast* cast)
    : castName(cast != nullptr ? cast->GetName() : String())
{
    // The effects lie in one flat array, ground by ground with the gaits side by side: ground 2 at
    // a trot (gait 1) is entry 2 * 4 + 1 = 9. GetEffect uses the same formula, so the two must
    // change together.
    for (int ground = 0; ground < GroundTypeCount; ++ground) {
        for (int gait = 0; gait < GaitCount; ++gait) {
            auto& effect = effects[size_t(ground * GaitCount + gait)];
            effect = std::make_unique<MovementParticle>();
            const String name = String::FromFormat("MovementEffect|%s|%s", GroundTypeName(ground), GaitNames[gait]);
            if (cast != nullptr)
                cast->Add(effect.get(), name.CStr(), false);
            else
                effect->SetName(name.CStr());
        }
    }
    for (int gait = 0; gait < GaitCount; ++gait) {
        auto& wind = headWind[size_t(gait)];
        wind = std::make_unique<ParticleSystem>(0, "");
        wind->Init();
        const String name = String::FromFormat("MovementEffect|HeadWind|%s", GaitNames[gait]);
        if (cast != nullptr)
            cast->Add(wind.get(), name.CStr(), false);
        else
            wind->SetName(name.CStr());
    }
}

HorseMovementEffects::~HorseMovementEffects()
{
    // The cast is looked up again by name because it may have gone since construction; a kept
    // pointer could dangle. Without a cast at construction the name is empty and there is nothing
    // to remove.
    Cast* cast = castName.Length() > 0 ? CastManager::Instance()->GetCast(castName.CStr()) : nullptr;
    if (cast == nullptr)
        return;
    for (const auto& effect : effects)
        cast->Remove(effect.get());
    for (const auto& wind : headWind)
        cast->Remove(wind.get());
}

int HorseMovementEffects::GaitIndex(int state)
{
    switch (state) {
    case Gait::TROT:
        return 1;
    case Gait::CANTER:
        return 2;
    case Gait::GALLOP:
        return 3;
    default:
        return 0;
    }
}

const char* HorseMovementEffects::GaitName(int gaitIndex)
{
    return GaitNames[std::clamp(gaitIndex, 0, GaitCount - 1)];
}

MovementParticle& HorseMovementEffects::GetEffect(int groundType, int gaitIndex)
{
    const int ground = CourtyardMovementEffects::ClampGroundType(groundType);
    return *effects[size_t(ground * GaitCount + std::clamp(gaitIndex, 0, GaitCount - 1))];
}

void HorseMovementEffects::OnHoofDown(
    int groundA, int groundB, float blend, const Vector3& hoofPosition, int hoof, int state)
{
    if (hoof < 0 || hoof >= HoofCount)
        return;
    const float b = std::clamp(blend, 0.0f, 1.0f);
    const int gait = GaitIndex(state);
    // This must come before EmitParticles, which throws particles only for hoofs whose step time
    // is below emitDuration.
    sinceStep[size_t(hoof)] = 0.0f;
    // A blend of exactly 0.5 counts as groundB. With a blend of 0.25 the particles come from
    // groundA, and the sounds play at 0.75 for groundA and 0.25 for groundB.
    EmitParticles(GetEffect(b < 0.5f ? groundA : groundB, gait), hoofPosition);
    PlayHoofSound(GetEffect(groundA, gait), 1.0f - b, hoof);
    PlayHoofSound(GetEffect(groundB, gait), b, hoof);
}

// One particle for each hoof that came down within the effect's emit
// time, at most one per hoof per 1 / particlesPerSecond.
void HorseMovementEffects::EmitParticles(MovementParticle& effect, const Vector3& position)
{
    for (int k = 0; k < HoofCount; ++k) {
        // At the default 60 particles per second a hoof must have gone more than 1/60 second since
        // its last particle. Both tests are strict, so a rate of 0 never emits.
        if (!(sinceEmit[size_t(k)] * effect.particlesPerSecond > 1.0f) || !(sinceStep[size_t(k)] < effect.emitDuration))
            continue;
        effect.system.SetTransform(Matrix4::Translation(position));
        effect.system.Spawn();
        sinceEmit[size_t(k)] = 0.0f;
    }
}

void HorseMovementEffects::PlayHoofSound(const MovementParticle& effect, float volume, int hoof)
{
    if (std::fabs(volume) <= SilentVolume)
        return;
    const String* name
        = CourtyardMovementEffects::PickStepSound(effect.soundEffects, hoof, CourtyardMovementEffects::HorseGroupSize);
    if (name != nullptr)
        CourtyardMovementEffects::PlayOnce(name->CStr(), volume, 0.0f);
}

void HorseMovementEffects::Update(const Matrix4& horseTransform, int state, float dt)
{
    for (const auto& effect : effects)
        effect->system.Update(dt);
    const int gait = GaitIndex(state);
    // One index serves both the gaits' winds and the hoofs' timers, which works only while
    // GaitCount and HoofCount are equal.
    for (int i = 0; i < GaitCount; ++i) {
        sinceStep[size_t(i)] += dt;
        sinceEmit[size_t(i)] += dt;
        ParticleSystem& wind = *headWind[size_t(i)];
        if (i == gait) {
            wind.SetTransform(horseTransform);
            wind.SetGenerateParticles(true);
        } else {
            // The other winds stop generating but are still updated below, so particles already in
            // the air can live out their time.
            wind.SetGenerateParticles(false);
        }
        wind.Update(dt);
    }
}

void HorseMovementEffects::Render()
{
    for (const auto& effect : effects)
        effect->system.Render();
    for (const auto& wind : headWind)
        wind->Render();
}
