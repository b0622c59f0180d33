/*
 * Builds two casts as text for the caller to write: each function fills fresh settings objects,
 * changes the few values that matter, and adds them to a SettingsText under the names they go by.
 */
#include "tools/Levels/FeedingAndBallCasts.h"

#include "Game/Activities/FeedingParameter.h"
#include "Game/Activities/PlayBallParameter.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "tools/Kit/SettingsText.h"

namespace {

// Used twice in PlayBallCast: as the name the parameters refer to and as the name of the element's
// own block, so the two cannot drift apart.
constexpr const char* PlayPositionName = "PlayBallAvatarPosition";

} // namespace

std::string FeedingCast()
{
    FeedingParameter parameter;
    parameter.foodBagPosition = Vector2(220.0f, 400.0f);
    parameter.foodBowlPosition = Vector2(560.0f, 460.0f);
    ProgressBar bar;
    bar.SetPosition(300.0f, 24.0f);
    Kit::SettingsText cast;
    cast.Add("FeedingParameter", parameter);
    cast.Add("Progress bar", bar);
    return cast.Text();
}

std::string PlayBallCast()
{
    PlayBallParameter parameter;
    parameter.avatarPositionElementName = PlayPositionName;
    PositionElement position;
    Matrix4 placed = Matrix4::RotationY(-0.5f * Pi);
    // On the grass west of the town road, beside the dog house.
    placed.SetTranslation(24.0f, 0.0f, 17.0f);
    position.SetTransform(placed);
    Kit::SettingsText cast;
    cast.Add("PlayBall Parameters", parameter);
    cast.Add(PlayPositionName, position, true);
    return cast.Text();
}
