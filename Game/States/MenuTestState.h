// MenuTestState: steps through the menus its settings list, for checking
// screens without playing (registered as "MenuTestState"; it runs only when
// the configuration names it as the start state). The list is the object
// "Parameters" of the state's cast. Keys (the engine mapper's key-pressed
// action): F5 toggles the menus' debug view and shows the menu again, Left
// or Up the previous menu, Right or Down the next, Space the same again, a
// letter the first listed menu beginning with it. With only the game's
// input mapper registered the keys read nothing, and the first menu stays.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <memory>
#include <vector>

class QuadSprite;

class MenuTestState : public BaseState
{
public:
    class MenuTestParameter : public Object
    {
    public:
        MenuTestParameter()
            : menuNames(1)
        {
        }
        void Serialize(Serializer& serializer, const char* name) override;
        const char* GetClassName() const override { return "MenuTestParameter"; }

        std::vector<String> menuNames;
    };

    MenuTestState();
    ~MenuTestState() override;

    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render2D() override;
    intptr_t OnMessage(int messageId, void* parameter) override;
    const char* GetName() const override { return "MenuTestState"; }

    int GetCurrentMenu() const { return current; }
    MenuTestParameter& GetParameters() { return parameters; }
    // Moves to the menu at index (kept within the list) and shows it.
    void ShowMenuAt(int index);

private:
    bool KeyPressed(int key) const;
    // The first listed menu whose name begins with the letter, or -1.
    int FindMenuByLetter(char letter) const;
    void ShowCurrentMenu();

    int current = -1;
    MenuTestParameter parameters;
    std::unique_ptr<QuadSprite> background;
};
