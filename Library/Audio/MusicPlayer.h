// The music player, in the least form the rest of the engine needs: told
// when a loading screen opens and finishes, updated with the sound engine,
// told when the music volume changes, and shut down at exit. It plays no
// music yet; the streamed music replaces it.
#pragma once

#include "Library/Core/Singleton.h"

class MusicPlayer : public Singleton<MusicPlayer>
{
public:
    // An empty operation in the real player as well.
    void OnLoadingScreen(bool loading) { }
    void Update(float dt) { }
    void ResetStreamVolume() { }
    void Shutdown() { }
};
