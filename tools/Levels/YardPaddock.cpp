#include "tools/Levels/YardPaddock.h"

#include "Game/Horses/PaddockParameter.h"
#include "Game/World/Path.h"
#include "tools/Kit/SettingsText.h"

#include <vector>

namespace {

struct Walk
{
    const char* name;
    std::vector<Vector3> points;
};

// Inside the fences (z below -30, x from 14 to 38), clear of the gap the
// horses come in by at (26, -28).
const Walk Walks[] = {
    { "PaddockPath01", { { 18.0f, 0.0f, -36.0f }, { 22.0f, 0.0f, -40.0f }, { 18.0f, 0.0f, -44.0f } } },
    { "PaddockPath02", { { 34.0f, 0.0f, -36.0f }, { 30.0f, 0.0f, -40.0f }, { 34.0f, 0.0f, -44.0f } } },
    { "PaddockPath03", { { 20.0f, 0.0f, -46.0f }, { 26.0f, 0.0f, -44.0f }, { 32.0f, 0.0f, -46.0f } } },
    { "PaddockPath04", { { 24.0f, 0.0f, -35.0f }, { 26.0f, 0.0f, -38.0f }, { 28.0f, 0.0f, -35.0f } } },
};

} // namespace

std::string PaddockConstants()
{
    PaddockParameter parameter;
    parameter.paths.clear();
    for (const Walk& walk : Walks)
        parameter.paths.push_back({ String(walk.name), false });
    Kit::SettingsText text;
    text.Add("Constants", parameter);
    return text.Text();
}

std::string PaddockPaths()
{
    Kit::SettingsText text;
    for (const Walk& walk : Walks) {
        Path path;
        path.Clear();
        for (const Vector3& point : walk.points)
            path.AddPoint(point);
        text.Add(walk.name, path, true);
    }
    return text.Text();
}
