// The first screen of a fresh installation: the language menu
// ("LanguageMenu") over a plain background, with pausing off. Nothing in
// the game switches here; the configuration names it as the start state
// when the player is to choose. LanguageMenuLogic chooses and goes on to
// the logos; leaving deletes the menu. Main thread only.
#pragma once

#include "Library/Application/BaseState.h"

class LanguageSelectionState : public BaseState
{
public:
    static constexpr const char* MenuName = "LanguageMenu";

    bool Init() override;
    bool Exit() override;
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override { return MessageAnswer::NotHandled; }
    int SystemMessage(const char* command, void* object, int argument) override { return 0; }
    const char* GetName() const override { return "LanguageSelectionState"; }
};
