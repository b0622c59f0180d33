/*
 * Puts a mini-game's tuning and progress bar into its cast and takes them out again. The cast is
 * looked up by name on each call and handed back, so the game can treat its own objects the same
 * way.
 */
#include "Game/Activities/MiniGameCast.h"

#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"

Cast* MiniGameCast::AddTuning(const char* castName, Object& tuning, const char* tuningName)
{
    Cast* cast = CastManager::Instance()->GetCast(castName);
    if (cast != nullptr)
        cast->Add(&tuning, tuningName, false);
    return cast;
}

std::unique_ptr<ProgressBar> MiniGameCast::AddBar(Cast* cast)
{
    auto bar = std::make_unique<ProgressBar>();
    // The caller owns the bar, so Remove has to run before the bar is deleted.
    if (cast != nullptr)
        cast->Add(bar.get(), "Progress bar", false);
    return bar;
}

Cast* MiniGameCast::Remove(const char* castName, const Object& tuning, const ProgressBar* bar)
{
    Cast* cast = CastManager::Instance()->GetCast(castName);
    if (cast != nullptr) {
        cast->Remove(&tuning);
        cast->Remove(bar);
    }
    return cast;
}
