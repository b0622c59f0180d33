// SoundEngine: the one way the game plays sound events.
//
// A caller asks for an event by name (exactly, letter case included); the
// engine looks in the event lists of the loaded audio groups, oldest first,
// and hands out a Voice, one playing instance of the event with its volume
// and pitch drawn once from the event's variations. On the next Update the
// voice takes a free sample of the event's sound from the SampleManager and
// starts it, so a voice played in one frame is playing in the next. Five
// sound groups scale what plays in them: group 0 the music, groups 1 to 4
// the effects (all four hold the effects volume). The engine is flat: it
// knows no positions; callers that place a sound set volume and pan on
// their voice each frame.
//
// Voices are pooled and never freed before Shutdown: once warm, playing a
// sound allocates nothing. A voice from CreateVoice or CreateVoiceFadeIn
// belongs to its caller until ReleaseVoice or FadeOutAndRelease, after
// which the caller must not touch it; PlaySound's voices go back by
// themselves once they have stopped. Popping an audio group stops every
// active voice, also those of groups that stay; their owners keep them,
// silent, until they release them.
//
// Threads: main thread only, but for GetGroupVolume. Singleton; stands in the cast "misc" as
// "SoundEngine" (its settings are empty).
#pragma once

#include "Library/Audio/AudioEvent.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

#include <array>
#include <atomic>
#include <vector>

class AudioEventList;
class Sample;

class SoundEngine : public Object, public Singleton<SoundEngine>
{
public:
    static constexpr int GroupCount = 5;
    static constexpr int MusicGroup = 0;

    // Volume, pitch and pan that scale every sound of one group.
    class GroupSettings : public Object
    {
    public:
        GroupSettings() = default;
        GroupSettings(float volume, float pitch, float pan);
        GroupSettings(const GroupSettings& other) = default;
        GroupSettings& operator=(const GroupSettings& other) = default;

        void Serialize(Serializer& serializer, const char* name) override;
        const char* GetClassName() const override { return "GroupSettings"; }

        float volume = 0.0f;
        float pitch = 1.0f;
        float pan = 0.0f; // -1 full left, +1 full right
    };

    // One playing instance of an event, owned by whoever asked for it.
    class Voice
    {
    public:
        enum FadeState
        {
            FadingIn = 0,
            FadingOut = 1,
            NoFade = 2,
        };

        // Plays from the next engine update on.
        void Play();
        // Plays (when not playing) and rises from silence over one second.
        void FadeIn();
        // Only while playing: falls to silence over one second, then stops.
        void FadeOut();
        void Stop();
        // False between Play and the next engine update.
        bool IsPlaying() const;
        void SetVolume(float factor);
        void SetPan(float newPan);

        void InitFromEvent(const AudioEvent& source);
        // Attaches a sample (null: tried again next update) and starts it.
        void AttachSample(Sample* attached);
        void Update(float dt);

        const AudioEvent& GetEvent() const { return event; }
        Sample* GetSample() const { return sample; }
        float GetVolume() const { return volume; }
        float GetPitch() const { return pitch; }
        float GetVolumeFactor() const { return volumeFactor; }
        FadeState GetFadeState() const { return fadeState; }
        float GetFadeProgress() const { return fadeProgress; }
        bool IsPlayRequested() const { return playRequested; }

    private:
        void ApplyVolume();
        void ApplyPitchAndPan();
        void ApplyAll();
        // Stops and lets go of the sample, if any.
        void DetachSample();
        const GroupSettings& Group() const;
        // One step of a fade; true once it is complete.
        bool StepFade(float dt);

        AudioEvent event;
        Sample* sample = nullptr;
        float volume = 1.0f;
        float pitch = 1.0f;
        float volumeFactor = 1.0f;
        float pan = 0.0f;
        bool playRequested = false;
        FadeState fadeState = NoFade;
        float fadeSpeed = 1.0f; // progress per second
        float fadeProgress = 0.0f;
    };

    SoundEngine();
    ~SoundEngine() override;

    // Starts the engine with every group at the player's volume.
    void Init();
    // The player's music and effects volumes (0 to 1), kept for Init and
    // applied at once when the engine runs.
    void SetPlayerVolumes(float music, float effects);
    void Update(float dt);
    void Shutdown();

    // Takes ownership of the list.
    void AddEventList(AudioEventList* list);
    // Stops every active voice and deletes the newest list, unloading its
    // samples.
    void PopEventList();
    // Null (with "voice is missing: <name>") for an unknown event.
    Voice* AllocateVoice(const char* eventName);
    static Voice* CreateVoice(const char* eventName);
    static Voice* CreateVoiceFadeIn(const char* eventName);
    void PlaySound(const char* eventName);
    void ReleaseVoice(Voice*& voice);
    void FadeOutAndRelease(Voice*& voice);
    // index 0 to 4.
    GroupSettings& GetGroupSettings(int index);
    void SetGroupSettings(int index, const GroupSettings& settings);
    // Also hands the group volumes to the streams' timer thread.
    void RefreshVolumes();
    // A group's volume as RefreshVolumes last handed it out; safe from any
    // thread (the streams' refills read it).
    float GetGroupVolume(int index) const;
    // Returns released voices that have stopped to the pool.
    void CollectReleasedVoices();

    bool IsInitialized() const { return initialised; }
    int GetActiveVoiceCount() const { return static_cast<int>(activeVoices.size()); }
    int GetReleasedVoiceCount() const { return static_cast<int>(releaseList.size()); }
    // A voice given back with ReleaseVoice that has not yet returned to the
    // pool, oldest first.
    const Voice* GetReleasedVoice(int index) const { return releaseList[static_cast<size_t>(index)]; }
    int GetFreeVoiceCount() const { return static_cast<int>(freePool.size()); }
    int GetEventListCount() const { return static_cast<int>(eventLists.size()); }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "SoundEngine"; }

private:
    // Stopped and taken off the active list, onto the pool.
    void ReturnToPool(Voice* voice);
    // Takes the list out of its group's cast and deletes it.
    void DeleteEventList(AudioEventList* list);

    float PlayerVolumeOf(int group) const;

    bool initialised = false;
    float playerMusicVolume = 1.0f;
    float playerEffectsVolume = 1.0f;
    std::array<GroupSettings, GroupCount> groups;
    std::array<std::atomic<float>, GroupCount> publishedVolumes {};
    std::vector<AudioEventList*> eventLists;
    std::vector<Voice*> activeVoices;
    std::vector<Voice*> releaseList;
    std::vector<Voice*> freePool;
};
