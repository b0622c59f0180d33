// CourtyardOverviewMapParameters: the tuning and hotspots of the yard's overview
// map (settings group "CourtyardOverviewMap"), made on first use and kept until
// the program ends; see HotspotMapParameters. Main thread only.
#pragma once

#include "Game/Places/HotspotMapParameters.h"
#include "Library/Core/Base/Singleton.h"

class CourtyardOverviewMapParameters : public Singleton<CourtyardOverviewMapParameters>, public HotspotMapParameters
{
public:
    const char* GetClassName() const override { return "CourtyardOverviewMapParameters"; }
    const char* GetGroupName() const override { return "CourtyardOverviewMap"; }
};
