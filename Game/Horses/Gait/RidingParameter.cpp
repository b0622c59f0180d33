/*
 * Passes the music names and camera settings through one serializer as two groups nested in a
 * Parameter group, so each BeginGroup needs its EndGroup.
 */
#include "Game/Horses/Gait/RidingParameter.h"

#include "Library/Core/Data/Serializer.h"

void RidingParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Parameter", name);
    serializer.BeginGroup("Music", "");
    serializer.SerializeString("Race Practice Music", racePracticeMusic);
    serializer.SerializeString("Race Music", raceMusic);
    serializer.EndGroup();
    serializer.BeginGroup("Camera", "");
    serializer.SerializeFloat("Camera Change Time", cameraChangeTime);
    // Set anew before each rotation speed; the change time, in seconds, goes without it.
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Camera Rotation Speed", cameraRotationSpeed);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Camera Return Speed", cameraReturnSpeed);
    serializer.EndGroup();
    serializer.EndGroup();
}
