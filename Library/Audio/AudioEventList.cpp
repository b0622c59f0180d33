/*
 * Hands out events from one preallocated array and finds them again through a map from name to
 * element. The map's count is also the index of the next unused element, so an element and its map
 * entry must be added together.
 */
#include "Library/Audio/AudioEventList.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/Cast.h"

#include <algorithm>
#include <vector>

AudioEventList::AudioEventList()
    : names(Capacity)
    , events(std::make_unique<std::array<AudioEvent, Capacity>>())
{
}

AudioEvent* AudioEventList::AddEvent(const char* name)
{
    const int count = names.Count();
    if (count >= Capacity) {
        Debug::Error(
            "AudioEventList::AddEvent: %s holds %d events already, %s is left out\n", NameOf(*this), count, name);
        return nullptr;
    }
    // With three names entered, the new event is element 3. The array never grows or moves, so the
    // pointers in the map stay valid as long as the list lives.
    AudioEvent* event = &(*events)[count];
    event->SetName(name);
    names.Insert(name, event);
    return event;
}

AudioEvent* AudioEventList::FindEvent(const char* name)
{
    const HashMap<String, AudioEvent*>::Slot* found = names.Get(name);
    return found != nullptr ? found->value : nullptr;
}

void AudioEventList::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AudioEvents", name);
    // Sorting makes the order independent of where the map happens to place its entries.
    std::vector<String> sorted;
    sorted.reserve(static_cast<size_t>(names.Count()));
    for (int i = names.Begin(); i != names.End(); i = names.Next(i))
        sorted.push_back(names.At(i).key);
    std::sort(sorted.begin(), sorted.end());
    for (const String& eventName : sorted) {
        serializer.SetOptions("popup", "");
        serializer.SerializeObject(eventName.CStr(), *FindEvent(eventName.CStr()));
    }
    serializer.EndGroup();
}
