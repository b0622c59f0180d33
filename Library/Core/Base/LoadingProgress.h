// The progress of a long load, as the loaders report it.
//
// Loaders (casts, textures, model files, audio groups) report each finished
// item here. The loading screen, which stands above them all, sets itself as
// the reporter while it exists and counts the steps on its progress bar;
// without a reporter a report does nothing. Main thread only.
#pragma once

#include "Library/Core/Base/Delegate.h"

class LoadingProgress
{
public:
    // (steps, force): force redraws the loading screen at once.
    using Reporter = Delegate<void, int, bool>;

    static void SetReporter(const Reporter& reporter) { Current() = reporter; }
    static void Advance(int steps, bool force) { Current()(steps, force); }

private:
    static Reporter& Current()
    {
        static Reporter reporter;
        return reporter;
    }
};
