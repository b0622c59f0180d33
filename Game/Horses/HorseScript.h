// HorseScript: one of the yard's scripted sequences as the folders below
// the scripts run it: a stall taking its horse out or feeding it, a paddock
// horse idling, walking or grazing, the avatar stroking, mounting or
// dismounting its horse. The scripts stand above the horses, so their owners
// start them through the maker the script engine registers: the owner names
// the script and hands over its parameters under the names the scripts read,
// and keeps the script it gets until it finishes.
//
// Contract:
// - Start answers null without a maker or for a name the maker does not
//   know; the owner then runs no script (the paddock tries again in a later
//   frame).
// - The started script holds a copy of the parameters it was given, which
//   GetParameters answers.
// - The owner calls Update once a frame and deletes the script once
//   IsFinished answers true.
// - Main thread only.
#pragma once

#include "Game/Horses/ScriptParameters.h"

#include <memory>

class HorseScript
{
public:
    using Maker = std::unique_ptr<HorseScript> (*)(const char* name, const ScriptParameters& parameters);

    virtual ~HorseScript() = default;

    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;
    virtual ScriptParameters& GetParameters() = 0;

    static void SetMaker(Maker newMaker) { maker = newMaker; }
    static Maker GetMaker() { return maker; }
    static std::unique_ptr<HorseScript> Start(const char* name, const ScriptParameters& parameters)
    {
        return maker != nullptr ? maker(name, parameters) : nullptr;
    }

private:
    static inline Maker maker = nullptr;
};
