// The game's mouse cursor, in the least form the application shell needs:
// started, shown or hidden, updated and drawn every frame, stopped at exit.
// It draws no sprite yet. The game screens replace it with the real cursor;
// it lives beside the menus because the engine itself drives it every frame.
#pragma once

#include "Library/Core/Singleton.h"

class Cursor : public Singleton<Cursor>
{
public:
    void Init() { started = true; }
    void Update(float dt) { }
    void Render() { }
    void Show() { visible = true; }
    void Hide() { visible = false; }
    void Exit() { started = false; }

    bool IsStarted() const { return started; }
    bool IsVisible() const { return visible; }

private:
    bool started = false;
    bool visible = false;
};
