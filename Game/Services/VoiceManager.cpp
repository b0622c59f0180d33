/*
 * Plays spoken lines along two separate paths: a ring of voices that Update starts and releases in
 * turn, and one direct voice that starts at once. A queued voice is created when it is enqueued,
 * so Update only has to play it. Voices stay held until released, the queued ones by Update or
 * StopAll, the direct one by a later PlayRandomVoiceNow or by StopAll.
 */
#include "Game/Services/VoiceManager.h"

#include "Library/Core/Math/MathHelpers.h"

String VoiceManager::RandomName(const char* name, int min, int max)
{
    String full = name;
    full += String(RandomRange(min, max));
    return full;
}

void VoiceManager::EnqueueVoice(const char* name)
{
    if (count >= QueueLength)
        return;
    String full = prefix;
    full += name;
    SoundEngine::Voice* voice = SoundEngine::CreateVoice(full.CStr());
    if (voice == nullptr)
        return;
    // The free slot lies count places after the head and wraps round: head 3 with two lines queued
    // gives slot 1.
    Entry& entry = queue[(head + count) % QueueLength];
    entry.voice = voice;
    entry.state = Waiting;
    ++count;
}

void VoiceManager::EnqueueRandomVoice(const char* name, int min, int max)
{
    const String full = RandomName(name, min, max);
    EnqueueVoice(full.CStr());
}

void VoiceManager::PlayRandomVoiceNow(const char* name, int min, int max)
{
    if (directVoice != nullptr) {
        if (directVoice->IsPlaying())
            return;
        SoundEngine::Instance()->ReleaseVoice(directVoice);
    }
    String full = prefix;
    full += RandomName(name, min, max);
    directVoice = SoundEngine::CreateVoice(full.CStr());
    if (directVoice != nullptr)
        directVoice->Play();
}

void VoiceManager::PlaySound(const char* name)
{
    // The name goes out without the prefix, and no voice is kept here for StopAll to release.
    SoundEngine::Instance()->PlaySound(name);
}

void VoiceManager::Update()
{
    if (count == 0)
        return;
    Entry& entry = queue[head];
    if (entry.state == Waiting) {
        entry.voice->Play();
        entry.state = Playing;
        return;
    }
    // The sound engine starts a voice in its update, which runs before the
    // states', so a line started last frame plays by now.
    if (entry.voice->IsPlaying())
        return;
    SoundEngine::Instance()->ReleaseVoice(entry.voice);
    entry.state = Finished;
    head = (head + 1) % QueueLength;
    --count;
}

void VoiceManager::StopAll()
{
    SoundEngine* engine = SoundEngine::Instance();
    engine->ReleaseVoice(directVoice);
    for (Entry& entry : queue) {
        engine->ReleaseVoice(entry.voice);
        entry.state = Finished;
    }
    head = 0;
    count = 0;
}
