/*
 * Sets up the particle system and moves the effect's settings through the serializer. The sound
 * list travels as one joined string and is split back into names only on reading, so writing
 * leaves the list in memory untouched.
 */
#include "Game/Horses/Gait/MovementParticle.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Library/Core/Data/Serializer.h"

MovementParticle::MovementParticle()
    : system(0, "")
{
    system.Init();
}

void MovementParticle::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("HorseMovementEffects", name);
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("Particle System", system);
    serializer.SerializeFloat("emitDuration", emitDuration);
    serializer.SerializeFloat("particlesPerSecond", particlesPerSecond);
    String names = CourtyardMovementEffects::JoinSoundNames(soundEffects);
    serializer.SerializeString("soundEffects", names);
    if (serializer.IsReading())
        soundEffects = CourtyardMovementEffects::SplitSoundNames(names);
    serializer.EndGroup();
}
