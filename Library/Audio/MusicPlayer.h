// MusicPlayer: the background music, one streamed Ogg Vorbis file at a time,
// chosen by a cue name.
//
// The music list "<CP>\Sfx\music.txt" (read by LoadMusicList, in the form
// SoundListFile reads) maps at most 64 cue names to files; a cue listed
// twice keeps its first file, a 65th is left out with a warning, and a
// missing list leaves the table empty with a warning. States ask for a cue
// with ChangeMusic: the running cue goes on untouched, another fades the
// running music out at 0.4 a second and the new one in (2.5 s each way from
// full level); asking again during the fade-out replaces the waiting cue,
// and asking for the running cue brings it back. Without music playing (or
// once a cue that did not loop has ended) the cue starts at once. The music
// plays at 0.6 of its level, times the music group's volume (which the
// stream applies), so sound effects stay on top of it. Fades advance only
// in Update; OnLoadingScreen does nothing.
//
// Threads: main thread only (the stream refills itself on the timer
// thread). Singleton; updated by the sound engine, shut down at exit.
#pragma once

#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <memory>

class AudioStream;

class MusicPlayer : public Singleton<MusicPlayer>
{
public:
    static constexpr int CueSlots = 64;
    static constexpr float StreamVolume = 0.6f;
    static constexpr float ChangeFadeSpeed = 0.4f;
    enum FadeState
    {
        NoFade = 0,
        FadingIn = 1,
        FadingOut = 2,
    };

    MusicPlayer();
    ~MusicPlayer() override;

    // Empties the cue table and fills it from the file.
    void LoadMusicList(const char* file);
    bool HasCue(const char* cue) const;
    // Starts the cue at once, without a fade.
    void Play(const char* cue, bool loop);
    // Switches to the cue with a fade, or keeps it when it is playing.
    void ChangeMusic(const char* cue, bool loop);
    // With a stream: fades out at speed (level per second).
    void FadeOut(float speed);
    // With a stream: rises from silence at speed.
    void FadeIn(float speed);
    // Stops and releases the stream at once.
    void Stop();
    void Update(float dt);
    void ResetStreamVolume();
    // An empty operation: the music plays on under the loading screen.
    void OnLoadingScreen(bool shown) { }
    // Stops and releases the stream and frees the cue table.
    void Shutdown();

    AudioStream* GetStream() const { return stream; }
    float GetLevel() const { return level; }
    float GetFadeSpeed() const { return fadeSpeed; }
    FadeState GetFadeState() const { return fadeState; }
    const String& GetCurrentCue() const { return currentCue; }
    const String& GetPendingCue() const { return pendingCue; }
    int GetCueCount() const { return cues->Count(); }

private:
    void ReleaseStream();
    void SetStreamVolume(float volume);

    std::unique_ptr<HashMap<String, String>> cues;
    AudioStream* stream = nullptr;
    float fadeSpeed = 0.1f;
    float level = 1.0f;
    FadeState fadeState = NoFade;
    String currentCue;
    String pendingCue;
    bool pendingLoop = false;
};
