// Shopkeeper: a person standing in one of the town's shops or offices at a
// place of the level, playing its idle animation. It never moves and takes
// no part in the game's logic; the shopkeeper manager makes, culls, draws
// and deletes it.
//
// Types and their model description rows: 0 the academy's director (row
// 2), 1 the bank clerk (3), 2 the dealer (4), 3 the medical clerk (5), 4
// the pharmacist (6), 5 the saleswoman (7), 6 the advertising woman (8).
//
// Contract:
// - Made by the model manager around a model of its row; the row's one
//   animation is registered as "Idle" and loops from the start. The model
//   is owned and deleted with the shopkeeper.
// - The state machine has one state and is entered once; Update runs the
//   animations and the model, never the machine again.
// - Render draws nothing while the shopkeeper is culled away or wholly
//   faded out.
// - Main thread only.
#pragma once

#include "Game/Characters/FiniteStateMachine.h"
#include "Game/Characters/GameModel.h"
#include "Game/Characters/RegisteredAnimationAgent.h"
#include "Library/Core/Math/Color.h"

#include <memory>

class Frustum;

class Shopkeeper : public GameModel, public RegisteredAnimationAgent
{
public:
    static constexpr int FirstModelRow = 2;
    static constexpr int LastModelRow = 8;
    static constexpr int TypeCount = LastModelRow - FirstModelRow + 1;
    static constexpr int IdleState = 0;
    // Below this the shopkeeper counts as faded out (single-precision epsilon).
    static constexpr float FadeEpsilon = 1.1920929e-7f;

    Shopkeeper(Anim::SinewModel* owned, int modelRow);
    ~Shopkeeper() override;
    Shopkeeper(const Shopkeeper&) = delete;
    Shopkeeper& operator=(const Shopkeeper&) = delete;

    const char* GetClassName() const override { return "Shopkeeper"; }
    void Update(float dt) override;
    void Render() override;
    void RenderPlain();
    void Cull(const Frustum& frustum);

    // The model description row of a type; -1 for a type outside 0..6.
    static int ModelRowOfType(int type);

    int GetModelRow() const { return modelRow; }
    float GetHeading() const { return heading; }
    bool IsVisible() const { return visible; }
    const Color& GetLightColor() const { return lightColor; }
    float GetStateTime() const { return stateTime; }
    Anim::AnimationTracker* GetIdleAnimation() const { return idleAnimation; }
    int GetState() const { return stateMachine->GetCurrentState(); }

private:
    void EnterIdle(int state, int previousState);
    void UpdateIdle(int state, float dt);
    int NextAfterIdle(int state);

    int modelRow; // 2 to 8
    float heading = 0.0f;
    bool visible = false; // set by culling
    Color lightColor = Color::White; // the light's colour while it is drawn
    std::unique_ptr<FiniteStateMachine<Shopkeeper>> stateMachine;
    Anim::AnimationTracker* idleAnimation = nullptr;
    float stateTime = 0.0f; // seconds in the current state
};
