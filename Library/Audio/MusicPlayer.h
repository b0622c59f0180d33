// The music player, in the least form the application shell needs: told when
// a loading screen opens and finishes, and stopped at exit. It plays no
// music yet; the audio subsystem replaces it.
#pragma once

#include "Library/Core/Singleton.h"

class MusicPlayer : public Singleton<MusicPlayer>
{
public:
    // An empty operation in the real player as well.
    void SetLoading(bool loading) { }
    void Exit() { }
};
