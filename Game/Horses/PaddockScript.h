// PaddockScript: one of the yard's scripted sequences as the paddock runs
// it (standing idle, walking a path, grazing). The scripts stand above the
// horses, so the paddock starts them through the maker the script engine
// registers: it names the script and hands over the arguments, and keeps
// the script it gets until it finishes.
//
// Contract:
// - Start answers null without a maker or for a name the maker does not
//   know; the paddock then tries again in a later frame.
// - A script reports the "scriptType" it was started with.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"

class Horse;
class Path;

class PaddockScript
{
public:
    // What the paddock gives a script: the horse (as model and object),
    // the path it walks, the idle animation and its sound, how often it
    // grazes, and the kind of script it is.
    struct Arguments
    {
        Horse* horse = nullptr;
        Path* path = nullptr;
        String horseAnim;
        String sfxName;
        int loopCount = 0;
        int scriptType = 0;
    };
    using Maker = PaddockScript* (*)(const char* name, const Arguments& arguments);

    virtual ~PaddockScript() = default;

    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;
    virtual int GetScriptType() const = 0;

    static void SetMaker(Maker newMaker) { maker = newMaker; }
    static Maker GetMaker() { return maker; }
    static PaddockScript* Start(const char* name, const Arguments& arguments)
    {
        return maker != nullptr ? maker(name, arguments) : nullptr;
    }

private:
    static inline Maker maker = nullptr;
};
