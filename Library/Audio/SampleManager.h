// The sample manager, in the least form the application shell needs: started
// with the render window and stopped at exit. It caches nothing yet; the
// audio subsystem replaces it with the real loaders and sample cache.
#pragma once

#include "Library/Core/Singleton.h"

class SampleManager : public Singleton<SampleManager>
{
public:
    void Init(void* window) { started = true; }
    void Exit() { started = false; }
    bool IsStarted() const { return started; }

private:
    bool started = false;
};
