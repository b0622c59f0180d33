/*
 * Opens the sound device, decodes files into a cache and hands out samples and streams built on
 * device buffers. Load goes through CreateSample and FindRecord to CreateSoundBuffer, which copies
 * the cached PCM into a buffer, and then duplicates that buffer; GetSample later picks among the
 * copies. Music takes another path: CreateStream joins a StreamSource to a zeroed buffer, and
 * streamsMutex guards the list through which the timer thread checks a stream before refilling it.
 * Shutdown takes everything down in an order its steps depend on.
 */
#include "Library/Audio/SampleManager.h"

#include "Library/Audio/StreamSource.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Platform/Sound/SdlSoundDevice.h"
#include "Library/Platform/Window/PlatformWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Adds up and frees the PCM of every record; answers the bytes freed.
int FreeRecords(HashMap<String, SampleData>& cache)
{
    // Resetting each record drops its freed pointer, so a second pass over the same table frees
    // nothing twice.
    int total = 0;
    for (int i = cache.Begin(); i != cache.End(); i = cache.Next(i)) {
        total += cache.At(i).value.bytes;
        std::free(cache.At(i).value.data);
        cache.At(i).value = SampleData();
    }
    return total;
}

} // namespace

SampleManager::SampleManager()
    : decoded(std::make_unique<HashMap<String, SampleData>>(TableSlots))
    , sets(std::make_unique<HashMap<String, SampleSet*>>(TableSlots))
{
}

SampleManager::~SampleManager()
{
    ReleaseAll();
    FreeRecords(*decoded);
    FreeLoaders();
}

void SampleManager::UseDevice(std::unique_ptr<Snd::SoundDevice> next)
{
    nextDevice = std::move(next);
}

bool SampleManager::Init(void* window)
{
    if (initialised)
        return true;
    SampleLoaderFactory::Instance()->Dump("Registered Sample Loading types");
    CreateLoaders();
    if (!OpenDevice(window))
        return false;
    Debug::Print("SampleManager: DirectSound successfully initialized!\n");
    initialised = true;
    return true;
}

void SampleManager::CreateLoaders()
{
    // A failed Init may be tried again; its loaders are not kept twice.
    FreeLoaders();
    const SampleLoaderFactory* registry = SampleLoaderFactory::Instance();
    for (int i = registry->Begin(); i != registry->End(); i = registry->Next(i))
        loaders.push_back(registry->Create(registry->NameAt(i), true));
}

void SampleManager::FreeLoaders()
{
    for (SampleLoader* loader : loaders)
        delete loader;
    loaders.clear();
}

bool SampleManager::OpenDevice(void* window)
{
    // Moving the handed-in device out uses it up: should Init fail and be tried again, the next
    // attempt opens the real one unless UseDevice is called again.
    std::unique_ptr<Snd::SoundDevice> made = std::move(nextDevice);
    Snd::SoundResult result = made != nullptr ? Snd::SoundResult::Ok : Snd::SdlSoundDevice::Open(made);
    if (result == Snd::SoundResult::NoDevice) {
        Debug::Print("SampleManager: no sound device; the game runs silent\n");
        result = Snd::SdlSoundDevice::OpenSilent(made);
    }
    if (!Snd::Succeeded(result)) {
        Debug::Error("SampleManager: DirectSoundCreate HEX:(%x)\n", static_cast<unsigned>(result));
        return false;
    }
    SDL_Window* focus = window != nullptr ? static_cast<PlatformWindow*>(window)->GetSdlWindow() : nullptr;
    result = made->SetCooperativeLevel(focus, Snd::CooperativePriority);
    if (!Snd::Succeeded(result)) {
        Debug::Error("SampleManager: SetCooperativeLevel HEX:(%x)\n", static_cast<unsigned>(result));
        return false;
    }
    device = std::move(made);
    return true;
}

void SampleManager::Shutdown()
{
    if (!initialised)
        return;
    const int total = FreeRecords(*decoded);
    // The new table leaves no zeroed records behind; without it a Load after the next Init would
    // find them and make silent samples.
    decoded = std::make_unique<HashMap<String, SampleData>>(TableSlots);
    Debug::Print("SOUND: Total cached memory: %d\n", total);
    FreeLoaders();
    // Has to run while initialised is still true: ReleaseStream does nothing otherwise, and the
    // loop in ReleaseAll would never see the list get shorter. The device goes afterwards because
    // samples and streams hold buffers made by it.
    ReleaseAll();
    device.reset();
    initialised = false;
}

void SampleManager::ReleaseAll()
{
    for (int i = sets->Begin(); i != sets->End(); i = sets->Next(i))
        DeleteSet(sets->At(i).value);
    sets = std::make_unique<HashMap<String, SampleSet*>>(TableSlots);
    // Takes the first stream anew each round, since ReleaseStream removes it from the list. The
    // guard ends before that call because ReleaseStream locks the same mutex, which a thread
    // cannot lock twice.
    for (AudioStream* stream = nullptr;;) {
        {
            const std::lock_guard<std::mutex> guard(streamsMutex);
            if (liveStreams.empty())
                break;
            stream = liveStreams.front();
        }
        ReleaseStream(stream);
    }
}

void SampleManager::DeleteSet(SampleSet* set)
{
    for (Sample* sample : set->samples)
        delete sample;
    delete set;
}

bool SampleManager::Load(const char* name, const char* file, int flags)
{
    if (!initialised)
        return false;
    if (HashMap<String, SampleSet*>::Slot* found = sets->Get(name)) {
        ++found->value->useCount;
        return true;
    }
    auto* set = new SampleSet();
    set->useCount = 1;
    set->samples.reserve(CopiesPerName);
    // Entered before anything is decoded, so a full table refuses the name without the cost of
    // reading its file.
    if (!sets->Insert(name, set)) {
        delete set;
        return false;
    }
    Sample* sample = CreateSample(name, file, flags);
    if (sample == nullptr) {
        Debug::Error("SampleManager::Load could not load filename %s\n", file);
        return false;
    }
    set->samples.push_back(sample);
    // Counts from 1 for the sample already made, so up to four duplicates follow. One that fails
    // is left out and the set has fewer copies; a silent sample gets none.
    for (int copy = 1; copy < CopiesPerName && sample->GetBuffer() != nullptr; ++copy) {
        std::unique_ptr<Snd::SoundBuffer> duplicate;
        if (Snd::Succeeded(device->DuplicateSoundBuffer(*sample->GetBuffer(), duplicate)))
            set->samples.push_back(new Sample(std::move(duplicate), sample->GetDuration()));
    }
    return true;
}

void SampleManager::Unload(const char* name)
{
    HashMap<String, SampleSet*>::Slot* found = sets->Get(name);
    if (found == nullptr)
        return;
    SampleSet* set = found->value;
    // A name loaded twice goes from 2 to 1 here and stays; the next Unload deletes its samples, so
    // pointers from GetSample end with it.
    if (set->useCount > 1) {
        --set->useCount;
        return;
    }
    DeleteSet(set);
    sets->Remove(name);
}

Sample* SampleManager::GetSample(const char* name)
{
    if (!initialised)
        return nullptr;
    const HashMap<String, SampleSet*>::Slot* found = sets->Get(name);
    if (found == nullptr || found->value->samples.empty())
        return nullptr;
    const std::vector<Sample*>& samples = found->value->samples;
    for (Sample* sample : samples) {
        if (!sample->IsPlaying())
            return sample;
    }
    // All are playing: the one furthest into its sound starts over; when no
    // cursor is past 0, the first.
    Sample* furthest = samples.front();
    int furthestCursor = 0;
    for (Sample* sample : samples) {
        int play = 0;
        int write = 0;
        if (sample->GetBuffer() != nullptr && Snd::Succeeded(sample->GetBuffer()->GetCurrentPosition(play, write))
            && play > furthestCursor) {
            furthest = sample;
            furthestCursor = play;
        }
    }
    furthest->Stop();
    return furthest;
}

SampleLoader* SampleManager::FindLoader(const char* file) const
{
    for (SampleLoader* loader : loaders) {
        if (loader != nullptr && loader->CanLoad(file))
            return loader;
    }
    return nullptr;
}

const SampleData* SampleManager::FindRecord(const String& path, const char* file, SampleData& uncached)
{
    // The cache goes by the resolved path, while the loader gets the name as the caller gave it.
    if (const HashMap<String, SampleData>::Slot* cached = decoded->Get(path))
        return &cached->value;
    SampleLoader* loader = FindLoader(file);
    if (loader == nullptr)
        return nullptr;
    // A failed load is cached too (zeroed), so a broken file is tried once.
    SampleData record;
    loader->Load(file, record);
    // With the cache full the caller gets the record, and its PCM to free, through uncached.
    if (!decoded->Insert(path, record)) {
        uncached = record;
        return &uncached;
    }
    // Looked up again because record is a local that ends with this call; the pointer has to be to
    // the cached entry.
    return &decoded->Get(path)->value;
}

Sample* SampleManager::CreateSample(const char* name, const char* file, int flags)
{
    if ((flags & Streamed) != 0)
        return CreateStream(name, file, flags);
    const String path = FileSystem::Instance()->ResolvePath(file);
    SampleData uncached;
    const SampleData* record = FindRecord(path, file, uncached);
    if (record == nullptr)
        return new Sample(nullptr, 0.0f);
    // A zeroed record from a failed load has size 0, for which CreateSoundBuffer answers null, so
    // the sample is silent with duration 0.
    auto* sample = new Sample(CreateSoundBuffer(*record, flags), record->Duration());
    // The buffer has its own copy by now. For a cached record uncached.data is still null, and
    // freeing null does nothing.
    std::free(uncached.data);
    return sample;
}

std::unique_ptr<Snd::SoundBuffer> SampleManager::CreateSoundBuffer(const SampleData& data, int flags)
{
    if (!initialised)
        return nullptr;
    const Snd::SoundFormat format { data.channels, data.rate, data.bits };
    // Multiplied in 64 bits so that a large sound cannot wrap past the limit check; 22050 stereo
    // frames of 16 bits come to 88200 bytes.
    const long long size = static_cast<long long>(data.frames) * data.channels * data.bits / 8;
    std::unique_ptr<Snd::SoundBuffer> buffer;
    Snd::SoundResult result = size > 0 && size <= Snd::MaxBufferBytes ? device->CreateSoundBuffer(format,
                                  static_cast<int>(size), static_cast<uint32_t>(flags) & Snd::BufferCaps::All, buffer)
                                                                      : Snd::SoundResult::InvalidParameter;
    if (!Snd::Succeeded(result)) {
        Debug::Error("SampleManager::CreateSoundBuffer: %x\n", static_cast<unsigned>(result));
        return nullptr;
    }
    // Starts close to silence. The Sample constructor does not apply its stored volume of 1, so
    // the buffer stays this quiet until SetVolume is called.
    buffer->SetVolume(-9999);
    void* first = nullptr;
    void* second = nullptr;
    int firstBytes = 0;
    int secondBytes = 0;
    // Locks the whole buffer from its start. The copy goes into the first region and is limited to
    // the smaller of region and data, so neither is overrun.
    result = buffer->Lock(0, buffer->GetSize(), first, firstBytes, second, secondBytes);
    if (!Snd::Succeeded(result)) {
        Debug::Error("SampleManager::Lock: %x\n", static_cast<unsigned>(result));
        return nullptr;
    }
    // Streams arrive without data; their buffer keeps the zeros it was made with.
    if (data.data != nullptr)
        std::memcpy(first, data.data, static_cast<size_t>(std::min(firstBytes, data.bytes)));
    result = buffer->Unlock(first, firstBytes, second, secondBytes);
    if (!Snd::Succeeded(result)) {
        Debug::Error("SampleManager::Unlock: %x\n", static_cast<unsigned>(result));
        return nullptr;
    }
    return buffer;
}

int SampleManager::GetUseCount(const char* name) const
{
    const HashMap<String, SampleSet*>::Slot* found = sets->Get(name);
    return found != nullptr ? found->value->useCount : 0;
}

int SampleManager::GetSampleCount(const char* name) const
{
    const HashMap<String, SampleSet*>::Slot* found = sets->Get(name);
    return found != nullptr ? static_cast<int>(found->value->samples.size()) : 0;
}

AudioStream* SampleManager::CreateMusicStream(const char* file)
{
    if (!initialised)
        return nullptr;
    AudioStream* stream = CreateStream(nullptr, file, Streamed | VolumeControl);
    if (stream != nullptr) {
        const std::lock_guard<std::mutex> guard(streamsMutex);
        liveStreams.push_back(stream);
    }
    return stream;
}

std::unique_ptr<StreamSource> SampleManager::FindStreamSource(const char* file)
{
    const StreamSourceFactory* registry = StreamSourceFactory::Instance();
    for (int i = registry->Begin(); i != registry->End(); i = registry->Next(i)) {
        std::unique_ptr<StreamSource> source(registry->Create(registry->NameAt(i), true));
        if (source != nullptr && source->CanOpen(file))
            return source;
    }
    return nullptr;
}

AudioStream* SampleManager::CreateStream(const char* name, const char* file, int flags)
{
    if (!initialised)
        return nullptr;
    std::unique_ptr<StreamSource> source = FindStreamSource(file);
    if (source == nullptr) {
        Debug::Error("SampleManager::Load could not load filename %s\n", file);
        return nullptr;
    }
    // A source that did not open leaves the format zeroed (and has said
    // why): no buffer is asked for, and the stream stays silent.
    SampleData format;
    source->Open(file, format);
    // One second of sound has as many frames as the rate: 44100 stereo frames of 16 bits make
    // 176400 bytes. With a zeroed format the product is 0 and the buffer is skipped.
    format.frames = format.rate;
    const long long secondBytes = static_cast<long long>(format.bits) / 8 * format.channels * format.rate;
    std::unique_ptr<Snd::SoundBuffer> buffer;
    if (secondBytes > 0 && secondBytes <= Snd::MaxBufferBytes) {
        // Set so that Duration below answers 1 second, the length of the buffer and not of the
        // file.
        format.bytes = static_cast<int>(secondBytes);
        buffer = CreateSoundBuffer(format, flags);
    }
    return new AudioStream(std::move(source), std::move(buffer), format.Duration());
}

void SampleManager::ReleaseStream(AudioStream* stream)
{
    if (!initialised)
        return;
    {
        // Off the list before it is stopped and deleted, so a timer callback arriving later fails
        // IsLive and leaves the pointer alone. The guard ends before Stop, so callbacks are not
        // kept waiting for the lock meanwhile.
        const std::lock_guard<std::mutex> guard(streamsMutex);
        std::erase(liveStreams, stream);
    }
    if (stream == nullptr)
        return;
    if (stream->IsPlaying())
        stream->Stop();
    delete stream;
}

// Compares addresses without looking into the stream, so a pointer to one already deleted may be
// asked about. The caller holds streamsMutex.
bool SampleManager::IsLive(AudioStream* stream) const
{
    if (initialised && std::find(liveStreams.begin(), liveStreams.end(), stream) != liveStreams.end())
        return true;
    Debug::Print("SampleManager::IsStreamValid stream %x not valid\n",
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(stream)));
    return false;
}

bool SampleManager::IsStreamValid(AudioStream* stream)
{
    const std::lock_guard<std::mutex> guard(streamsMutex);
    // The answer can be out of date once the lock is gone, which is why a refill has to go through
    // BeginRefill.
    return IsLive(stream);
}

bool SampleManager::BeginRefill(AudioStream* stream)
{
    const std::lock_guard<std::mutex> guard(streamsMutex);
    // IsLive comes first: TryTakeBusy is called on the stream itself, which must still exist.
    return IsLive(stream) && stream->TryTakeBusy();
}

int SampleManager::GetLiveStreamCount()
{
    const std::lock_guard<std::mutex> guard(streamsMutex);
    return static_cast<int>(liveStreams.size());
}
