// AudioEvent: one named sound of an audio group and how it plays.
//
// The object name is the event name. A voice made for the event draws its
// volume from volume ± volumeVariation (kept within 0 and 1) and its pitch
// from pitch ± pitchVariation (at least 0); isLooping makes it loop; group
// is the sound engine's group whose settings scale it (always 1, the
// effects). priority, minDistance, maxDistance and playRemote come from the
// settings and travel with the event, but nothing acts on them.
#pragma once

#include "Library/Core/Base/Object.h"

class AudioEvent : public Object
{
public:
    AudioEvent() = default;
    AudioEvent(const AudioEvent& other) = default;
    // Copies every field and the name; an equal name is left as it is, so a
    // voice that plays the same event again allocates nothing.
    AudioEvent& operator=(const AudioEvent& other);

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "AudioEvent"; }

    bool isLooping = false;
    float volume = 1.0f;
    float volumeVariation = 0.0f;
    float pitch = 1.0f;
    float pitchVariation = 0.0f;
    float priority = 0.5f;
    float minDistance = 0.0f;
    float maxDistance = 20.0f;
    int group = 1;
    bool playRemote = false;
};
