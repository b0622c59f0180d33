#include "Game/Places/Scripts/Script.h"

#include "Game/Places/Scripts/YardScriptWorld.h"
#include "Library/Core/Math/MathHelpers.h"

namespace {

// The stalls, the paddock and the avatar start their scripts through this
// maker: the script of that name from the factory, with the owner's
// parameters.
std::unique_ptr<HorseScript> MakeHorseScript(const char* name, const ScriptParameters& parameters)
{
    std::unique_ptr<Script> script(ScriptFactory::Instance()->Create(name, true));
    if (script != nullptr)
        script->GetParameters() = parameters;
    return script;
}

const bool registered = (HorseScript::SetMaker(MakeHorseScript), true);

} // namespace

Script::Script()
    : world(YardScriptWorld::Instance())
{
}

Script::~Script() = default;

void Script::Update(float dt)
{
    frameTime = dt;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        const int stepBefore = step;
        RunPass(dt);
        if (step == stepBefore)
            return;
    }
}

void Script::RunPass(float dt)
{
    callCounter = 0;
    // While a nested script blocks, the body waits: the parent moves on in
    // the frame after the one in which the nested script finished.
    if (!blockingStack.empty())
        UpdateBlocking(dt);
    else
        Body();
    UpdateParallel(dt);
    if (stepCompleted) {
        ++step;
        stepCompleted = false;
    }
}

void Script::UpdateBlocking(float dt)
{
    Script* running = blockingStack.back().get();
    running->Update(dt);
    if (running->IsFinished())
        blockingStack.pop_back();
}

void Script::UpdateParallel(float dt)
{
    for (size_t i = 0; i < parallelScripts.size();) {
        parallelScripts[i]->Update(dt);
        if (parallelScripts[i]->IsFinished())
            parallelScripts.erase(parallelScripts.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void Script::Body()
{
    End();
}

void Script::End()
{
    if (!IsCurrentStep())
        return;
    finished = true;
    CompleteStep();
}

void Script::Wait(float seconds)
{
    if (!IsCurrentStep())
        return;
    float& waited = stepValues[StepKey(WaitTimeValue, callCounter - 1)];
    waited += frameTime;
    // Equal is not enough: a wait of one second at quarter-second frames
    // ends in the fifth frame.
    CompleteWhen(waited > seconds);
}

float Script::RandomFloatValue(float min, float max)
{
    const StepKey key(RandomValue, callCounter);
    if (!IsCurrentStep()) {
        const auto drawn = stepValues.find(key);
        return drawn != stepValues.end() ? drawn->second : 0.0f;
    }
    const float value = min + RandomFloat() * (max - min);
    stepValues[key] = value;
    CompleteStep();
    return value;
}

int Script::RandomIntValue(int min, int max)
{
    const StepKey key(RandomValue, callCounter);
    if (!IsCurrentStep()) {
        const auto drawn = stepValues.find(key);
        return drawn != stepValues.end() ? int(drawn->second) : 0;
    }
    // An empty or reversed range gives its minimum instead of dividing by
    // zero or landing outside it.
    const int value = RandomRange(min, max);
    stepValues[key] = float(value);
    CompleteStep();
    return value;
}

void Script::Restart()
{
    if (!IsCurrentStep())
        return;
    step = 0;
    stepValues.clear();
}

bool Script::IsCurrentStep()
{
    return callCounter++ == step;
}

void Script::CompleteStep()
{
    stepCompleted = true;
}

void Script::CompleteWhen(bool done)
{
    if (done)
        CompleteStep();
}

bool Script::HasStepValue(int kind) const
{
    return stepValues.count(StepKey(kind, callCounter - 1)) != 0;
}

float Script::GetStepValue(int kind)
{
    return stepValues[StepKey(kind, callCounter - 1)];
}

void Script::SetStepValue(int kind, float value)
{
    stepValues[StepKey(kind, callCounter - 1)] = value;
}

std::unique_ptr<Script> Script::CreateNested(const char* name) const
{
    std::unique_ptr<Script> nested(ScriptFactory::Instance()->Create(name, true));
    if (nested != nullptr) {
        nested->parameters = parameters;
        nested->world = world;
    }
    return nested;
}

void Script::RunScript(const char* name)
{
    std::unique_ptr<Script> nested = CreateNested(name);
    if (nested == nullptr) {
        CompleteStep();
        return;
    }
    blockingStack.push_back(std::move(nested));
}

void Script::StartScript(const char* name)
{
    if (!IsCurrentStep())
        return;
    std::unique_ptr<Script> nested = CreateNested(name);
    if (nested != nullptr)
        parallelScripts.push_back(std::move(nested));
    CompleteStep();
}
