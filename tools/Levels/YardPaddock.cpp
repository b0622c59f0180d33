/*
 * Turns two small tables into three settings texts. The walks feed two of them: PaddockConstants
 * lists their names and YardPaths writes their points under the same names, so an edit to the
 * table reaches both. YardPositions does the same for the avatar's waiting places. Each function
 * fills a text of its own and returns it as a string.
 */
#include "tools/Levels/YardPaddock.h"

#include "Game/Horses/PaddockParameter.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Math/Matrix4.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardGames.h"
#include "tools/Levels/YardLayout.h"

#include <vector>

namespace {

struct Walk
{
    const char* name;
    std::vector<Vector3> points;
};

// Inside the fences (x 16..40, z -40..-28), clear of the gate the horses
// come in by at (28, -28).
const Walk Walks[] = {
    { "PaddockPath01", { { 19.0f, 0.0f, -31.0f }, { 22.0f, 0.0f, -35.0f }, { 19.0f, 0.0f, -38.0f } } },
    { "PaddockPath02", { { 37.0f, 0.0f, -31.0f }, { 34.0f, 0.0f, -35.0f }, { 37.0f, 0.0f, -38.0f } } },
    { "PaddockPath03", { { 20.0f, 0.0f, -38.5f }, { 28.0f, 0.0f, -36.5f }, { 36.0f, 0.0f, -38.5f } } },
    { "PaddockPath04", { { 25.0f, 0.0f, -33.0f }, { 28.0f, 0.0f, -35.5f }, { 31.0f, 0.0f, -33.0f } } },
};

// Where the avatar waits outside the paddock's gate while a horse is led
// through it, on the side it came from.
struct Place
{
    const char* name;
    Vector3 position;
};
const Place AvatarPlaces[] = {
    { "Paddock Avatar Outside Position", YardLayout::PaddockOutside + Vector3(2.5f, 0.0f, -0.5f) },
    { "Paddock Avatar Outside Position Alternative", YardLayout::PaddockOutside + Vector3(-2.5f, 0.0f, 2.0f) },
};

} // namespace

std::string PaddockConstants()
{
    PaddockParameter parameter;
    // Whatever paths a fresh parameter brings are dropped first, so the list holds the table's
    // names alone.
    parameter.paths.clear();
    for (const Walk& walk : Walks)
        parameter.paths.push_back({ String(walk.name), false });
    Kit::SettingsText text;
    text.Add("Constants", parameter);
    return text.Text();
}

std::string YardPositions()
{
    Kit::SettingsText text;
    for (const Place& place : AvatarPlaces) {
        PositionElement position;
        // Only the translation is set on top of the identity, so a place carries a position but no
        // turn.
        Matrix4 placed = Matrix4::Identity;
        placed.SetTranslation(place.position.x, place.position.y, place.position.z);
        position.SetTransform(placed);
        text.Add(place.name, position, true);
    }
    return text.Text();
}

std::string YardPaths()
{
    Kit::SettingsText text;
    // The sweeping game's walks share this text with the paddock's, so a new walk needs a name
    // that differs from theirs too.
    AddCleaningPaths(text);
    for (const Walk& walk : Walks) {
        Path path;
        path.Clear();
        for (const Vector3& point : walk.points)
            path.AddPoint(point);
        text.Add(walk.name, path, true);
    }
    return text.Text();
}
