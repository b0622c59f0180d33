/*
 * Plays one music stream at a time and changes cues by fading. The table turns a cue into a file.
 * Play replaces the stream at once, while ChangeMusic during playback only notes the wanted cue,
 * and Update lowers the level frame by frame until it can call Play for it. Streams are made by
 * the sample manager and go back to it through ReleaseStream.
 */
#include "Library/Audio/MusicPlayer.h"

#include "Library/Audio/AudioStream.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundListFile.h"
#include "Library/Core/Base/Debug.h"

#include <algorithm>
#include <vector>

MusicPlayer::MusicPlayer()
    : cues(std::make_unique<HashMap<String, String>>(CueSlots))
{
}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::LoadMusicList(const char* file)
{
    cues = std::make_unique<HashMap<String, String>>(CueSlots);
    std::vector<SoundListFile::Entry> entries;
    if (!SoundListFile::Read(file, entries)) {
        Debug::Warning("MusicPlayer::LoadMusicList: no music list <%s>, there is no music\n", file);
        return;
    }
    for (const SoundListFile::Entry& entry : entries) {
        // Checked before the count, so a repeated cue in a full table is passed over without the
        // warning.
        if (HasCue(entry.name.CStr()))
            continue;
        if (cues->Count() == CueSlots) {
            Debug::Warning("MusicPlayer::LoadMusicList: more than %d cues in <%s>, <%s> is left out\n", CueSlots, file,
                entry.name.CStr());
            continue;
        }
        cues->Insert(entry.name, entry.file);
    }
}

bool MusicPlayer::HasCue(const char* cue) const
{
    return cues->Contains(cue);
}

void MusicPlayer::Play(const char* cue, bool loop)
{
    const HashMap<String, String>::Slot* entry = cues->Get(cue);
    if (entry == nullptr) {
        Debug::Print("Error: music could not be found to start play %s\n", cue);
        return;
    }
    // The old stream goes only after the cue was found, so an unknown cue leaves the running music
    // alone. If the new stream cannot be made, there is no music afterwards.
    ReleaseStream();
    stream = SampleManager::Instance()->CreateMusicStream(entry->value.CStr());
    if (stream == nullptr) {
        Debug::Error("MusicPlayer::Play: Failed to create audio stream <%s>!\n", entry->value.CStr());
        return;
    }
    currentCue = cue;
    level = 1.0f;
    fadeState = NoFade;
    stream->Rewind();
    // Set before Play, because the stream's first refill already applies the volume it finds.
    SetStreamVolume(level * StreamVolume);
    stream->Play(loop);
    SetStreamVolume(level * StreamVolume);
}

void MusicPlayer::ChangeMusic(const char* cue, bool loop)
{
    if (stream == nullptr || !stream->IsPlaying()) {
        Play(cue, loop);
        return;
    }
    if (!(currentCue == cue)) {
        // The level stays where it is, so a change in the middle of a fade-in goes down from
        // there: from 0.5 at 0.4 a second the fade takes 1.25 s.
        fadeSpeed = ChangeFadeSpeed;
        fadeState = FadingOut;
        pendingCue = cue;
        pendingLoop = loop;
        return;
    }
    pendingCue = String();
    // Turns the fade around at the present level; FadeIn would first drop the music to silence.
    if (fadeState == FadingOut)
        fadeState = FadingIn;
}

void MusicPlayer::FadeOut(float speed)
{
    if (stream == nullptr)
        return;
    fadeSpeed = speed;
    fadeState = FadingOut;
}

void MusicPlayer::FadeIn(float speed)
{
    if (stream == nullptr)
        return;
    fadeSpeed = speed;
    level = 0.0f;
    SetStreamVolume(0.0f);
    fadeState = FadingIn;
}

void MusicPlayer::Stop()
{
    ReleaseStream();
}

void MusicPlayer::ReleaseStream()
{
    if (stream == nullptr)
        return;
    stream->Stop();
    SampleManager::Instance()->ReleaseStream(stream);
    stream = nullptr;
}

void MusicPlayer::SetStreamVolume(float volume)
{
    if (stream != nullptr)
        stream->SetVolume(volume);
}

void MusicPlayer::Update(float dt)
{
    if (stream == nullptr)
        return;
    if (fadeState == FadingIn)
        level = std::min(level + dt * fadeSpeed, 1.0f);
    if (fadeState == FadingOut) {
        level -= dt * fadeSpeed;
        if (level < 0.0f) {
            level = 0.0f;
            // Without a waiting cue the stream plays on at level 0.
            if (pendingCue.Length() > 0) {
                // Play resets the level to 1 and ends the fade, so FadeIn has to follow it. The
                // waiting cue is cleared only after Play has used its text. If Play does not know
                // the cue, the old stream is still there and FadeIn brings it back up.
                Play(pendingCue.CStr(), pendingLoop);
                pendingCue = String();
                FadeIn(fadeSpeed);
            }
        }
    }
    if (fadeState == NoFade) {
        SetStreamVolume(StreamVolume);
        return;
    }
    SetStreamVolume(std::clamp(level * StreamVolume, 0.0f, StreamVolume));
}

void MusicPlayer::ResetStreamVolume()
{
    SetStreamVolume(StreamVolume);
}

void MusicPlayer::Shutdown()
{
    ReleaseStream();
    cues = std::make_unique<HashMap<String, String>>(CueSlots);
    currentCue = String();
    pendingCue = String();
}
