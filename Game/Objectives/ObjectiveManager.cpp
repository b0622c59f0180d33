/*
 * Leads the player along a chain of objectives; the current index and the states live in GameData,
 * the texts and priorities in the records held here. Update ends the current objective once it is
 * reached, or begins it while beginPending is set. Ending opens a message box or, without an end
 * text, goes straight to AdvanceObjectives, which passes over what is already reached and sets
 * beginPending again.
 */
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
    // Hands over a function rather than a pointer, so the manager need not exist yet during static
    // initialisation. The variable sourceSet serves only to get this run.
    ObjectiveProgress::SetSource([]() -> ObjectiveProgress* { return ObjectiveManager::Instance(); });
    return true;
}();

bool IsWorldState(const char* name)
{
    return GameData::Instance()->GetActiveWorldState().Compare(name) == 0;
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
        // The table row of the same index supplies the key, so the table needs a row for each
        // record; Find's result is not tested here.
        serializer.SerializeObject(ObjectiveTable::Find(i)->key, *objectives[i]);
    }
    serializer.SetOptions("tooltip OBJECTIVE_FEED", "");
    serializer.SerializeFloat("feed threshold value", feedThreshold);
    serializer.SetOptions("tooltip OBJECTIVE_STRESS", "");
    serializer.SerializeFloat("stress threshold value", stressThreshold);
    serializer.EndGroup();
}

// Sets the latch and returns its earlier value: the first call answers false, the next true.
// Asking therefore changes the answer. Objectives other than UnlockFields and UnlockForest share
// the beach latch.
bool ObjectiveManager::CheckLatch(Objective objective)
{
    bool& latch = objective == Objective::UnlockFields
        ? unlockFieldsLatch
        : (objective == Objective::UnlockForest ? unlockForestLatch : unlockBeachLatch);
    const bool wasSet = latch;
    latch = true;
    return wasSet;
}

bool ObjectiveManager::IsObjectiveReached(int index)
{
    const ObjectiveRow* row = ObjectiveTable::Find(index);
    if (row == nullptr)
        return false;
    const GameData* data = GameData::Instance();
    switch (row->condition) {
    case ObjectiveCondition::Always:
        return true;
    case ObjectiveCondition::WorldState:
        return IsWorldState(row->worldState);
    case ObjectiveCondition::Counted:
        return data->GetStatistic(row->subject) > 0;
    case ObjectiveCondition::FacilityAbove:
        // Strictly above: a row with level 1 is reached from facility level 2 on.
        return data->GetFacilityLevel(row->subject) > row->level;
    case ObjectiveCondition::Holds:
        return data->HasItem(row->subject);
    case ObjectiveCondition::SecondCheck:
        return CheckLatch(row->objective);
    case ObjectiveCondition::Never:
        return false;
    }
    return false;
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
        // With an end box opened, beginPending is still false and the update stops. If the
        // objective advanced at once, it is set, and the new objective's begin message follows in
        // this same update.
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
    const int title = index == int(Objective::BuyMedicine) ? FirstBeginTitleText : BeginTitleText;
    MessageBoxManager::Instance()->ShowMessageBox(
        "ObjectiveBeginMessage", texts->GetText(objective->beginMessage), texts->GetText(title));
    MessageBoxState::SendInitSlider();
}

// Passes over every objective already reached, so several can end together. With 3 current and 3
// and 4 reached but not 5, both become Done and 5 is current. A SecondCheck objective asked for
// the first time stops the loop. LastObjective is never passed.
void ObjectiveManager::AdvanceObjectives()
{
    GameData* data = GameData::Instance();
    int i = data->GetCurrentObjective();
    endMessageOpen = false;
    while (i < LastObjective && IsObjectiveReached(i)) {
        data->SetObjectiveState(i, ObjectiveState::Done);
        // The row cannot be null here, since IsObjectiveReached answers false without one.
        const int unlocks = ObjectiveTable::Find(i)->unlocks;
        if (unlocks != ObjectiveRow::NoFeature)
            data->UnlockFeature(unlocks);
        ++i;
        const GameObjective* next = GetObjective(i);
        // An objective hidden from the screen is marked Done at once but still becomes current;
        // its condition, not its state, decides when the chain moves on.
        data->SetObjectiveState(
            i, next != nullptr && next->shownInObjectiveHud ? ObjectiveState::New : ObjectiveState::Done);
    }
    beginPending = true;
    data->SetCurrentObjective(i);
}

void ObjectiveManager::OnNewDay()
{
    GameData* data = GameData::Instance();
    for (int i = 0; i < static_cast<int>(objectives.size()); ++i) {
        const int state = data->GetObjectiveState(i);
        // Closes only category 0, and only from OpenA or OpenB; an objective still New stays open.
        if (objectives[i]->category == 0 && (state == ObjectiveState::OpenA || state == ObjectiveState::OpenB))
            data->SetObjectiveState(i, ObjectiveState::Done);
    }
}

bool ObjectiveManager::IsOpenState(int state)
{
    return state == ObjectiveState::New || state == ObjectiveState::OpenA || state == ObjectiveState::OpenB;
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
    // Highest priority first; the stable sort keeps chain order among equals, so priorities 5, 7,
    // 5 at indices 0, 1, 2 come out as 1, 0, 2.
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

// Frees the records, so pointers from GetObjective and GetOpenObjectives end here; GetObjective
// then warns and returns null for any index.
void ObjectiveManager::Exit()
{
    objectives.clear();
}
