// StallScriptMaker: how the stalls, which stand below the scripts, start
// one: the script of that name from the script factory, with the stall's
// arguments put into its parameters under the scripts' names, run in the
// game's yard. It registers itself with StallScript from a static
// initialiser, so it is in place before any yard exists.
//
// Contract:
// - A name the factory does not know answers null (the factory says so).
// - A null avatar, horse, stall or bucket is left out of the parameters;
//   the script reads it as missing, as it would any name nobody set.
// - Main thread only.
#pragma once

#include "Game/Horses/StallScript.h"

class Script;

class StallScriptMaker : public StallScript
{
public:
    explicit StallScriptMaker(std::unique_ptr<Script> script);
    ~StallScriptMaker() override;

    static std::unique_ptr<StallScript> Make(const char* name, const Arguments& arguments);
    static void Fill(Script& script, const Arguments& arguments);

    void Update(float dt) override;
    bool IsFinished() const override;
    Script& GetScript() { return *script; }

private:
    std::unique_ptr<Script> script;
};
