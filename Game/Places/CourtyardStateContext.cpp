// The yard's context step: the exits to the town and the riding areas, then
// the places where the avatar stands, asked in a fixed order; the first
// that answers owns the HUD's context item until another answers.
#include "Game/Places/CourtyardState.h"

#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/CameraTriggerElement.h"
#include "Game/World/CastLookup.h"
#include "Library/Application/StateParameters.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/World/TerrainManager.h"

#include <iterator>

namespace {

constexpr const char* StableTrigger = "TriggerStable1";
constexpr const char* PaddockCamera = "CameraTriggerPaddock";
constexpr const char* ObjectsCast = "CourtyardState_Objects";

constexpr const char* TownTriggers[] = { "TriggerGotoCity1", "TriggerGotoCity2", "TriggerGotoCity3" };

// The riding areas behind the three gates, in gate order.
struct RidingArea
{
    const char* triggers[3];
    int backFrom; // CourtyardData::Gate
    const char* level;
};
constexpr RidingArea RidingAreas[] = {
    { { "TriggerGotoFields1", "TriggerGotoFields2", "TriggerGotoFields3" }, CourtyardData::Fields, "fields" },
    { { "TriggerGotoWoods1", "TriggerGotoWoods2", "TriggerGotoWoods3" }, CourtyardData::Woods, "forest" },
    { { "TriggerGotoBeach1", "TriggerGotoBeach2", "TriggerGotoBeach3" }, CourtyardData::Beach, "beach" },
};

bool AnyActive(const char* const (&names)[3])
{
    const TerrainManager* terrain = TerrainManager::Instance();
    for (const char* name : names)
        if (terrain->IsTriggerActive(name))
            return true;
    return false;
}

// The places asked after the food stores, with their numbers.
struct Detector
{
    int index;
    bool (CourtyardState::*ask)(float);
};
constexpr Detector LaterDetectors[] = {
    { CourtyardState::FacilitySignContext, &CourtyardState::CheckFacilitySigns },
    { CourtyardState::WardrobeContext, &CourtyardState::CheckWardrobe },
    { CourtyardState::BedContext, &CourtyardState::CheckBed },
    { CourtyardState::GateContext, &CourtyardState::CheckGates },
    { CourtyardState::CustomerContext, &CourtyardState::CheckWaitingCustomer },
    { CourtyardState::InventoryStatsContext, &CourtyardState::CheckInventoryStats },
    { CourtyardState::CagedAnimalContext, &CourtyardState::CheckCagedAnimal },
    { CourtyardState::ActivityContext, &CourtyardState::CheckActivityTriggers },
    { CourtyardState::TherapyContext, &CourtyardState::CheckTherapyTreatment },
    { CourtyardState::HorseContext, &CourtyardState::UpdateHorseActions },
};

} // namespace

void CourtyardState::UpdateContextActions(float dt)
{
    // A new customer's horse lives until its examination is over.
    customerHorse.reset();
    CheckGotoTriggers();
    SetStableArea(TerrainManager::Instance()->IsTriggerActive(StableTrigger));
    int index = NoContext;
    if (avatar != nullptr && !avatar->IsLocked())
        index = AskDetectors(dt);
    index = AskStalls(index);
    if (index != PaddockContext)
        LeavePaddockCamera();
    for (Stall* stall : stalls) {
        stall->SetHoverTooltipsOn(stableArea);
        stall->SetIdleSoundsOn(stableArea);
    }
    // An action is only ever carried out by the place that offered it.
    if (index == NoContext || index != contextIndex) {
        if (ContextActionItem* bar = ContextBar(); bar != nullptr && bar->IsVisible())
            bar->Close();
        ClearContextAction();
    }
    contextIndex = index;
    worldButtonDown = IsWorldButtonDown();
}

int CourtyardState::AskDetectors(float dt)
{
    int index = NoContext;
    if (!avatar->IsRiding() && ownedSaddles >= 1 && CheckSaddleRack(dt))
        index = SaddleRackContext;
    // The paddock is asked even when the saddle rack answered.
    if (CheckPaddock(dt) && index == NoContext)
        index = PaddockContext;
    if (index != NoContext)
        return index;
    if (!avatar->HasHorse())
        for (int food = 0; food < 3; ++food)
            if (CheckFoodStore(dt, food))
                return HayStoreContext + food;
    for (const Detector& detector : LaterDetectors)
        if ((this->*detector.ask)(dt))
            return detector.index;
    return NoContext;
}

// The first active stall names the index; the HUD shows the horse of the
// last one.
int CourtyardState::AskStalls(int index)
{
    GameData* data = GameData::Instance();
    for (int i = 0; i < int(stalls.size()); ++i) {
        const Stall* stall = stalls[size_t(i)];
        if (!stall->IsTriggerActive())
            continue;
        if (index == NoContext)
            index = FirstStallContext + i;
        hudAnimalTarget = &data->GetHorseData(stall->GetStallId()).GetProperties();
    }
    return index;
}

void CourtyardState::CheckGotoTriggers()
{
    GameData* data = GameData::Instance();
    CourtyardData& yard = data->GetCourtyardData();
    if (AnyActive(TownTriggers)) {
        data->GetCityData().Reset();
        yard.SetWentTo(CourtyardData::Town, true);
        data->ChangeStatePassingTime("CityState", StateParameters());
    }
    const char* level = nullptr;
    for (const RidingArea& area : RidingAreas) {
        if (AnyActive(area.triggers)) {
            yard.SetWentTo(area.backFrom, true);
            level = area.level;
        }
    }
    if (level == nullptr)
        return;
    // Riding takes the horse in hand; without one the profile's horse stays.
    if (avatar != nullptr && avatar->GetHorse() != nullptr)
        data->SetCurrentHorse(avatar->GetHorseIndex());
    StateParameters parameters;
    parameters.Add("level", level);
    data->ChangeStatePassingTime("RidingState", parameters);
}

// The paddock view is given back only once it was taken: leaving an idle
// element that never entered would restart its blend back every frame.
void CourtyardState::LeavePaddockCamera() const
{
    CameraTriggerElement* camera = FindCameraTriggerElementInCast(ObjectsCast, PaddockCamera);
    if (camera == nullptr || camera->GetBlendState() == CameraTriggerElement::BlendingIn || camera->IsBlendingOut())
        return;
    if (camera->GetSide() != CameraTriggerElement::ReturnInCharge)
        camera->Leave();
}

void CourtyardState::UpdatePaddockCamera(const ContextActionItem& bar, bool offersHorses) const
{
    const ContextActionItem::State state = bar.GetState();
    const bool listOpen
        = bar.IsListOpen() && state != ContextActionItem::ListClosing && state != ContextActionItem::ClosingAll;
    if (!listOpen || avatar->IsLeadingHorse()) {
        LeavePaddockCamera();
        return;
    }
    if (!offersHorses || avatar->HasHorse())
        return;
    CameraTriggerElement* camera = FindCameraTriggerElementInCast(ObjectsCast, PaddockCamera);
    if (camera != nullptr && camera->IsEnabled() && !camera->IsBlendingIn())
        camera->Enter();
}

bool CourtyardState::AskTrigger(float dt, const char* name, TriggerCallback callback, void* userData)
{
    return TerrainManager::Instance()->CallIfTriggerActive(
        dt, name, TerrainManager::TriggerDelegate(this, callback), userData);
}

void CourtyardState::ShowNotice(int title, int body)
{
    MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(body, title, 0, MenuMessageBox::NoButton);
}

ContextActionItem* CourtyardState::ContextBar()
{
    return Hud::Instance()->GetContextActionItem();
}

bool CourtyardState::HasSaddledHorse() const
{
    const Horse* horse = avatar->GetHorse();
    return (avatar->IsLeadingHorse() || avatar->IsRiding()) && horse != nullptr && horse->IsSaddled();
}

bool CourtyardState::CarriesAnything() const
{
    for (int tool = 0; tool < Avatar::ToolCount; ++tool)
        if (avatar->IsCarrying(Avatar::Tool(tool)))
            return true;
    return false;
}
