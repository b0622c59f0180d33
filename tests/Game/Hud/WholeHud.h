// The whole head-up display on the harness: the cast "Hud" as a world
// state's base makes it, the nine items made by Hud::CreateItems, the hot
// keys given by hand, and the texts of the quick menu's tooltips, the
// lexicon's hint and the riding panel in the table. The first-played hints
// of the panel and the objectives are marked shown, so that no hint box
// gets in the way unless a test clears them.
#pragma once

#include "HudHarness.h"

#include "Game/Hud/Hud.h"
#include "Support/MenuFixture.h"

class WholeHud : public HudHarness
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the cast "Hud" as the base state does; the items then.
    void CreateCastAndItems();
    // One HUD update of dt with the action active.
    void Press(int action, float dt = 0.01f);
    // HUD updates until the time has passed.
    void Run(float seconds, float dt = 0.01f);
    // One frame of the HUD's Render.
    void Draw();
    // The console since SetUp, for the log lines of the state machine.
    std::string Console() { return console->Text(); }
    // Writes "<CP>\Menu\Screens\<name>.xml" as an empty screen.
    void EmptyScreen(const std::string& name);

    Hud& hud = *Hud::Instance();
    HandInput keys;
};
