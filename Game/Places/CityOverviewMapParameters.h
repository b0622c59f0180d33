// CityOverviewMapParameters: the tuning and hotspots of the town's overview
// map (settings group "CityOverviewMap"), made on first use and kept until
// the program ends; see HotspotMapParameters. Main thread only.
#pragma once

#include "Game/Places/HotspotMapParameters.h"
#include "Library/Core/Base/Singleton.h"

class CityOverviewMapParameters : public Singleton<CityOverviewMapParameters>, public HotspotMapParameters
{
public:
    const char* GetClassName() const override { return "CityOverviewMapParameters"; }
    const char* GetGroupName() const override { return "CityOverviewMap"; }
};
