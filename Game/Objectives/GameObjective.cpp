/*
 * Ties one objective's record to its settings and fetches its description text; index, hasProgress
 * and progress are not part of the settings and have to be set by other code.
 */
#include "Game/Objectives/GameObjective.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Text/TextManager.h"

void GameObjective::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameObjective", name);
    serializer.BeginGroup("General Settings", "Unknown");
    serializer.SerializeInt("Objective priority", priority);
    serializer.SerializeBool("shown in objective hud", shownInObjectiveHud);
    // Options are set just before the value they describe. The entries stand in the order of the
    // stored numbers: [Root] is 0, [4Star] is 4.
    serializer.SetOptions("combobox [Root][1Star][2Star][3Star][4Star]", "");
    serializer.SerializeInt("Objective category", category);
    serializer.SetOptions("combobox [No children][1Star][2Star][3Star][4Star]", "");
    serializer.SerializeInt("Child category", childCategory);
    serializer.EndGroup();
    serializer.BeginGroup("Text ids", "Unknown");
    serializer.SerializeInt("GameObjective text", text);
    serializer.SerializeInt("Begin Message", beginMessage);
    serializer.SerializeInt("Description", description);
    serializer.SerializeInt("End Message", endMessage);
    serializer.EndGroup();
    serializer.EndGroup();
}

String GameObjective::GetDescription() const
{
    return TextManager::Instance()->GetText(description);
}
