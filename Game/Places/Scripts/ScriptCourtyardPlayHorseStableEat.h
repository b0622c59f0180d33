// ScriptCourtyardPlayHorseStableEat: the horse in its stall turns to the
// trough, drops its head to eat for "eatTime" seconds, lifts it and turns
// back. A stall starts it when feeding begins.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardPlayHorseStableEat : public Script
{
protected:
    void Body() override;

private:
    // The stall idles that may still run when the meal begins.
    static constexpr const char* StableIdles[] = { "GenericHorse_ShakeMane", "GenericHorse_Stomp_FL",
        "GenericHorse_Stomp_FR", "GenericHorse_Stomp_RL", "GenericHorse_Stomp_RR", "GenericHorse_SniffGround",
        "GenericHorse_gnaw_leg", "GenericHorse_Scrabble", "GenericHorse_Rearup", "GenericHorse_SnortA" };
};
