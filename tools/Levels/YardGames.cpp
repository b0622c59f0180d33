#include "tools/Levels/YardGames.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Activities/StrokingParameter.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "tools/Kit/SettingsText.h"

namespace {

// The bar in the upper middle of the 800 x 600 screen.
void PlaceBar(ProgressBar& bar)
{
    bar.SetPosition(300.0f, 40.0f);
}

} // namespace

std::string CleaningCast()
{
    ProgressBar bar;
    PlaceBar(bar);
    CleaningParameter parameter;
    for (const Cleaning::Trigger& trigger : Cleaning::Triggers) {
        // Close behind the sweeping avatar, a little from above.
        FollowController& view = parameter.walkCameras[trigger.trigger];
        view.SetFollowDistance(5.0f);
        view.SetVerticalAngle(0.35f);
    }
    parameter.locationCount = int(parameter.walkCameras.size());
    Kit::SettingsText cast;
    cast.Add("Progress bar", bar);
    cast.Add("CleaningParameter", parameter);
    return cast.Text();
}

std::string StrokingCast()
{
    StrokingParameter parameter;
    ProgressBar bar;
    PlaceBar(bar);
    Kit::SettingsText cast;
    cast.Add("StrokingParameter", parameter);
    cast.Add("Progress bar", bar);
    return cast.Text();
}
