#include "Game/Screens/PauseMenuLogic.h"

#include "Game/Data/GameData.h"
#include "Game/Saves/SaveGameManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"

namespace {

MenuLogicFactory::Registrar<PauseMenuLogic> registerPauseMenuLogic("PauseMenuLogic");

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

} // namespace

intptr_t PauseMenuLogic::OnMessage(int id, void* param)
{
    if (id == MessageId("SwitchState")) {
        const auto* message = static_cast<const MenuMessage*>(param);
        pendingSwitch.Request(
            message != nullptr && message->argument != nullptr ? message->argument : "", StateParameters());
    } else if (id == MessageId("GotoMainMenuConfirm")) {
        MenuManager::Instance()->LoadMenu("GotoMainMenuConfirmMenu", 1.0f);
    } else if (id == MessageId("GotoMainMenu")) {
        pendingSwitch.Request("MainMenuState", StateParameters());
    } else if (id == MessageId("EndOfDayConfirm")) {
        OpenEndOfDayConfirm();
    } else if (id == MessageId("EndOfDay")) {
        return EndOfDay();
    } else if (id == MessageId("ToolTip")) {
        // The menu's own business, which the tooltip logic after this one
        // shows; the paused world has nothing to do with it, and a button
        // sends its tip in every frame.
        return MessageAnswer::NotHandled;
    } else {
        return MainProgram::Instance()->OnMessage(id, param);
    }
    return MessageAnswer::Handled;
}

void PauseMenuLogic::Update(float dt)
{
    pendingSwitch.Update();
}

void PauseMenuLogic::OpenEndOfDayConfirm()
{
    // Without a working save the question says the day will not be kept.
    const bool saveFailed = SaveGameManager::Instance()->GetError() != SaveGameManager::NoError;
    MenuManager::Instance()->LoadMenu(saveFailed ? "EndOfDayConfirmNoSave" : "EndOfDayConfirm", 1.0f);
}

int PauseMenuLogic::EndOfDay()
{
    GameData::Instance()->SkipToEndOfDay();
    MenuManager::Instance()->CloseSubMenuImmediately();
    MainProgram::Instance()->OnMessage(MessageId("ClosePauseMenu"), nullptr);
    return MessageAnswer::HandledStop;
}
