// The avatar's activity scripts: the horses' folder asks for them through
// ActivityScript's maker, which this file registers, and each runs as a
// script of the factory in the yard's world.
#include "Game/Horses/ActivityScript.h"
#include "Game/Horses/Horse.h"
#include "Game/Places/Scripts/Script.h"

namespace {

class ScriptedActivity : public ActivityScript
{
public:
    explicit ScriptedActivity(std::unique_ptr<Script> body)
        : script(std::move(body))
    {
    }

    void Update(float dt) override { script->Update(dt); }
    bool IsFinished() const override { return script->IsFinished(); }

private:
    std::unique_ptr<Script> script;
};

void Fill(ScriptParameters& p, const ActivityScript::Parameters& from)
{
    p.models["avatar"] = from.avatar;
    p.models["horse"] = from.horse;
    p.objects["horse"] = from.horse;
    p.objects["tack"] = from.tack;
    p.positions["initial"] = from.initial;
    p.positions["target"] = from.target;
    if (from.hasTargetOrientation)
        p.orientations["target_orientation"] = from.targetOrientation;
    p.strings["avatarAnim"] = from.avatarAnim;
    p.strings["horseAnim"] = from.horseAnim;
    p.strings["tackAnim"] = from.tackAnim;
}

std::unique_ptr<ActivityScript> MakeActivity(const char* name, const ActivityScript::Parameters& parameters)
{
    std::unique_ptr<Script> script(ScriptFactory::Instance()->Create(name, true));
    if (script == nullptr)
        return nullptr;
    Fill(script->GetParameters(), parameters);
    return std::make_unique<ScriptedActivity>(std::move(script));
}

const bool registered = (ActivityScript::SetMaker(MakeActivity), true);

} // namespace
