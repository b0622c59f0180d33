// AudioEventList: the events of one audio group, found by name.
//
// Holds at most 512 events, taken from a fixed array in the order they are
// added and entered in a name map of 512 slots; names are compared with
// their letter case. A name added twice takes two events, and the first
// one is found. An event beyond the 512th is refused with an error line.
// As an object ("SFX" in its group's cast) it reads and writes every event's
// settings, sorted by name.
#pragma once

#include "Library/Audio/AudioEvent.h"
#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <array>
#include <memory>

class AudioEventList : public Object
{
public:
    static constexpr int Capacity = 512;

    AudioEventList();

    // The new event with its start values, or null when the list is full.
    AudioEvent* AddEvent(const char* name);
    AudioEvent* FindEvent(const char* name);
    int GetEventCount() const { return names.Count(); }
    // Events in the order they were added.
    AudioEvent& GetEvent(int index) { return (*events)[index]; }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "AudioEventList"; }

private:
    HashMap<String, AudioEvent*> names;
    std::unique_ptr<std::array<AudioEvent, Capacity>> events;
};
