/*
 * Collects sound requests in a fixed array and plays one of them. Request fills the array from the
 * front, and PlayNearest picks a winner by distance and empties the array by setting the count to
 * 0, leaving old entries to be overwritten.
 */
#include "Game/Services/PositionalSampleManager.h"

#include "Game/Services/VoiceManager.h"
#include "Library/Core/Base/Debug.h"

namespace {

// The position is the sound number callers pass to Request, so the order must not change.
constexpr const char* SoundEvents[PositionalSampleManager::SoundCount] = {
    "fenhavenBirdEating",
    "fenhavenBudgieChirping",
    "fenhavenCatEating",
    "fenhavenCatMeowing",
    "fenhavenDogBarking",
    "fenhavenDogEating",
    "fenhavenDogYowling",
    "fenhavenGuineapigSqueaking",
    "fenhavenRodentEating",
    "bfDogBarkAlt",
    "hamster1",
    "kakadu1",
};

// The square root is left out because only the order of distances matters: offsets of 3, 4 and 0
// give 25, not 5.
float DistanceSquared(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

const char* PositionalSampleManager::GetEventName(int number)
{
    return number >= 0 && number < SoundCount ? SoundEvents[number] : nullptr;
}

void PositionalSampleManager::Request(int number, const Vector3& position)
{
    if (requestCount >= MaxRequests)
        return;
    requests[requestCount].number = number;
    requests[requestCount].position = position;
    ++requestCount;
}

void PositionalSampleManager::PlayNearest(const Vector3& listenerPosition)
{
    if (requestCount == 0)
        return;
    int nearest = 0;
    float nearestDistance = DistanceSquared(requests[0].position, listenerPosition);
    for (int i = 1; i < requestCount; ++i) {
        const float distance = DistanceSquared(requests[i].position, listenerPosition);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    const int number = requests[nearest].number;
    // Cleared before the lookup, so a number without an event also leaves the list empty.
    requestCount = 0;
    if (const char* event = GetEventName(number))
        VoiceManager::Instance()->PlaySound(event);
    else
        Debug::Warning("PositionalSampleManager::PlayNearest: no sound number %d, nothing played\n", number);
}
