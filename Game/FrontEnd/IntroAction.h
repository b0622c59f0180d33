// IntroAction: one step of the intro sequence, read from the intro's
// settings file as a dynamic object of the cast "IntroAnimation". It waits
// "Delay" seconds after the step before it, then the intro state performs
// its "Command" with its "Parameter". The element itself neither moves nor
// draws anything.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Objects/GameElement.h"

class IntroAction : public GameElement
{
public:
    // The positions of the editor's command list.
    enum Command
    {
        ChangeCamera = 0,
        StopCamera = 1,
        ShowImage = 2,
        HideImage = 3,
        PlaySound = 4,
        ShowOverlay = 5,
        PlayStream = 6,
        StopStream = 7,
        None = 8,
    };

    const char* GetClassName() const override { return "IntroAction"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override { }
    void Render() override { }

    float GetDelay() const { return delay; }
    int GetCommand() const { return command; }
    String& GetParameter() { return parameter; }

private:
    float delay = 10.0f;
    int command = ChangeCamera;
    String parameter = "Introcam01 1.0";
};
