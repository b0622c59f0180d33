// PositionalSampleManager: of all the sounds the animals want to make in one
// frame, only the one nearest to the listener is heard.
//
// Animals Request a sound by number (the table of events below) with their
// position; the first eight requests of a frame are kept, later ones are
// ignored. PlayNearest plays the nearest request's event once through the
// VoiceManager (equal distances: the earliest request) and forgets them all,
// so every frame starts empty. Main thread only; the practice yard and the
// town call PlayNearest each frame with their listener's position.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Math/Vector3.h"

class PositionalSampleManager : public Singleton<PositionalSampleManager>
{
public:
    static constexpr int MaxRequests = 8;
    static constexpr int SoundCount = 12;

    void Request(int number, const Vector3& position);
    void PlayNearest(const Vector3& listenerPosition);
    void Clear() { requestCount = 0; }

    int GetRequestCount() const { return requestCount; }
    // The event of a sound number; null outside the table.
    static const char* GetEventName(int number);

private:
    struct SampleRequest
    {
        int number = 0;
        Vector3 position;
    };

    SampleRequest requests[MaxRequests];
    int requestCount = 0;
};
