// One row of the objective screen: the text it shows, its kind (0 plain, 1
// a category or in one, 2 done, 3 open again; the colour it is shown in),
// the objective it stands for, and whether choosing it opens the
// objective's description (1) or its child category (0).
#pragma once

#include "Library/Core/Base/String.h"

struct ObjectiveScreenEntry
{
    // The objective index of the one row that says there is no objective.
    static constexpr int NoObjective = -1;

    String text;
    int kind = 0;
    int objectiveIndex = NoObjective;
    int opensDescription = 0;
};
