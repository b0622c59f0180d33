// HorseMovementEffects: a ridden horse's hoof effects and head wind. At
// every hoof touch-down it throws up dust, mud or splashes for the ground
// under the hoof and plays a hoof sound chosen by ground, gait and hoof;
// while the horse moves, the head wind of its gait blows around it. Every
// effect is a named object of the riding state's cast, so its particles and
// sounds come from that state's settings file.
//
// Contract:
// - Ground types are the level's 0 to 8; any other number is taken as the
//   nearest, as the yard's footsteps do. A hoof outside 0 to 3 is ignored.
// - A touch-down between two grounds throws the particles of the one that
//   weighs more and plays both sounds, each as loud as its ground's share;
//   a share of nothing is not played.
// - The effects leave the cast when they are deleted (when the cast is
//   still there), so the cast never holds a dead effect.
// - Main thread only.
#pragma once

#include "Game/Horses/Gait/MovementParticle.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <memory>

class Cast;
class ParticleSystem;

class HorseMovementEffects
{
public:
    static constexpr int GroundTypeCount = 9;
    static constexpr int GaitCount = 4;
    static constexpr int EffectCount = GroundTypeCount * GaitCount;
    static constexpr int HoofCount = 4;
    // A volume this small is silence.
    static constexpr float SilentVolume = 1.1920929e-7f;

    explicit HorseMovementEffects(Cast* cast);
    virtual ~HorseMovementEffects();
    HorseMovementEffects(const HorseMovementEffects&) = delete;
    HorseMovementEffects& operator=(const HorseMovementEffects&) = delete;

    virtual void Render();
    virtual void Update(const Matrix4& horseTransform, int state, float dt);

    void OnHoofDown(int groundA, int groundB, float blend, const Vector3& hoofPosition, int hoof, int state);

    // 1 trotting, 2 cantering, 3 galloping, 0 in every other state.
    static int GaitIndex(int state);
    // "Walk", "Trot", "Canter", "Gallop".
    static const char* GaitName(int gaitIndex);

    MovementParticle& GetEffect(int groundType, int gaitIndex);
    ParticleSystem& GetHeadWind(int gaitIndex) { return *headWind[size_t(gaitIndex)]; }
    float GetSinceStep(int hoof) const { return sinceStep[size_t(hoof)]; }
    float GetSinceEmit(int hoof) const { return sinceEmit[size_t(hoof)]; }

private:
    void EmitParticles(MovementParticle& effect, const Vector3& position);
    static void PlayHoofSound(const MovementParticle& effect, float volume, int hoof);

    std::array<std::unique_ptr<ParticleSystem>, GaitCount> headWind;
    std::array<std::unique_ptr<MovementParticle>, EffectCount> effects;
    std::array<float, HoofCount> sinceStep {};
    std::array<float, HoofCount> sinceEmit {};
    String castName;
};
