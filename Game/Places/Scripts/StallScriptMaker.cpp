/*
 * Connects the stalls to the script factory: Make builds the named script, Fill copies the
 * argument struct into the script's parameter maps, and the object handed back forwards Update and
 * IsFinished to the script it owns. Filling happens before wrapping, so no Update through the
 * wrapper can run on parameters that are not yet set.
 */
#include "Game/Places/Scripts/StallScriptMaker.h"

#include "Game/Horses/Horse.h"
#include "Game/Places/Scripts/Script.h"

namespace {

// The lambda runs while the program's statics are initialised; the bool is there just to give it
// something to initialise.
const bool registered = [] {
    StallScript::SetMaker(&StallScriptMaker::Make);
    return true;
}();

} // namespace

StallScriptMaker::StallScriptMaker(std::unique_ptr<Script> script)
    : script(std::move(script))
{
}

StallScriptMaker::~StallScriptMaker() = default;

std::unique_ptr<StallScript> StallScriptMaker::Make(const char* name, const Arguments& arguments)
{
    std::unique_ptr<Script> script(ScriptFactory::Instance()->Create(name, true));
    if (script == nullptr)
        return nullptr;
    Fill(*script, arguments);
    return std::make_unique<StallScriptMaker>(std::move(script));
}

void StallScriptMaker::Fill(Script& script, const Arguments& a)
{
    ScriptParameters& p = script.GetParameters();
    if (a.avatar != nullptr)
        p.models["avatar"] = a.avatar;
    if (a.horse != nullptr) {
        // The horse goes in twice under one key, so a script can fetch it as a model or as an
        // object.
        p.models["horse"] = a.horse;
        p.objects["horse"] = a.horse;
    }
    if (a.stall != nullptr)
        p.objects["stall"] = a.stall;
    if (a.bucket != nullptr)
        p.objects["bucket"] = a.bucket;
    // Plain values are set unconditionally: a zero id or an empty text is stored as such, while a
    // null pointer leaves its key unset.
    p.ints["horseId"] = a.horseId;
    p.ints["itemId"] = a.itemId;
    p.floats["eatTime"] = a.eatTime;
    p.positions["wayPoint1"] = a.wayPoints[0];
    p.positions["wayPoint2"] = a.wayPoints[1];
    p.positions["wayPoint3"] = a.wayPoints[2];
    p.positions["target"] = a.target;
    p.positions["initial"] = a.initial;
    p.positions["sfxPos"] = a.sfxPos;
    p.orientations["target_orientation"] = a.targetOrientation;
    // The table holds addresses of the strings in a, so each text is copied once, on assignment.
    const std::pair<const char*, const String*> texts[] = { { "horseAnim", &a.horseAnim },
        { "sfxName", &a.sfxName }, { "avatarAnimStart", &a.avatarAnimStart },
        { "bucketAnimStart", &a.bucketAnimStart }, { "avatarAnimLoop", &a.avatarAnimLoop },
        { "bucketAnimLoop", &a.bucketAnimLoop }, { "avatarAnimEnd", &a.avatarAnimEnd },
        { "bucketAnimEnd", &a.bucketAnimEnd }, { "horseEatStart", &a.horseEatStart },
        { "horseEatLoop", &a.horseEatLoop }, { "horseEatEnd", &a.horseEatEnd } };
    for (const auto& [name, text] : texts)
        p.strings[name] = *text;
}

void StallScriptMaker::Update(float dt)
{
    script->Update(dt);
}

bool StallScriptMaker::IsFinished() const
{
    return script->IsFinished();
}
