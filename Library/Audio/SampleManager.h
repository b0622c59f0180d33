// SampleManager: the sound device, the loaders of sound files, the cache of
// decoded sound by file path, and the sample sets the voices play from.
//
// Every loaded name gets a set of five samples (a buffer and four
// duplicates sharing its data) and a use count: loading a name again only
// counts one more use (the first load decides its sound), and the set goes
// once it has been unloaded as often as loaded. Each file is decoded once
// per run: the decoded PCM stays in the cache under its resolved path until
// Shutdown, also after every sample made from it is gone. A file that is
// missing or cannot be decoded still gives its name a set, holding one
// silent sample.
//
// On a machine without a sound device Init says so in one line and plays
// everything on a device nobody hears, so the game runs as it would with
// sound. Until Init succeeds (and after Shutdown) every operation does
// nothing and answers false or null.
// Both tables hold 512 entries and do not grow: a name beyond that is
// refused with an error line, and a file beyond that is decoded for each
// load instead of once (the cache's error line tells).
//
// Streams (music, voice-overs) are made with CreateMusicStream, which puts
// them on the list of live streams, and given back with ReleaseStream; the
// streams' timer callbacks touch a stream only while it is on that list.
// Shutdown releases the streams still live.
//
// Threads: main thread only, but for IsStreamValid and BeginRefill, which
// the streams' timer thread calls. One lock covers every change of the live
// list and a callback's check together with its taking the busy flag, so a
// release either comes before the check (the callback leaves the stream
// alone) or after the flag is taken (the release waits for the refill).
// Singleton; Init by the main program after the sound engine, Shutdown
// after it.
#pragma once

#include "Library/Audio/AudioStream.h"
#include "Library/Audio/Sample.h"
#include "Library/Audio/SampleData.h"
#include "Library/Audio/SampleLoader.h"
#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Platform/Sound/SoundDevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class SampleManager : public Singleton<SampleManager>
{
public:
    static constexpr int TableSlots = 512;
    static constexpr int CopiesPerName = 5;
    // Creation flags of Load and CreateSample.
    enum Flags
    {
        VolumeControl = 1,
        FrequencyControl = 2,
        PanControl = 4,
        Streamed = 16,
    };

    SampleManager();
    ~SampleManager() override;

    // The window is the render window (a PlatformWindow), whose focus the
    // sound follows; null in tests. True at once when already initialised.
    bool Init(void* window);
    void Shutdown();
    bool Load(const char* name, const char* file, int flags);
    void Unload(const char* name);
    // A sample of the name free to play: the first that is not playing, or,
    // when all are, the one furthest into its sound, stopped. Null when the
    // name has no samples. The manager keeps it.
    Sample* GetSample(const char* name);
    // One new sample of a file; the caller owns it. With the streamed flag,
    // what CreateStream makes.
    Sample* CreateSample(const char* name, const char* file, int flags);
    // A stream of the file (streamed, volume control) on the live list; null
    // when the manager is not initialised or no source takes the file.
    AudioStream* CreateMusicStream(const char* file);
    // A stream of the file over the first source that takes it, with a
    // buffer for one second of its sound (none when the source did not
    // open: a silent stream). The name is not used; the live list is not
    // touched.
    AudioStream* CreateStream(const char* name, const char* file, int flags);
    // Off the live list, stopped when playing, deleted.
    void ReleaseStream(AudioStream* stream);
    // Whether the manager is initialised and the stream is live.
    bool IsStreamValid(AudioStream* stream);
    // A timer callback's way in: under the list's lock, whether the stream
    // is valid and its busy flag could be taken.
    bool BeginRefill(AudioStream* stream);
    // A buffer holding the record's PCM (zeros when it has none), or null.
    std::unique_ptr<Snd::SoundBuffer> CreateSoundBuffer(const SampleData& data, int flags);
    // Deletes every sample of every set and releases every live stream.
    void ReleaseAll();

    // The device the next Init takes instead of opening the speakers; tests
    // hand in a NullSoundDevice.
    void UseDevice(std::unique_ptr<Snd::SoundDevice> device);
    Snd::SoundDevice* GetDevice() const { return device.get(); }
    bool IsInitialized() const { return initialised; }
    // How often the name is loaded now, and how many samples it has.
    int GetUseCount(const char* name) const;
    int GetSampleCount(const char* name) const;
    int GetLiveStreamCount();

private:
    struct SampleSet
    {
        int useCount = 0;
        std::vector<Sample*> samples;
    };

    bool OpenDevice(void* window);
    void CreateLoaders();
    void FreeLoaders();
    SampleLoader* FindLoader(const char* file) const;
    // The cached record of the path, decoding the file on first use. A
    // record the full cache refused is left in uncached for the caller.
    const SampleData* FindRecord(const String& path, const char* file, SampleData& uncached);
    void DeleteSet(SampleSet* set);
    // The first registered stream source that takes the file, or null.
    static std::unique_ptr<StreamSource> FindStreamSource(const char* file);
    // IsStreamValid with the list's lock held.
    bool IsLive(AudioStream* stream) const;

    std::unique_ptr<HashMap<String, SampleData>> decoded;
    std::unique_ptr<Snd::SoundDevice> device;
    std::unique_ptr<Snd::SoundDevice> nextDevice;
    std::atomic<bool> initialised { false };
    std::vector<SampleLoader*> loaders;
    std::unique_ptr<HashMap<String, SampleSet*>> sets;
    std::mutex streamsMutex;
    std::vector<AudioStream*> liveStreams;
};
