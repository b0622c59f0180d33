/*
 * Builds one standing person around a model of a given row, starts its idle loop and afterwards
 * advances, culls and draws it. The constructor registers the row's animations before it enters
 * the idle state, because EnterIdle asks for "Idle" by name. Cull sets the visibility that both
 * drawing methods check.
 */
#include "Game/Characters/Population/Shopkeeper.h"

#include "Game/Characters/Population/PeopleDrawing.h"
#include "Game/Data/Records/ModelData.h"
#include "Library/Core/Math/Frustum.h"

#include <cmath>

Shopkeeper::Shopkeeper(Anim::SinewModel* owned, int modelRow)
    : GameModel(owned)
    , RegisteredAnimationAgent(owned)
    , modelRow(modelRow)
{
    // Shopkeepers stand where the level puts them: their idle must not
    // carry them off.
    owned->SetRootMotion(false);
    for (int i = 0; i < ModelData::GetAnimationCount(modelRow); ++i)
        RegisterAnimation(
            ModelData::GetAnimationRole(modelRow, i).CStr(), ModelData::GetAnimationFile(modelRow, i, true).CStr());
    stateMachine = std::make_unique<FiniteStateMachine<Shopkeeper>>();
    stateMachine->AddState(
        IdleState, this, &Shopkeeper::UpdateIdle, &Shopkeeper::NextAfterIdle, &Shopkeeper::EnterIdle, nullptr);
    stateMachine->ChangeState(IdleState);
}

Shopkeeper::~Shopkeeper()
{
    // The machine calls back into this object, so it goes while the object and its bases are still
    // whole.
    stateMachine->Stop();
    stateMachine.reset();
}

int Shopkeeper::ModelRowOfType(int type)
{
    // Type 0 gives row 2 and type 6 gives row 8; 7 gives -1.
    return type >= 0 && type < TypeCount ? type + FirstModelRow : -1;
}

void Shopkeeper::EnterIdle(int /*state*/, int /*previousState*/)
{
    stateTime = 0.0f;
    idleAnimation = Play("Idle", 0.0f, true);
}

void Shopkeeper::UpdateIdle(int /*state*/, float dt)
{
    stateTime += dt;
}

int Shopkeeper::NextAfterIdle(int state)
{
    return state;
}

// The machine only ever enters its one state: the idle loops by itself.
void Shopkeeper::Update(float dt)
{
    RegisteredAnimationAgent::Update(dt);
    GameModel::Update(dt);
}

void Shopkeeper::Render()
{
    if (!visible || std::fabs(GetFade()) <= FadeEpsilon)
        return;
    PeopleDrawing::DrawFaded(GetFade(), [this] { GameModel::Render(); });
}

// No fade technique here, since DrawTinted already put the fade into the shadow colour: black at
// fade 0.25 becomes 0.75 grey.
void Shopkeeper::RenderPlain()
{
    if (visible && std::fabs(GetFade()) > FadeEpsilon)
        GameModel::Render();
}

void Shopkeeper::Cull(const Frustum& frustum)
{
    visible = frustum.Classify(GetWorldBounds()) != Frustum::Outside;
}
