// IntroParameter: the fade durations of the intro, in seconds: an image
// fades in and out over "ImageFading", the overlay over "OverlayFading", the
// flash rises over "FlashFadeIn" and falls over "FlashFadeOut". The intro
// state adds it to its cast "General" as "IntroParameter".
#pragma once

#include "Library/Core/Base/Object.h"

class IntroParameter : public Object
{
public:
    IntroParameter() = default;
    const char* GetClassName() const override { return "IntroParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    float imageFadingSeconds = 1.0f;
    float overlayFadingSeconds = 1.0f;
    float flashFadeInSeconds = 0.2f;
    float flashFadeOutSeconds = 0.4f;
};
