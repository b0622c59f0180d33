// VoiceManager: the avatar's spoken lines, one after another.
//
// Lines queued with EnqueueVoice wait in a ring of four and play in turn:
// Update starts the waiting head, and once it has ended releases it, so the
// next line starts in the frame after. A fifth line while four wait is
// dropped. PlayRandomVoiceNow plays one line at once beside the queue,
// unless the last such line still speaks. A line whose event the sound
// engine lacks is dropped when queued (the engine logs it), never started.
//
// Random lines append a number drawn with RandomRange(min, max) to the name,
// drawn even when the line is then dropped, so the generator's sequence does
// not depend on the queue. Main thread only; the practice yard and the town
// call Update each frame and StopAll when they are left. The place sets
// the language's file prefix (SetPrefix), which goes before every line's
// name; it is empty until set.
#pragma once

#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

class VoiceManager : public Singleton<VoiceManager>
{
public:
    static constexpr int QueueLength = 4;

    enum EntryState
    {
        Waiting = 0,
        Playing = 1,
        Finished = 2,
    };

    void EnqueueVoice(const char* name);
    void EnqueueRandomVoice(const char* name, int min, int max);
    void PlayRandomVoiceNow(const char* name, int min, int max);
    void PlaySound(const char* name);
    void Update();
    void StopAll();
    void SetPrefix(const char* text) { prefix = text != nullptr ? text : ""; }
    const String& GetPrefix() const { return prefix; }

    int GetQueuedCount() const { return count; }
    const SoundEngine::Voice* GetDirectVoice() const { return directVoice; }

private:
    struct Entry
    {
        SoundEngine::Voice* voice = nullptr;
        int state = Finished;
    };

    static String RandomName(const char* name, int min, int max);

    String prefix;
    SoundEngine::Voice* directVoice = nullptr;
    Entry queue[QueueLength];
    int head = 0;
    int count = 0;
};
