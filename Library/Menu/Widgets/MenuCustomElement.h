// An invisible area that turns "menu select" and the four direction
// messages into its commands, whatever its fade state; a select command
// plays "select" first. Its rectangle slides with the fade. Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuCustomElement : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override { }
    const float* GetRect() const override { return &placedRect.x; }

private:
    Rect rect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    Rect placedRect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    String selectCommand;
    String upCommand;
    String downCommand;
    String leftCommand;
    String rightCommand;
};
