// GameObjective: the record of one objective of the game's chain, read from
// the settings as a child of the group "Objectives": its texts (ids into the
// text tables; -1 for no begin or end message), whether the objective screen
// lists it, its priority on that screen, its category (0 the root, 1 to 4
// stars) and the category it opens (0 none). The objective manager owns the
// 27 records and numbers them; the objective screens read them.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

class GameObjective : public Object
{
public:
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GameObjective"; }

    // The text of "Description" in the current language.
    String GetDescription() const;

    int index = 0;
    int text = 0;
    int beginMessage = -1;
    int description = 0;
    int endMessage = -1;
    bool shownInObjectiveHud = true;
    int priority = 0;
    int category = 0;
    int childCategory = 0;
    // Set by the places that measure how far the player has come (a
    // fraction); the objective screen then shows it as a percentage.
    bool hasProgress = false;
    float progress = 0.0f;
};
