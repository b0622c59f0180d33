#include "Game/World/Path.h"

Path::Path()
    : wayPoints { Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f) }
{
}

void Path::Clear()
{
    wayPoints.clear();
    curvePoints.clear();
}
