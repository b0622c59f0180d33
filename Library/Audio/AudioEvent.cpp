/*
 * Copies a sound event's settings from one object to another and passes them through a serializer
 * under fixed keys.
 */
#include "Library/Audio/AudioEvent.h"

#include "Library/Core/Data/Serializer.h"

#include <cstring>

AudioEvent& AudioEvent::operator=(const AudioEvent& other)
{
    if (this == &other)
        return *this;
    const char* mine = GetName();
    const char* theirs = other.GetName();
    // A missing name on either side counts as a difference, which also keeps null away from
    // strcmp.
    if (mine == nullptr || theirs == nullptr || std::strcmp(mine, theirs) != 0)
        SetName(theirs);
    isLooping = other.isLooping;
    volume = other.volume;
    volumeVariation = other.volumeVariation;
    pitch = other.pitch;
    pitchVariation = other.pitchVariation;
    priority = other.priority;
    minDistance = other.minDistance;
    maxDistance = other.maxDistance;
    group = other.group;
    playRemote = other.playRemote;
    return *this;
}

void AudioEvent::Serialize(Serializer& serializer, const char* name)
{
    // The strings below are the keys the values are stored under, so renaming one cuts existing
    // settings off from its field. group has no key: assignment copies it, but it never passes
    // through the serializer.
    serializer.BeginGroup("AudioEvent", name);
    serializer.SerializeBool("isLooping", isLooping);
    serializer.SerializeFloat("volume", volume);
    serializer.SerializeFloat("volumeVariation", volumeVariation);
    serializer.SerializeFloat("pitch", pitch);
    serializer.SerializeFloat("pitchVariation", pitchVariation);
    serializer.SerializeFloat("priority", priority);
    serializer.SerializeFloat("minDistance", minDistance);
    serializer.SerializeFloat("maxDistance", maxDistance);
    serializer.SerializeBool("playRemote", playRemote);
    serializer.EndGroup();
}
