// CourtyardOverviewMap ("CourtyardOverviewMap"): the practice yard's
// overview map (see HotspotOverviewMap). It hides the practice's roof, and
// each building's roof once the building is past level 1; the yard's
// hotspots are shown, locked or hidden by the facility levels and the
// locked gates (the table YardHotspots); its message box gets
// "InitSlider"; its 3D pass culls the horses against the map's view. Main
// thread only.
#pragma once

#include "Game/Places/HotspotOverviewMap.h"

class CourtyardOverviewMap : public HotspotOverviewMap
{
public:
    // When a row's hotspot is hidden or locked.
    struct Condition
    {
        enum Test
        {
            Never,
            Always,
            LevelIs,
            LevelBelow,
            LevelAtLeast,
            FeatureLocked,
        };
        Test test = Never;
        int index = 0; // facility or feature
        int level = 0;
    };
    struct YardHotspot
    {
        Condition hidden;
        Condition locked;
        int titleText;
        int bodyText;
        // Only hotspot 0 reads another body while locked.
        int lockedBodyText;
    };
    struct Roof
    {
        const char* name;
        int facility;
    };
    static const YardHotspot YardHotspots[26];
    static const Roof Roofs[6];

    const char* GetName() const override { return "CourtyardOverviewMap"; }
    HotspotMapParameters& GetParameters() const override;
    bool Render() override;

    static bool Holds(const Condition& condition);

protected:
    void HideRoofs() override;
    void ShowRoofs() override;
    void SetHotspotTexts() override;
    void OnHotspotBoxOpened() override;
};
