// GameStateParameter: the tuning that each game state carries in its own
// settings file: how fast the game clock runs while the state runs, how much
// game time leaving the state costs, and whether its head-up display shows
// the clock.
//
// One object serves every state: each state adds it to its own cast as
// "GameStateParameter" when it starts (the engine's state base asks the game
// for it by a hook registered here), and the object is put back to its
// defaults at that moment, game clock included, so a state whose settings
// leave it out never runs at the speed of the state before it. Reading the
// settings hands "TimeFactor" to the game clock.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

class GameStateParameter : public Singleton<GameStateParameter>, public Object
{
public:
    GameStateParameter() = default;
    const char* GetClassName() const override { return "GameStateParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // The defaults, and the game clock at "TimeFactor" 1.
    void Reset();

    float GetTimeFactor() const { return timeFactor; }
    float GetFixedTime() const { return fixedTime; }
    bool IsTimeShownInHud() const { return showTimeInHud; }

    // For settings files made in code; the game clock follows only when the
    // settings are read.
    void SetTimeFactor(float factor) { timeFactor = factor; }

private:
    float timeFactor = 1.0f;
    float fixedTime = 0.0f;
    bool showTimeInHud = false;
};
