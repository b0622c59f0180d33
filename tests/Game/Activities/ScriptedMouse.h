// The mouse of the feeding tests: a pointer on the virtual screen and the
// primary button, which also answers the bag's and the bowl's click
// actions as the game's mapper does; and the moves of a feeding with it,
// over a bag and a bowl placed where Place puts them. Register it with the
// input controller (enabled) for the test, and close the boxes after it.
#pragma once

#include "Game/Activities/Feeding.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputMapper.h"

class ScriptedMouse : public InputMapper
{
public:
    static constexpr Vector2 Bag { 200.0f, 300.0f };
    static constexpr Vector2 Bowl { 600.0f, 300.0f };

    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    void Update(float) override { }
    bool HasAnyInput() override { return down; }
    float GetValue(int action, int) override
    {
        const GraphicsManager* graphics = GraphicsManager::Instance();
        switch (action) {
        case GameAction::PointerX:
            return at.x * float(graphics->GetScreenWidth()) / 800.0f;
        case GameAction::PointerY:
            return at.y * float(graphics->GetScreenHeight()) / 600.0f;
        case GameAction::PrimaryButton:
        case GameAction::FoodBagClick:
        case GameAction::FoodBowlClick:
            return Flag(down);
        default:
            return NoMapping;
        }
    }

    static void Place(Feeding& feeding)
    {
        feeding.GetParameter().foodBagPosition = Bag;
        feeding.GetParameter().foodBowlPosition = Bowl;
    }
    // Frames of 50 ms with the mouse as it stands; false once feeding ended.
    static bool Frames(Feeding& feeding, int count)
    {
        bool going = true;
        for (int i = 0; i < count && going; ++i)
            going = feeding.Update(0.05f);
        return going;
    }
    // Button down at the place for one frame, then up.
    void Click(Feeding& feeding, const Vector2& place)
    {
        at = place;
        down = true;
        Frames(feeding, 1);
        down = false;
    }
    // One trip: fill at the bag, empty into the bowl, let the trip end;
    // false once feeding ended.
    bool Trip(Feeding& feeding)
    {
        Click(feeding, Bag);
        Frames(feeding, 25);
        Click(feeding, Bowl);
        return Frames(feeding, 25);
    }

    // The box a whole feeding opens goes with the test.
    static void CloseBoxes()
    {
        MainProgram* program = MainProgram::Instance();
        while (OverlayState* box = program->FindOverlay(MessageBoxManager::OverlayName))
            program->RemoveOverlay(box);
    }

    Vector2 at { 400.0f, 590.0f };
    bool down = false;
};
