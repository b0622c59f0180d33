#include "Game/Objectives/ObjectiveManager.h"

#include "Game/Data/GameData.h"
#include "Game/Objectives/GameObjective.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

// The profile stands below the objectives and finds them through this.
const bool sourceSet = [] {
    ObjectiveProgress::SetSource([]() -> ObjectiveProgress* { return ObjectiveManager::Instance(); });
    return true;
}();

// The keys of the records in the settings; the exercise-therapy
// qualification is spelt as the settings files have always spelt it.
constexpr const char* ObjectiveKeys[ObjectiveManager::ObjectiveCount] = {
    "FIRST",
    "BUY_MEDICINE",
    "TREAT_ANIMAL",
    "TREAT_GUINEA_PIG",
    "TREAT_RABBIT",
    "TREAT_BUDGERIGAR",
    "BUILD_SMALL_ANIMAL_HOUSE",
    "UPGRADE1_SMALL_ANIMAL_HOUSE",
    "QUALIFICATION_CATS",
    "TREAT_CAT",
    "UPGRADE1_PRACTICE",
    "BUILD_CAT_HOUSE",
    "QUALIFICATION_DOGS",
    "TREAT_DOG",
    "BUILD_DOG_HOUSE",
    "BUILD_STABLE",
    "UNLOCK_FIELDS",
    "VISIT_FIELDS",
    "QUALIFICATION_HORSES",
    "UNLOCK_FOREST",
    "VISIT_FOREST",
    "BUILD_THERAPY_CENTER",
    "TREAT_HORSE",
    "UNLOCK_BEACH",
    "VISIT_BEACH",
    "QUALIFICATION_EXCERCISE_THERAPY",
    "LAST",
};

enum Objective
{
    First = 0,
    BuyMedicine = 1,
    BuildStable = 15,
    UnlockFields = 16,
    QualificationHorses = 18,
    UnlockForest = 19,
    TreatHorse = 22,
    UnlockBeach = 23,
};

constexpr int QualificationExerciseTherapy = 180;

bool IsWorldState(const char* name)
{
    return GameData::Instance()->GetActiveWorldState().Compare(name) == 0;
}

bool FacilityAbove(int facility, int level)
{
    return GameData::Instance()->GetFacilityLevel(facility) > level;
}

bool Counted(int statistic)
{
    return GameData::Instance()->GetStatistic(statistic) > 0;
}

bool Holds(int item)
{
    return GameData::Instance()->HasItem(item);
}

} // namespace

ObjectiveManager::ObjectiveManager()
{
    for (int i = 0; i < ObjectiveCount; ++i) {
        objectives.push_back(std::make_unique<GameObjective>());
        objectives.back()->index = i;
    }
}

ObjectiveManager::~ObjectiveManager() = default;

void ObjectiveManager::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Objectives", name);
    for (int i = 0; i < static_cast<int>(objectives.size()); ++i) {
        serializer.SetOptions("popup", "");
        serializer.SerializeObject(ObjectiveKeys[i], *objectives[i]);
    }
    serializer.SetOptions("tooltip OBJECTIVE_FEED", "");
    serializer.SerializeFloat("feed threshold value", feedThreshold);
    serializer.SetOptions("tooltip OBJECTIVE_STRESS", "");
    serializer.SerializeFloat("stress threshold value", stressThreshold);
    serializer.EndGroup();
}

bool ObjectiveManager::CheckLatch(int index)
{
    bool& latch
        = index == UnlockFields ? unlockFieldsLatch : (index == UnlockForest ? unlockForestLatch : unlockBeachLatch);
    const bool wasSet = latch;
    latch = true;
    return wasSet;
}

bool ObjectiveManager::IsObjectiveReached(int index)
{
    switch (index) {
    case 0:
        return true;
    case 1:
        return IsWorldState("CityState");
    case 2:
        return Counted(GameData::PatientsTreatedTotal);
    case 3:
        return Counted(GameData::GuineaPigsTreated);
    case 4:
        return Counted(GameData::RabbitsTreated);
    case 5:
        return Counted(GameData::BudgiesTreated);
    case 6:
        return FacilityAbove(GameData::SmallAnimalHouse, 1);
    case 7:
        return FacilityAbove(GameData::SmallAnimalHouse, 2);
    case 8:
        return Holds(GameData::QualificationCats);
    case 9:
        return Counted(GameData::CatsTreated);
    case 10:
        return FacilityAbove(GameData::Praxis, 1);
    case 11:
        return FacilityAbove(GameData::CatHouse, 1);
    case 12:
        return Holds(GameData::QualificationDogs);
    case 13:
        return Counted(GameData::DogsTreated);
    case 14:
        return FacilityAbove(GameData::DogHouse, 1);
    case 15:
        return FacilityAbove(GameData::Stable, 1);
    case 16:
        return CheckLatch(index);
    case 17:
        return IsWorldState("RidingStatefields");
    case 18:
        return Holds(GameData::QualificationHorses);
    case 19:
        return CheckLatch(index);
    case 20:
        return IsWorldState("RidingStateforest");
    case 21:
        return FacilityAbove(GameData::TherapyHouse, 1);
    case 22:
        return Counted(GameData::HorsesTreated);
    case 23:
        return CheckLatch(index);
    case 24:
        return IsWorldState("RidingStatebeach");
    case 25:
        return Holds(QualificationExerciseTherapy);
    default:
        return false;
    }
}

void ObjectiveManager::Update()
{
    GameData* data = GameData::Instance();
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    int current = data->GetCurrentObjective();
    if (data->IsDayOver() || !beginPending) {
        if (boxes->IsMessageBoxOpen() || !IsObjectiveReached(current))
            return;
        ShowEndMessage(current);
        if (data->IsDayOver() || !beginPending || boxes->IsMessageBoxOpen())
            return;
        current = data->GetCurrentObjective();
    }
    beginPending = false;
    ShowBeginMessage(current);
}

void ObjectiveManager::ShowEndMessage(int index)
{
    const GameObjective* objective = GetObjective(index);
    if (objective == nullptr)
        return;
    if (objective->endMessage < 0) {
        AdvanceObjectives();
        return;
    }
    endMessageOpen = true;
    const TextManager* texts = TextManager::Instance();
    const int title = objective->beginMessage < 0 ? EndTitleWithoutBeginText : EndTitleText;
    MessageBoxManager::Instance()->ShowMessageBox(
        "ObjectiveEndMessage", texts->GetText(objective->endMessage), texts->GetText(title));
    MessageBoxState::SendInitSlider();
}

void ObjectiveManager::ShowBeginMessage(int index)
{
    const GameObjective* objective = GetObjective(index);
    beginMessageOpen = true;
    if (objective == nullptr || objective->beginMessage < 0) {
        beginMessageOpen = false;
        return;
    }
    const TextManager* texts = TextManager::Instance();
    const int title = index == BuyMedicine ? FirstBeginTitleText : BeginTitleText;
    MessageBoxManager::Instance()->ShowMessageBox(
        "ObjectiveBeginMessage", texts->GetText(objective->beginMessage), texts->GetText(title));
    MessageBoxState::SendInitSlider();
}

void ObjectiveManager::AdvanceObjectives()
{
    GameData* data = GameData::Instance();
    int i = data->GetCurrentObjective();
    endMessageOpen = false;
    while (i < LastObjective && IsObjectiveReached(i)) {
        data->SetObjectiveState(i, DoneState);
        if (i == BuildStable)
            data->UnlockFeature(GameData::FeatureFields);
        else if (i == QualificationHorses)
            data->UnlockFeature(GameData::FeatureForest);
        else if (i == TreatHorse)
            data->UnlockFeature(GameData::FeatureBeach);
        ++i;
        const GameObjective* next = GetObjective(i);
        data->SetObjectiveState(i, next != nullptr && next->shownInObjectiveHud ? NewState : DoneState);
    }
    beginPending = true;
    data->SetCurrentObjective(i);
}

void ObjectiveManager::OnNewDay()
{
    GameData* data = GameData::Instance();
    for (int i = 0; i < static_cast<int>(objectives.size()); ++i) {
        const int state = data->GetObjectiveState(i);
        if (objectives[i]->category == 0 && (state == OpenStateA || state == OpenStateB))
            data->SetObjectiveState(i, DoneState);
    }
}

bool ObjectiveManager::IsOpenState(int state)
{
    return state == NewState || state == OpenStateA || state == OpenStateB;
}

bool ObjectiveManager::HasOpenObjectives() const
{
    return !GetOpenObjectives().empty();
}

std::vector<GameObjective*> ObjectiveManager::GetOpenObjectives() const
{
    const GameData* data = GameData::Instance();
    std::vector<GameObjective*> open;
    for (int i = 0; i < static_cast<int>(objectives.size()); ++i) {
        if (objectives[i]->shownInObjectiveHud && IsOpenState(data->GetObjectiveState(i)))
            open.push_back(objectives[i].get());
    }
    std::stable_sort(open.begin(), open.end(),
        [](const GameObjective* a, const GameObjective* b) { return a->priority > b->priority; });
    return open;
}

GameObjective* ObjectiveManager::GetObjective(int index) const
{
    if (index < 0 || index >= static_cast<int>(objectives.size())) {
        Debug::Warning("ObjectiveManager::GetObjective: no objective %d\n", index);
        return nullptr;
    }
    return objectives[index].get();
}

void ObjectiveManager::Exit()
{
    objectives.clear();
}
