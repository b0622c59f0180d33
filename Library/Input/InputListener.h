// Something that wants the frame time once per frame after the mappers, in
// InputController::Update. Answering false stops the listeners registered
// before it from being called in that frame.
#pragma once

class InputListener
{
public:
    virtual ~InputListener() = default;
    virtual bool Update(float dt) = 0;
};
