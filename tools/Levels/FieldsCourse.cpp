#include "tools/Levels/FieldsCourse.h"

#include "Game/Characters/Population/BoidGroup.h"
#include "Game/Places/OverviewMapParameters.h"
#include "Game/Services/LevelParameter.h"
#include "Game/World/TerrainObstacle.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/World/TerrainParticles.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

#include <string>

namespace {

constexpr float SectorSize = 64.0f;
// The pond takes the north-east corner's sector.
constexpr int PondX = 1;
constexpr int PondZ = 1;
// The wide obstacle's bonus: jumping it collects the proxy pick-up.
constexpr int JumpBonusId = 14;

std::string Sectors()
{
    Kit::LevelText sectors;
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            const bool pond = x == PondX && z == PondZ;
            const std::string name = (pond ? "Water_" : "Grass_") + std::to_string(x + 1) + std::to_string(z + 1);
            sectors.Add("TerrainSector", name, pond ? "Water" : "Ground",
                Vector3(float(x) * SectorSize, 0.0f, float(z) * SectorSize));
        }
    }
    return sectors.Text();
}

struct Placed
{
    const char* name;
    const char* archetype;
    Vector3 position;
    float turnY;
};

constexpr Placed Scenery[] = {
    { "TreeA01", "TreeA", { -40.0f, 0.0f, -50.0f }, 0.0f },
    { "TreeA02", "TreeA", { 45.0f, 0.0f, -20.0f }, 1.0f },
    { "TreeB01", "TreeB", { -60.0f, 0.0f, 30.0f }, 0.5f },
    { "TreeB02", "TreeB", { 20.0f, 0.0f, 40.0f }, 2.0f },
    { "House01", "House", { -70.0f, 0.0f, -75.0f }, 0.25f * Pi },
};

std::string Level()
{
    Kit::LevelText level;
    for (const Placed& element : Scenery)
        level.Add("TerrainElement", element.name, element.archetype, element.position, element.turnY);
    return level.Text();
}

// Sets one field of the named block of a level text; the elements keep
// their settings private, and the text is what the game reads.
void SetField(std::string& text, const std::string& element, const std::string& field, const std::string& value)
{
    const size_t block = text.find("\"" + element + "\"\n");
    const size_t at = block == std::string::npos ? block : text.find("\"" + field + "\" ", block);
    if (at == std::string::npos)
        return;
    const size_t end = text.find('\n', at);
    text.replace(at, end - at, "\"" + field + "\" " + value);
}

struct Obstacle
{
    const char* name;
    int jumpType;
    Vector3 position;
    float turnY;
};

// The track loop runs north from the start up the middle, west along the
// far side and back south: the low fence and the wide ditch lie on it, the
// others off it where a rider may try them.
constexpr Obstacle Obstacles[] = {
    { "ObstacleLow", TerrainObstacle::Low, { 0.0f, 0.0f, -40.0f }, 0.0f },
    { "ObstacleWide", TerrainObstacle::Wide, { 0.0f, 0.0f, 10.0f }, 0.0f },
    { "ObstacleMedium", TerrainObstacle::Medium, { -50.0f, 0.0f, 0.0f }, 0.5f * Pi },
    { "ObstacleHigh", TerrainObstacle::High, { 50.0f, 0.0f, 10.0f }, 0.5f * Pi },
    { "ObstacleDown", TerrainObstacle::Down, { -30.0f, 0.0f, 60.0f }, 0.0f },
};

std::string ObstacleFile()
{
    Kit::LevelText obstacles;
    for (const Obstacle& obstacle : Obstacles)
        obstacles.Add("TerrainObstacle", obstacle.name, "PaddockFence", obstacle.position, obstacle.turnY);
    std::string text = obstacles.Text();
    for (const Obstacle& obstacle : Obstacles)
        SetField(text, obstacle.name, "JumpType", std::to_string(obstacle.jumpType));
    SetField(text, "ObstacleWide", "Bonus Id", std::to_string(JumpBonusId));
    return text;
}

// The way back to the yard, behind the start.
std::string Triggers()
{
    Kit::LevelText triggers;
    triggers.Add("TerrainTrigger", "TriggerYard", "Trigger_Sphere", Vector3(0.0f, 0.0f, -88.0f), 0.0f,
        Vector3(4.0f, 4.0f, 4.0f));
    return triggers.Text();
}

// The field fence along the pond's south and west shores keeps riders out
// of the water.
std::string Blockers()
{
    Kit::LevelText blockers;
    for (int i = 0; i < 4; ++i) {
        const float along = 40.0f + 8.0f * float(i);
        blockers.Add("TerrainElement", "PondFence0" + std::to_string(i * 2 + 1), "PaddockFence",
            Vector3(along, 0.0f, 34.0f), 0.0f);
        blockers.Add("TerrainElement", "PondFence0" + std::to_string(i * 2 + 2), "PaddockFence",
            Vector3(34.0f, 0.0f, along), 0.5f * Pi);
    }
    return blockers.Text();
}

// The course marks its way with flags of its own where it has any: the
// sample's course has none yet, and an empty cast is a course without.
std::string Flags()
{
    return "# The course's flags: none on the sample's course.\n";
}

// Mist drifting over the pond's shore from a trough standing at it.
std::string Particles()
{
    Kit::LevelText level;
    auto& mist = dynamic_cast<TerrainParticles&>(
        level.Add("TerrainParticles", "PondMist01", "Trough00", Vector3(36.0f, 0.0f, 38.0f), 0.0f));
    ParticleSystem& puffs = mist.GetParticles();
    puffs.SetParticleTexture("<CP>\\levels\\courtyard\\smoke.tga");
    puffs.SetMaxParticles(20);
    puffs.SetGenerateParticles(true);
    puffs.SetEmissionRate(2.0f);
    puffs.PositionEmitter().GetEmitter()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    puffs.VelocityEmitter().GetEmitter()->SetPosition(Vector3(0.3f, 0.05f, 0.3f));
    puffs.SetGravity(Vector3(0.0f, 0.02f, 0.0f));
    puffs.SetFadeTimeFactors(0.3f, 0.6f);
    puffs.SetFadeColors(Color(0.9f, 0.9f, 0.95f, 0.0f), Color(0.9f, 0.9f, 0.95f, 0.3f), Color(0.9f, 0.9f, 0.95f, 0.2f),
        Color(0.9f, 0.9f, 0.95f, 0.0f));
    return level.Text();
}

struct PickUp
{
    const char* name;
    int bonusId;
    int value;
    Vector3 position;
    bool proxy;
};

// The fields' bonus ids are 10 to 14 of the profile's hundred; the proxy
// stands beyond the wide obstacle and is taken by jumping it.
constexpr PickUp PickUps[] = {
    { "PickUp01", 10, 10, { 0.0f, 0.0f, -20.0f }, false },
    { "PickUp02", 11, 10, { -20.0f, 0.0f, 40.0f }, false },
    { "PickUp03", 12, 15, { -50.0f, 0.0f, -20.0f }, false },
    { "PickUp04", 13, 20, { 60.0f, 0.0f, -40.0f }, false },
    { "PickUpJumpWide", JumpBonusId, 25, { 0.0f, 0.0f, 16.0f }, true },
};

std::string PickUpFile()
{
    Kit::LevelText level;
    for (const PickUp& pickUp : PickUps)
        level.Add("TerrainPickUp", pickUp.name, "SeedBag", pickUp.position);
    std::string text = level.Text();
    for (const PickUp& pickUp : PickUps) {
        SetField(text, pickUp.name, "Is Proxy", pickUp.proxy ? "1" : "0");
        SetField(text, pickUp.name, "Bonus Id", std::to_string(pickUp.bonusId));
        SetField(text, pickUp.name, "Bonus Value", std::to_string(pickUp.value));
    }
    return text;
}

// One flock of birds over the middle of the course.
std::string Boids()
{
    BoidGroup flock;
    flock.SetTransform(Matrix4::Translation(0.0f, 18.0f, 20.0f));
    flock.count = 12;
    flock.fromColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    flock.toColor = Color(0.5f, 0.45f, 0.4f, 1.0f);
    Kit::SettingsText text;
    text.Add("Flock01", flock, true);
    return text.Text();
}

// The map's places on its 800 x 600 screen: the course spans -96..96 on
// both axes, drawn 512 wide in the screen's middle with north up.
Vector2 OnMap(const Vector3& at)
{
    constexpr float Half = 96.0f;
    constexpr float Size = 512.0f;
    return Vector2(400.0f + at.x * 0.5f * Size / Half, 300.0f - at.z * 0.5f * Size / Half);
}

std::string OverviewMap()
{
    OverviewMapParameters& map = *OverviewMapParameters::Instance();
    map.objects.clear();
    map.objects.push_back({ OnMap(Vector3(0.0f, 0.0f, -88.0f)), "Back to the yard", 20120 });
    Kit::SettingsText text;
    text.Add("Map", map);
    return text.Text();
}

std::string General()
{
    LevelParameter parameter;
    parameter.levelMusic = "fenhavenEchosMusic";
    parameter.overviewMinimum = Vector2(-96.0f, -96.0f);
    parameter.overviewMaximum = Vector2(96.0f, 96.0f);
    parameter.fogEnabled = true;
    parameter.fogColor = Color(0.75f, 0.8f, 0.85f, 1.0f);
    parameter.fogStart = 80.0f;
    parameter.fogEnd = 240.0f;
    parameter.fogFading = true;
    parameter.fogColorEvening = Color(0.6f, 0.5f, 0.45f, 1.0f);
    parameter.fogStartEvening = 50.0f;
    parameter.fogEndEvening = 180.0f;
    Kit::SettingsText text;
    text.Add("LevelParameter", parameter);
    return text.Text();
}

} // namespace

bool WriteFieldsCourse(const std::filesystem::path& data)
{
    Kit::OutputFolder fields(data / "common/levels/fields");
    fields.Write("sector.txt", Sectors());
    fields.Write("level.txt", Level());
    fields.Write("obstacle.txt", ObstacleFile());
    fields.Write("trigger.txt", Triggers());
    fields.Write("blocker.txt", Blockers());
    fields.Write("flag.txt", Flags());
    fields.Write("particles.txt", Particles());
    fields.Write("pickup.txt", PickUpFile());
    fields.Write("overviewMap.txt", OverviewMap());
    fields.Write("general.txt", General());
    fields.Write("boids.txt", Boids());
    return fields.AllWritten();
}
