// The yard's patients and activities on the HUD: the waiting customers,
// the caged animals, the garden beds and the cleaning places, the horse
// therapy and the horse the avatar leads or rides.
#include "Game/Places/CourtyardState.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Activities/Feeding.h"
#include "Game/Activities/PlayBall.h"
#include "Game/Activities/Stroking.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationController/ExaminationCase.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

namespace {

// Answers the avatar's nearness to a customer, an animal, a trigger or a horse by filling one
// shared context action bar and reacting to the choice made on it. The bar is filled while it is
// hidden or, for customers and animals, when the target has changed, so its entries and their
// disabled flags show the moment of filling. The choice arrives in contextAction; a handler that
// recognises its own number clears it before acting, so that one choice is not carried out twice.
// The work itself is mostly handed on: a target goes to an activity object and requestedMode names
// the mode to enter, while the garden changes the game state and the led horse starts an avatar
// movement.
String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

constexpr int WorldButtonAction = 80;

namespace Customer {
constexpr int ObjectText = 203005;
constexpr int ExamineText = 300824;
constexpr int HorseText = 110009;
constexpr int Examine = 2100;
} // namespace Customer

namespace Caged {
constexpr int FeedText = 201950;
// CheckCagedAnimal takes the whole range from 2050 to 2067 as its own. A number in it without an
// entry, such as 2054, is cleared and then matches no branch of PerformAnimalAction.
constexpr int FeedStandard = 2050;
constexpr int FeedSupreme = 2051;
constexpr int FeedPremium = 2052;
constexpr int NoFeeding = 2053;
constexpr int Stroke = 2055;
constexpr int Treat = 2056;
constexpr int PlayBall = 2067;
constexpr int TreatText = 201953;
constexpr int StrokeText = 201952;
constexpr int PlayBallText = 201960;
// The foods in the order of the list, with their texts and actions.
struct Food
{
    int type; // Feeding::FoodType
    int text;
    int action;
};
// The list order and the action numbers differ: the second row has action 2052 and the third 2051.
// The action must therefore be read from the row and not worked out from its index.
constexpr Food Foods[] = { { Feeding::StandardFood, 201500, FeedStandard },
    { Feeding::PremiumFood, 201501, FeedPremium }, { Feeding::SupremeFood, 201502, FeedSupreme } };
} // namespace Caged

// The activity triggers: the garden beds and the places to sweep.
struct ActivityTrigger
{
    const char* name;
    // True gives the trigger the sow and water entries, false the single cleaning entry.
    bool garden;
};
// Pointers to these rows travel through AskTrigger as user data, so the table has to outlive the
// call. The rows are asked from first to last.
constexpr ActivityTrigger ActivityTriggers[]
    = { { "TriggerMiniGameGarden1", true }, { "TriggerMiniGameGarden2", true }, { "TriggerCleaningModeStable", false },
          { "TriggerCleaningModeDogHouse", false }, { "TriggerCleaningModeBirdHouse", false },
          { "TriggerCleaningModeSmallAnimalHouse", false }, { "TriggerCleaningModeCatHouse", false } };

namespace Activity {
constexpr int GardenText = 80000;
constexpr int SowText = 80001;
constexpr int WaterText = 80002;
constexpr int Sow = 2002;
constexpr int Water = 2003;
constexpr int CleaningText = 201965;
constexpr int CleanText = 201966;
constexpr int Clean = 2004;
constexpr int FlowerSeedItem = 161;
constexpr int NoticeTitle = 80005;
} // namespace Activity

namespace Therapy {
constexpr const char* Triggers[] = { "TriggerTherapyTreatment1", "TriggerTherapyTreatment2" };
constexpr int ObjectText = 201902;
constexpr int TreatText = 201906;
constexpr int Treat = 2001;
} // namespace Therapy

namespace LedHorse {
constexpr int ObjectText = 60046;
constexpr int Mount = 1;
constexpr int Stroke = 2;
constexpr int Dismount = 4;
} // namespace LedHorse

bool IsDogSpecies(int species)
{
    return species == int(Species::DogBig) || species == int(Species::DogSmall);
}

// The comparison is strict: an animal whose feeding value equals the threshold is not hungry.
bool IsHungry(const Animal& animal)
{
    return animal.GetAnimalData().GetProperties().GetValue(AnimalProperties::Feeding)
        < BehaviourParameter::Instance()->hungerThreshold;
}

// Species and food type together select the item, so the stock is checked for this animal's own
// food. One piece is enough.
bool OwnsFood(int species, int type)
{
    return GameData::Instance()->GetItemCount(Feeding::FoodItem(species, type)) > 0;
}

} // namespace

// Waiting customers ----------------------------------------------------------

bool CourtyardState::CheckWaitingCustomer(float)
{
    // The result is true while a customer is at the chair and no examination was chosen. It is
    // false without a customer or a bar, and also in the call that requests the examination.
    NPC* customer = NPCManager::Instance()->FindCustomerAtChairTrigger();
    ContextActionItem* bar = ContextBar();
    if (customer == nullptr || bar == nullptr)
        return false;
    // The second test covers a change of customer while the bar is still visible; without it the
    // entry would keep the previous patient's species.
    if (!bar->IsVisible() || customer != lastContextCustomer)
        BuildCustomerList(*bar, *customer);
    OpenListOnWorldClick(*bar);
    if (contextAction != Customer::Examine)
        return true;
    // Cleared before the examination is set up, so that the next call does not find the same
    // choice again.
    ClearContextAction();
    bar->CloseListNow();
    ExamineCustomer(*customer);
    return false;
}

void CourtyardState::BuildCustomerList(ContextActionItem& bar, NPC& customer)
{
    // The horse text stands unless the customer has an Animal, whose species name then overwrites
    // it. The entry reads like "text (species)".
    String patient = Text(Customer::HorseText);
    if (Animal* animal = customer.GetAnimal())
        animal->GetSpeciesName(&patient);
    bar.SetObjectText(Text(Customer::ObjectText));
    bar.ClearEntries();
    bar.AddEntry(Text(Customer::ExamineText) + " (" + patient + ")", Customer::Examine);
    bar.FadeIn();
    lastContextCustomer = &customer;
}

// A click released in the world opens the list, as the bar itself would.
void CourtyardState::OpenListOnWorldClick(ContextActionItem& bar) const
{
    // The click counts on release: worldButtonDown must still hold the earlier state when this
    // runs. If it were updated first, both sides would agree and no release would ever be seen.
    const bool released = worldButtonDown && !IsWorldButtonDown() && !hudConsumedMouse;
    if (released && !bar.GetEntries().empty() && !bar.IsListOpen())
        bar.OpenList();
}

bool CourtyardState::IsWorldButtonDown()
{
    return InputController::Instance()->GetValue(WorldButtonAction, 0) > 0.0f;
}

void CourtyardState::ExamineCustomer(NPC& customer)
{
    // An Animal needs nothing more than its pointer and the customer. Without one the patient is a
    // horse, and the case also needs a slot and a place at a stall.
    ExaminationCase request;
    if (Animal* animal = customer.GetAnimal()) {
        request.animal = animal;
    } else {
        Horse* horse = customer.GetPickupHorse();
        const int slot = customer.GetNewHorseSlot();
        // A customer may bring a horse that has a record in a slot but no model yet. Only then is
        // one created; an existing pickup horse is used as it is, and a negative slot means there
        // is no such record.
        if (horse == nullptr && slot >= 0) {
            // customerHorse owns the created horse while the case receives a plain pointer to it,
            // so the member must keep it alive as long as the examination uses it. A later reset
            // lets the previous horse go.
            customerHorse.reset(
                ModelManager::Instance()->CreateHorse(&GameData::Instance()->GetHorseData(slot), false));
            if (customerHorse != nullptr) {
                customerHorse->SetSlotIndex(slot);
                customerHorse->GetModel()->SetRootMotion(true);
                customerHorse->PlayAnimation("GenericHorse_IdleLoop", true, 1.0f);
            }
            horse = customerHorse.get();
        }
        request = NewHorseCase(horse, &customer);
    }
    // The animal route has not named the customer yet; for the horse route this repeats what
    // NewHorseCase stored.
    request.customer = &customer;
    if (examination != nullptr)
        examination->SetCase(request);
    // The mode is only requested here, and the case is handed over first so that it is in place
    // when the mode starts.
    requestedMode = ExaminationMode;
}

ExaminationCase CourtyardState::NewHorseCase(Horse* horse, NPC* customer) const
{
    ExaminationCase request;
    request.horse = horse;
    request.customer = customer;
    const GameData* data = GameData::Instance();
    // With no free slot the case carries -1, which PlaceAtStall takes as no stall. The slot has to
    // be set before that call, because it selects the stall.
    request.horseSlot = data->HasFreeHorseSlot() ? data->FindFreeHorseSlot() : -1;
    PlaceAtStall(request);
    return request;
}

// The horse goes back to (or into) the stall of the case's slot: where
// its horse stands, facing in.
void CourtyardState::PlaceAtStall(ExaminationCase& request) const
{
    // If the slot is negative or no stall has its number, the position and heading keep the values
    // the case came with. The loop does not stop at a match, so a later stall with the same id
    // would win.
    for (const Stall* stall : stalls) {
        if (request.horseSlot >= 0 && stall->GetStallId() == request.horseSlot) {
            request.horsePosition = stall->GetWaypoint(0);
            // The stall gives its orientation in degrees and the case takes radians: 90 becomes
            // about 1.57.
            request.horseHeading = stall->GetHorseOrientation() * Pi / 180.0f;
        }
    }
}

// Caged animals --------------------------------------------------------------

bool CourtyardState::CheckCagedAnimal(float)
{
    Animal* animal = AnimalManager::Instance()->GetAnimalAtActiveTrigger();
    ContextActionItem* bar = ContextBar();
    if (animal == nullptr || bar == nullptr)
        return false;
    // Set on every call and not just when the list is rebuilt. It points into the animal's own
    // data and is valid only as long as that data exists.
    hudAnimalTarget = &animal->GetAnimalData().GetProperties();
    // Hunger, stock and treatment state are sampled when the list is built. If they change while
    // the bar stays visible for the same animal, the entries stay as they were.
    if (!bar->IsVisible() || animal != lastContextAnimal) {
        BuildCagedAnimalList(*bar, *animal);
        bar->FadeIn();
        lastContextAnimal = animal;
    }
    // Copied because ClearContextAction comes before PerformAnimalAction, which still needs the
    // number.
    const int action = contextAction;
    if (action >= Caged::FeedStandard && action <= Caged::PlayBall) {
        ClearContextAction();
        // PerformAnimalAction reads the disabled flag of the chosen entry afterwards, so the
        // entries must survive the closing of the list.
        bar->CloseListNow();
        PerformAnimalAction(*bar, *animal, action);
    }
    return true;
}

void CourtyardState::BuildCagedAnimalList(ContextActionItem& bar, Animal& animal) const
{
    String nickname;
    bar.SetObjectText(*animal.GetNickname(&nickname));
    bar.ClearEntries();
    const int species = animal.GetSpecies();
    // Food is offered when the animal is hungry and not busy, and then one entry for each food in
    // stock. A hungry, idle animal with standard and supreme food owned gets two entries.
    if (IsHungry(animal) && !animal.IsBusy()) {
        for (const Caged::Food& food : Caged::Foods)
            if (OwnsFood(species, food.type))
                bar.AddEntry(TextFormatter::Format("%s (%s)", { Text(Caged::FeedText), Text(food.text) }), food.action);
    }
    // The list is empty here exactly when no food was added, so this test has to stay ahead of the
    // treat and stroke entries. The disabled entry keeps feeding visible and lets a click on it
    // explain why it is not possible.
    if (bar.GetEntries().empty()) {
        bar.AddEntry(Text(Caged::FeedText), Caged::NoFeeding);
        bar.SetEntryDisabled(Caged::NoFeeding, true);
    }
    bar.AddEntry(Text(Caged::TreatText), Caged::Treat);
    // Treatment needs days left in care and a treatment state of 0. With 3 days and state 0 the
    // entry is enabled; with 0 days, or with any other state, it is disabled.
    bar.SetEntryDisabled(Caged::Treat, animal.GetDaysInCare() <= 0 || animal.GetTreatmentState() != 0);
    bar.AddEntry(Text(Caged::StrokeText), Caged::Stroke);
    if (IsDogSpecies(species))
        bar.AddEntry(Text(Caged::PlayBallText), Caged::PlayBall);
}

void CourtyardState::PerformAnimalAction(ContextActionItem& bar, Animal& animal, int action)
{
    // The flag dates from the building of the list, and the treat branches below rely on it to
    // choose between a notice and the examination.
    const bool disabled = bar.IsEntryDisabled(action);
    // The food actions are distinct, so at most one row matches, and none of the branches after
    // the loop handles a food action again.
    for (const Caged::Food& food : Caged::Foods) {
        if (action == food.action && feeding != nullptr) {
            feeding->SetAnimal(&animal);
            feeding->SetFoodType(food.type);
            requestedMode = FeedingMode;
        }
    }
    if (action == Caged::NoFeeding) {
        bool owned = false;
        // One owned food of the three is enough; once it is found, the short circuit skips further
        // stock lookups.
        for (const Caged::Food& food : Caged::Foods)
            owned = owned || OwnsFood(animal.GetSpecies(), food.type);
        // The reasons have an order: busy comes first with 400033, then not hungry or food in
        // stock with 400032. What remains is 60200, for an idle, hungry animal with no food for
        // its species.
        const int body = animal.IsBusy() ? 400033 : (!IsHungry(animal) || owned ? 400032 : 60200);
        MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(body, 70100, 0, MenuMessageBox::NoButton);
    } else if (action == Caged::Stroke && stroking != nullptr) {
        stroking->SetAnimal(&animal);
        requestedMode = StrokingMode;
    } else if (action == Caged::Treat && disabled) {
        // Both reasons can hold at once, and the missing days in care win: 0 days gives 201032
        // even if the treatment state is not 0.
        if (animal.GetDaysInCare() <= 0)
            ShowNotice(201032, 201033);
        else
            ShowNotice(201030, 201031);
    } else if (action == Caged::Treat) {
        // This patient lives in the yard, so the case names the animal alone and no customer.
        ExaminationCase request;
        request.animal = &animal;
        if (examination != nullptr)
            examination->SetCase(request);
        requestedMode = ExaminationMode;
    } else if (action == Caged::PlayBall && disabled) {
        ShowNotice(201024, 201025);
    } else if (action == Caged::PlayBall && playBall != nullptr) {
        playBall->SetDog(&animal);
        requestedMode = PlayBallMode;
    }
}

// Garden beds and cleaning ---------------------------------------------------

bool CourtyardState::CheckActivityTriggers(float dt)
{
    // The first trigger that AskTrigger accepts ends the search. The cast drops const only to fit
    // the user data parameter; OnActivityTrigger casts the row back to const and does not change
    // it.
    for (const ActivityTrigger& trigger : ActivityTriggers)
        if (AskTrigger(dt, trigger.name, &CourtyardState::OnActivityTrigger, const_cast<ActivityTrigger*>(&trigger)))
            return true;
    return false;
}

void CourtyardState::OnActivityTrigger(float, TerrainTrigger*, void* userData)
{
    ContextActionItem* bar = ContextBar();
    const auto* trigger = static_cast<const ActivityTrigger*>(userData);
    if (bar == nullptr || trigger == nullptr)
        return;
    GameData* data = GameData::Instance();
    const bool planted = data->GetFlowerBedsState() != 0;
    // Both kinds of list are built only while the bar is hidden. After that the calls go straight
    // on to the choice.
    if (!bar->IsVisible() && trigger->garden) {
        bar->SetObjectText(Text(Activity::GardenText));
        bar->ClearEntries();
        bar->AddEntry(Text(Activity::SowText), Activity::Sow);
        // Sowing needs a seed and empty beds, watering needs planted beds, so the two are never
        // enabled together. With 3 seeds and a beds state of 0, sowing is enabled and watering is
        // not.
        bar->SetEntryDisabled(Activity::Sow, data->GetItemCount(Activity::FlowerSeedItem) < 1 || planted);
        bar->AddEntry(Text(Activity::WaterText), Activity::Water);
        bar->SetEntryDisabled(Activity::Water, !planted);
        bar->FadeIn();
    } else if (!bar->IsVisible()) {
        bar->SetObjectText(Text(Activity::CleaningText));
        bar->ClearEntries();
        bar->AddEntry(Text(Activity::CleanText), Activity::Clean);
        // Sweeping needs free hands and no horse; the entry stays in the list so that a click can
        // show the notice below.
        bar->SetEntryDisabled(Activity::Clean, CarriesAnything() || avatar->HasHorse());
        bar->FadeIn();
    }
    const int action = contextAction;
    // The action must fit the kind of trigger. A cleaning choice at a garden bed is left in
    // contextAction untouched.
    if (trigger->garden && (action == Activity::Sow || action == Activity::Water)) {
        ClearContextAction();
        // No disabled flag is checked here, because PerformGardenAction tests the conditions again
        // and answers each failure with its own notice.
        PerformGardenAction(action);
        bar->Hide();
        bar->CloseListNow();
    } else if (!trigger->garden && action == Activity::Clean) {
        ClearContextAction();
        bar->CloseListNow();
        if (bar->IsEntryDisabled(action)) {
            ShowNotice(80105, 80106);
        } else if (cleaning != nullptr) {
            // The cleaning activity learns from the trigger's name which place is meant, so the
            // name is set before the mode is requested.
            cleaning->triggerName = trigger->name;
            requestedMode = CleaningMode;
        }
    }
}

void CourtyardState::PerformGardenAction(int action)
{
    GameData* data = GameData::Instance();
    const bool planted = data->GetFlowerBedsState() != 0;
    StateParameters parameters;
    // Planted beds are tested before the seeds, so a player without seeds at planted beds is told
    // about the beds.
    if (action == Activity::Sow && planted) {
        ShowNotice(Activity::NoticeTitle, 400060);
    } else if (action == Activity::Sow && data->GetItemCount(Activity::FlowerSeedItem) > 0) {
        parameters.Add("mode", "seeding");
        data->ChangeStatePassingTime("GardenState", parameters);
    } else if (action == Activity::Sow) {
        ShowNotice(Activity::NoticeTitle, 80006);
    } else if (planted) {
        // GardenState serves both tasks and tells them apart by this parameter.
        parameters.Add("mode", "watering");
        data->ChangeStatePassingTime("GardenState", parameters);
    } else {
        ShowNotice(Activity::NoticeTitle, 400061);
    }
}

// Horse therapy --------------------------------------------------------------

bool CourtyardState::CheckTherapyTreatment(float dt)
{
    // Both triggers lead to the same handler without user data, since the treatment does not
    // depend on which one was reached.
    for (const char* trigger : Therapy::Triggers)
        if (AskTrigger(dt, trigger, &CourtyardState::OnTherapyTreatment))
            return true;
    return false;
}

void CourtyardState::OnTherapyTreatment(float, TerrainTrigger*, void*)
{
    ContextActionItem* bar = ContextBar();
    if (bar == nullptr)
        return;
    if (!bar->IsVisible()) {
        const Horse* horse = avatar->GetHorse();
        const HorseData* record = horse != nullptr ? horse->GetHorseData() : nullptr;
        // The null test must come first, as later parts read the record. A horse with index 2, 3
        // inpatient days and case stage 0 is treatable if the qualification is owned; index 0
        // never is.
        const bool treatable = record != nullptr && GameData::Instance()->HasItem(GameData::QualificationHorses)
            && avatar->GetHorseIndex() != 0 && record->GetInpatientDaysRemaining() > 0 && record->GetCaseStage() == 0;
        bar->SetObjectText(Text(Therapy::ObjectText));
        bar->ClearEntries();
        bar->AddEntry(Text(Therapy::TreatText), Therapy::Treat);
        bar->SetEntryDisabled(Therapy::Treat, !treatable);
        bar->FadeIn();
    }
    if (contextAction != Therapy::Treat)
        return;
    ClearContextAction();
    bar->CloseListNow();
    // The entry's disabled flag is not consulted: TreatLedHorse goes through the same conditions
    // again to find the matching notice.
    TreatLedHorse();
}

void CourtyardState::TreatLedHorse()
{
    Horse* horse = avatar->GetHorse();
    const HorseData* record = horse != nullptr ? horse->GetHorseData() : nullptr;
    // This branch also protects the later ones, which read the record. The order decides which
    // reason is named when several hold, for example the missing qualification before the missing
    // inpatient days.
    if (record == nullptr) {
        ShowNotice(60552, 60553);
    } else if (avatar->GetHorseIndex() == 0) {
        MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(400004, 201030, 0, MenuMessageBox::NoButton);
    } else if (!GameData::Instance()->HasItem(GameData::QualificationHorses)) {
        ShowNotice(201034, 201035);
    } else if (record->GetInpatientDaysRemaining() <= 0) {
        ShowNotice(201032, 201033);
    } else if (record->GetCaseStage() != 0) {
        ShowNotice(201030, 201031);
    } else {
        ExaminationCase request;
        request.horse = horse;
        // The horse already has a slot, so its index is used and not a free one as in
        // NewHorseCase. PlaceAtStall then finds the stall with that id.
        request.horseSlot = avatar->GetHorseIndex();
        PlaceAtStall(request);
        if (examination != nullptr)
            examination->SetCase(request);
        requestedMode = ExaminationMode;
    }
}

// The led or ridden horse ----------------------------------------------------

bool CourtyardState::UpdateHorseActions(float)
{
    Horse* horse = avatar->GetHorse();
    ContextActionItem* bar = ContextBar();
    if (horse == nullptr || bar == nullptr)
        return false;
    const bool riding = avatar->IsRiding();
    Vector3 at;
    avatar->GetPosition(&at);
    // A rider always gets the list. An avatar leading the horse has to stand inside its collision
    // box, so walking ahead of it on the rope offers nothing.
    if (!riding && !(avatar->IsLeadingHorse() && horse->GetCollisionBox().Contains(at)))
        return false;
    if (!bar->IsVisible()) {
        bar->SetObjectText(Text(LedHorse::ObjectText));
        bar->ClearEntries();
        // The entries follow from riding at the moment the hidden bar is filled.
        if (riding) {
            bar->AddEntry(Text(60043), LedHorse::Dismount);
        } else {
            bar->AddEntry(Text(60045), LedHorse::Mount);
            // Mounting needs a saddle. The entry is shown disabled without one, and choosing it
            // leads to the notice below.
            bar->SetEntryDisabled(LedHorse::Mount, !horse->IsSaddled());
            bar->AddEntry(Text(60042), LedHorse::Stroke);
        }
        bar->FadeIn();
    }
    const int action = contextAction;
    // Other numbers stay in contextAction for the place they belong to, and the result is still
    // true because the horse keeps the bar.
    if (action != LedHorse::Mount && action != LedHorse::Stroke && action != LedHorse::Dismount)
        return true;
    ClearContextAction();
    if (action == LedHorse::Mount && bar->IsEntryDisabled(action)) {
        bar->CloseListNow();
        ShowNotice(60640, 60641);
        return true;
    }
    bar->Close();
    // After the test above only three actions are possible, so the last branch is stroking.
    if (action == LedHorse::Dismount)
        avatar->StartDismounting();
    else if (action == LedHorse::Mount)
        avatar->StartMounting();
    else
        avatar->StartStroking();
    return true;
}
