/*
 * Ties the four intro fade durations to their settings keys; a key renamed here would no longer
 * match the values in existing settings files.
 */
#include "Game/Data/IntroParameter.h"

#include "Library/Core/Data/Serializer.h"

void IntroParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("IntroParameter", name);
    serializer.SerializeFloat("ImageFading", imageFadingSeconds);
    serializer.SerializeFloat("OverlayFading", overlayFadingSeconds);
    serializer.SerializeFloat("FlashFadeIn", flashFadeInSeconds);
    serializer.SerializeFloat("FlashFadeOut", flashFadeOutSeconds);
    serializer.EndGroup();
}
