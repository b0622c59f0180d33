// The sound engine, in the least form the application shell needs: it is
// started, updated every frame and stopped, and sits in the "misc" cast as
// an object. It plays nothing yet; the audio subsystem replaces this with
// the real engine of voices and sound groups.
#pragma once

#include "Library/Core/Object.h"
#include "Library/Core/Singleton.h"

class SoundEngine : public Object, public Singleton<SoundEngine>
{
public:
    void Init() { started = true; }
    void Update(float dt) { }
    void Exit() { started = false; }
    bool IsStarted() const { return started; }
    const char* GetClassName() const override { return "SoundEngine"; }

private:
    bool started = false;
};
