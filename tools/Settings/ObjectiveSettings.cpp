#include "tools/Settings/ObjectiveSettings.h"

#include "Game/Data/ObjectiveTable.h"
#include "Game/Objectives/GameObjective.h"
#include "Game/Objectives/ObjectiveManager.h"
#include "tools/Kit/ObjectiveTexts.h"

void AddObjectiveSettings(Kit::SettingsText& global)
{
    ObjectiveManager* objectives = ObjectiveManager::Instance();
    const int last = int(Objective::Last);
    for (int i = 0; i <= last; ++i) {
        GameObjective* objective = objectives->GetObjective(i);
        objective->text = Kit::ObjectiveNameText + i;
        objective->description = Kit::ObjectiveDescriptionText + i;
        // The first is reached at once and the last never: neither has a
        // message or a place on the objective screen.
        const bool shown = i != int(Objective::First) && i != last;
        objective->beginMessage = shown ? Kit::ObjectiveBeginText + i : -1;
        objective->shownInObjectiveHud = shown;
        objective->priority = last - i;
    }
    global.Add("Objectives", *objectives);
}
