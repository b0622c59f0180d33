// The paddock's scripts are the yard's scripts, made by name through the
// script registry and given the paddock's arguments by kind: the horse as
// model and as object, the path as object, the texts and the counts.
#include "Game/Horses/Horse.h"
#include "Game/Horses/PaddockScript.h"
#include "Game/Places/Scripts/Script.h"

#include <memory>

namespace {

class PaddockScriptMaker : public PaddockScript
{
public:
    explicit PaddockScriptMaker(Script* made)
        : script(made)
    {
    }

    void Update(float dt) override { script->Update(dt); }
    bool IsFinished() const override { return script->IsFinished(); }
    int GetScriptType() const override { return script->GetParameters().ints["scriptType"]; }

private:
    std::unique_ptr<Script> script;
};

PaddockScript* Make(const char* name, const PaddockScript::Arguments& arguments)
{
    Script* script = ScriptFactory::Instance()->Create(name, true);
    if (script == nullptr)
        return nullptr;
    ScriptParameters& p = script->GetParameters();
    p.models["horse"] = arguments.horse;
    p.objects["horse"] = arguments.horse;
    if (arguments.path != nullptr)
        p.objects["path"] = arguments.path;
    p.strings["horseAnim"] = arguments.horseAnim;
    p.strings["sfxName"] = arguments.sfxName;
    p.ints["loopCount"] = arguments.loopCount;
    p.ints["scriptType"] = arguments.scriptType;
    return new PaddockScriptMaker(script);
}

const bool registered = (PaddockScript::SetMaker(Make), true);

} // namespace
