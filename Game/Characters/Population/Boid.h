// Boid: one bird of a flock. It owns and shows its animated model, flies
// with the velocity its flock gives it, and carries its own tint. Its only
// animation is the wing beat, started on demand.
//
// Contract:
// - The model is owned and must not be null.
// - StartFlap starts the model's first animation from its beginning; a
//   model without animations never flaps.
// - Main thread only.
#pragma once

#include "Game/Characters/GameElementProxy.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Sinew/SinewModel.h"

class Boid : public GameElementProxy<Anim::SinewModel>
{
public:
    explicit Boid(Anim::SinewModel* owned);
    ~Boid() override;
    Boid(const Boid&) = delete;
    Boid& operator=(const Boid&) = delete;

    const char* GetClassName() const override { return "Boid"; }
    void Render() override { model->Render(); }
    void Update(float dt) override { model->Update(dt); }

    void StartFlap();
    bool IsFlapping() const;

    Vector3 velocity;
    Color tint = Color::White;
};
