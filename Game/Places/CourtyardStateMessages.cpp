// The yard's messages: the boxes, the HUD, the stalls and the examination.
#include "Game/Places/CourtyardState.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Stall.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuPercentageBar.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

namespace {

// Turns named messages into actions in the yard. OnMessage passes most of them to a small helper,
// and stall actions go through OnStallAction, which clears the pending context action before
// acting. Braiding and mucking out each change the stored data, show a message box and add the
// time the work costs. The horse, the stalls and the muck-out voice are shared with the yard's
// frame and horse code.
constexpr int MuckOutText = 50465;
constexpr int MuckOutDirtyText = 50466;

} // namespace

// What parameter means depends on the message: a plain number, a stall record or a state's name.
// The result is 0 in each case, handled or not.
intptr_t CourtyardState::OnMessage(int messageId, void* parameter)
{
    MessageServer* server = MessageServer::Instance();
    const auto is = [server, messageId](const char* name) { return messageId == server->GetMessageId(name); };
    if (is("ExitExaminationTreatment")) {
        if (examination != nullptr)
            MessageServer::SendMessage(examination.get(), messageId, parameter);
    } else if (is("SleepConfirm")) {
        GameData::Instance()->SkipToEndOfDay();
    } else if (is("ContextActionSelected")) {
        // The pointer itself carries the number and must not be dereferenced.
        contextAction = int(reinterpret_cast<intptr_t>(parameter));
        Stall::SetContextAction(contextAction);
    } else if (is("StallAction")) {
        // The record is read during this call and not kept; a message without one is ignored.
        if (const auto* record = static_cast<const Stall::StallActionRecord*>(parameter))
            OnStallAction(record->action, record->stallId);
    } else if (is("OnMuckOutFinished")) {
        if (muckOutVoice != nullptr)
            SoundEngine::Instance()->ReleaseVoice(muckOutVoice);
    } else if (is("OnPutHorseIntoPaddock")) {
        PutHorseIntoPaddock();
    } else if (is("BraidConfirm") || is("UnbraidConfirm")) {
        // The confirmation names no stall, so it goes to the last active one. With none active,
        // which is a negative id, nothing is sent.
        const int active = Stall::GetLastActiveStall();
        for (Stall* stall : stalls)
            if (active >= 0 && stall->GetStallId() == active)
                stall->SendStallAction(is("BraidConfirm") ? Stall::BraidConfirmed : Stall::UnbraidConfirmed);
    } else if (is("InitMuckOutConfirm")) {
        FillMuckOutConfirm();
    } else if (is("MuckOutConfirm")) {
        MuckOut();
    } else if (is("WantToMuckOut")) {
        // Mucking out takes three messages: this one opens the box, InitMuckOutConfirm fills in
        // its text and bar, and MuckOutConfirm does the work.
        MessageBoxManager::Instance()->ShowMessageBox("MuckOutConfirm", "", "");
    } else if (is("SwitchState")) {
        // The parameter is the name of the state to change to; without a name nothing happens.
        if (parameter != nullptr)
            GameData::Instance()->ChangeStatePassingTime(static_cast<const char*>(parameter), StateParameters());
    }
    return 0;
}

// Only the braid actions use slot; the others work on the avatar. An unknown action leaves the
// context action as it is.
void CourtyardState::OnStallAction(int action, int slot)
{
    switch (action) {
    case Stall::HorseTakenOut:
        ClearContextAction();
        break;
    case Stall::HorsePutBack:
        ClearContextAction();
        // PutHorseBack uses the avatar without a check of its own.
        if (avatar != nullptr)
            PutHorseBack();
        break;
    case Stall::FeedingStarted:
        ClearContextAction();
        // The avatar empties the food bucket into the trough.
        if (avatar != nullptr)
            avatar->StartBucketTip();
        break;
    case Stall::BraidConfirmed:
    case Stall::UnbraidConfirmed:
        ClearContextAction();
        Braid(slot, action == Stall::BraidConfirmed);
        break;
    default: break;
    }
}

// The horse stays at its stall; a saddled one is unsaddled first (while it
// is still the avatar's) and the avatar carries the saddle.
void CourtyardState::PutHorseBack()
{
    Horse* horse = avatar->GetHorse();
    // Noted now, because after ReturnHorse the avatar can no longer be asked about this horse.
    const bool saddled = horse != nullptr && horse->IsSaddled();
    if (saddled)
        avatar->UnsaddleHorse();
    avatar->ReturnHorse();
    if (saddled)
        avatar->PickUpSaddleAgain();
}

void CourtyardState::Braid(int slot, bool braided)
{
    if (slot < 0 || slot >= HorseManager::SlotCount)
        return;
    braidHorseSlot = slot;
    GameData* data = GameData::Instance();
    HorseData& record = data->GetHorseData(slot);
    // The record is changed before the model is rebuilt from it. A slot without a horse still has
    // its record changed.
    record.SetBraided(braided);
    if (Horse* horse = HorseManager::Instance()->GetHorse(slot))
        ModelManager::Instance()->BuildHorseModel(horse->GetModel(), &record);
    MessageBoxManager::Instance()->ShowMessageBox(braided ? "BraidedMessageBox" : "UnbraidedMessageBox", "", "");
    data->AddTime(BehaviourParameter::Instance()->braidTime);
    // Taking a braid out counts as one care action, just as making one does.
    record.GetProperties().CountCareAction(1);
}

void CourtyardState::FillMuckOutConfirm()
{
    // The texts go into whichever menu is current, so the confirmation box must already be open.
    Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    if (menu == nullptr)
        return;
    const float dirt = GameData::Instance()->GetCourtyardData().GetAverageDirt();
    // Dirt exactly at the threshold still counts as clean: white bar and ordinary text.
    const bool dirty = dirt > BehaviourParameter::Instance()->threshold;
    const Color colour = dirty ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color::White;
    // The text comes from the text table: our own formatter puts the
    // number in, never printf.
    const String text = TextManager::Instance()->GetText(dirty ? MuckOutDirtyText : MuckOutText);
    // A hundred time units make one hour and the fraction is cut off: 250 units are shown as 2
    // hours.
    const int hours = int(GameData::Instance()->GetCourtyardData().GetMuckOutTime() * 0.01f);
    menu->SetPlaceholder("%MuckOutBodyText%", TextFormatter::Format(text.CStr(), { hours }));
    // If the item is missing or is not a percentage bar, just the text is filled in.
    if (auto* bar = dynamic_cast<MenuPercentageBar*>(menu->FindItem("percentage", 0))) {
        bar->SetValue(dirt);
        bar->SetBarColor(colour);
    }
}

void CourtyardState::MuckOut()
{
    // A sweep still sounding from an earlier time is let go before the pointer is overwritten.
    if (muckOutVoice != nullptr)
        SoundEngine::Instance()->ReleaseVoice(muckOutVoice);
    muckOutVoice = SoundEngine::CreateVoice("broomSweep");
    if (muckOutVoice != nullptr)
        muckOutVoice->Play();
    MessageBoxManager::Instance()->ShowMessageBox("MuckOutMessageBox", "", "");
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    // Read once before the dirt is reset, so the clock and the eating scripts advance by the same
    // amount.
    const float time = yard.GetMuckOutTime();
    GameData::Instance()->AddTime(time);
    for (int i = 0; i < StallCount; ++i)
        yard.SetStallDirt(i, 0.0f);
    // The clock has just jumped ahead, so horses that are eating must be brought forward by the
    // same time.
    for (Stall* stall : stalls)
        stall->AdvanceEatingScript(time);
}
