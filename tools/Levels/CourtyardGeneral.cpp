// The yard's tuning fitted to the sample's yard: the paddock's way points
// run from the yard through the gap in its fences to its middle, its camera
// looks down on it from the yard's side, and avatar and horse come back a
// little inside each gate, facing the yard, beside each other.
#include "tools/Levels/CourtyardGeneral.h"

#include "Game/Data/CourtyardParameters.h"
#include "tools/Kit/SettingsText.h"

namespace {

constexpr float Pi = 3.14159265f;

CourtyardParameters SampleParameters()
{
    CourtyardParameters parameters;
    parameters.horseOutsidePaddock = Vector3(26.0f, 0.0f, -24.0f);
    parameters.horseAtPaddockDoor = Vector3(26.0f, 0.0f, -28.0f);
    parameters.horseInsidePaddock = Vector3(26.0f, 0.0f, -34.0f);
    parameters.paddockCameraPosition = Vector3(26.0f, 12.0f, -16.0f);
    parameters.paddockCameraDirection = Vector3(0.0f, -1.0f, -1.5f);
    parameters.fieldsAvatarPosition = Vector3(37.0f, 0.0f, -1.0f);
    parameters.fieldsHorsePosition = Vector3(37.0f, 0.0f, 1.0f);
    parameters.fieldsAvatarAngle = parameters.fieldsHorseAngle = -0.5f * Pi;
    parameters.woodsAvatarPosition = Vector3(-37.0f, 0.0f, 1.0f);
    parameters.woodsHorsePosition = Vector3(-37.0f, 0.0f, -1.0f);
    parameters.woodsAvatarAngle = parameters.woodsHorseAngle = 0.5f * Pi;
    parameters.beachAvatarPosition = Vector3(1.0f, 0.0f, 37.0f);
    parameters.beachHorsePosition = Vector3(-1.0f, 0.0f, 37.0f);
    parameters.beachAvatarAngle = parameters.beachHorseAngle = Pi;
    parameters.cityAvatarPosition = Vector3(-1.0f, 0.0f, -37.0f);
    parameters.cityHorsePosition = Vector3(1.0f, 0.0f, -37.0f);
    parameters.cityAvatarAngle = parameters.cityHorseAngle = 0.0f;
    return parameters;
}

} // namespace

std::string CourtyardGeneral()
{
    CourtyardParameters parameters = SampleParameters();
    Kit::SettingsText general;
    general.Add("CourtyardParameters", parameters);
    return general.Text();
}
