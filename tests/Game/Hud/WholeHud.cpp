/*
 * Drives the one Hud singleton for tests: CreateCastAndItems fills it, Press and Run move it
 * through time, and Draw captures a frame. Hot keys reach it through the mapper that SetUp
 * registers. Since the Hud outlives each test, TearDown has to clear it and set its flags back.
 */
#include "WholeHud.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuManager.h"

void WholeHud::SetUp()
{
    HudHarness::SetUp();
    AddTexts({ { 102000, "Map" }, { 102005, "Horse" }, { 102015, "Goals" }, { 102020, "Lexicon" }, { 201018, "Hint" },
        { 201019, "The lexicon explains" }, { 102150, "Energy and stamina" } });
    GameData::Instance()->SetFirstPlayedShown("HorseProperties", true);
    GameData::Instance()->SetFirstPlayedShown("Objectives", true);
    InputController::Instance()->RegisterInputMapper(&keys);
    InputController::Instance()->SetEnabled(true);
}

void WholeHud::TearDown()
{
    hud.Clear();
    hud.shown = true;
    hud.renderSkip = 0;
    hud.mouseEnabled = true;
    hud.mouseNotConsumed = true;
    if (hud.IsOverviewMapRequested())
        hud.ToggleOverviewMap();
    // The mapper is a member of the fixture, so it must leave the controller before the fixture is
    // destroyed.
    InputController::Instance()->UnregisterInputMapper(&keys);
    MenuManager::Instance()->CloseAllImmediately();
    HudHarness::TearDown();
}

void WholeHud::CreateCastAndItems()
{
    CastManager::Instance()->CreateCast("Hud", "<CP>\\settings\\Hud.txt", CastManager::CurrentState);
    hud.CreateItems();
}

void WholeHud::Press(int action, float dt)
{
    // The action is active for exactly one update; erasing it afterwards lets the next update see
    // it released.
    keys.values[action] = 1.0f;
    hud.Update(dt);
    keys.values.erase(action);
}

void WholeHud::Run(float seconds, float dt)
{
    // The half step absorbs rounding in the summed time: 0.03 s in steps of 0.01 s stops at 0.025
    // and gives three updates, not a possible fourth.
    for (float t = 0.0f; t < seconds - dt / 2.0f; t += dt)
        hud.Update(dt);
}

void WholeHud::Draw()
{
    Frame([this] { hud.Render(); });
}

void WholeHud::EmptyScreen(const std::string& name)
{
    folder.Write("common/Menu/Screens/" + name + ".xml", "<Screen/>");
}
