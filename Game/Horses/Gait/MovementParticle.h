// MovementParticle: one hoof effect of a ridden horse for one ground and
// gait: the particles a touch-down throws up and the hoof sounds it plays.
// Its particle settings and sound list come from the riding state's
// settings file.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/World/Effects/ParticleSystem.h"

#include <vector>

class MovementParticle : public Object
{
public:
    static constexpr float DefaultEmitDuration = 0.05f;
    static constexpr float DefaultParticlesPerSecond = 60.0f;

    MovementParticle();
    ~MovementParticle() override = default;
    MovementParticle(const MovementParticle&) = delete;
    MovementParticle& operator=(const MovementParticle&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "MovementParticle"; }

    ParticleSystem system;
    // A hoof that came down this recently still throws a particle.
    float emitDuration = DefaultEmitDuration; // seconds
    float particlesPerSecond = DefaultParticlesPerSecond;
    // Read in groups of four, one name per hoof; each group a variant.
    std::vector<String> soundEffects;
};
