/*
 * Writes the garden's level folder, one function making the text of each file and WriteGarden
 * saving them with the spray picture. The walk table is the shared source: General takes its count
 * and flags from it and Paths its points, so both files describe the same waypoints in the same
 * order.
 */
#include "tools/Levels/Garden.h"

#include "Game/Places/GardenParameter.h"
#include "Game/World/Path.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/LinearEmitter.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardDressing.h"

#include <memory>
#include <string>

namespace {

// The walk: in from the gate, along the three beds (the worked way points)
// and out past them.
struct Waypoint
{
    Vector3 at;
    bool worked;
};
const Waypoint Walk[] = {
    { { 0.0f, 0.0f, -5.0f }, false },
    { { 0.0f, 0.0f, -3.0f }, false },
    { { -1.5f, 0.0f, 0.0f }, true },
    { { 0.0f, 0.0f, 0.5f }, true },
    { { 1.5f, 0.0f, 0.0f }, true },
    { { 3.5f, 0.0f, -2.5f }, false },
};
constexpr int WaypointCount = int(sizeof(Walk) / sizeof(Walk[0]));
// One metre or more beyond the worked points, whose z runs from 0 to 0.5, so the beds lie in front
// of the walk and not on it.
const Vector3 Beds(0.0f, 0.0f, 1.5f);
// The file name here has to match the "spray.tga" that WriteGarden saves, as both sprays name this
// picture.
constexpr const char* SprayPicture = "<CP>\\levels\\garden\\spray.tga";

std::string Sector()
{
    Kit::LevelText sector;
    sector.Add("TerrainSector", "Ground_Garden", "Ground", Vector3());
    return sector.Text();
}

std::string Level()
{
    Kit::LevelText level;
    for (const char* flowers : { "garden_flowers_a", "garden_flowers_b" })
        level.Add("TerrainElement", flowers, flowers, Beds);
    level.Add("TerrainElement", "House01", "House", Vector3(-8.0f, 0.0f, 6.0f), 0.5f);
    level.Add("TerrainElement", "TreeA01", "TreeA", Vector3(6.0f, 0.0f, 5.0f));
    return level.Text();
}

std::string General()
{
    GardenParameter garden;
    garden.waypointCount = WaypointCount;
    // One orientation and one flag for each point, so both lists stay as long as waypointCount;
    // the flags come out as 0, 0, 1, 1, 1, 0.
    for (const Waypoint& point : Walk) {
        garden.waypointOrientations.push_back(0.0f);
        garden.activityFlags.push_back(point.worked);
    }
    garden.lookTargetOffset = Vector3(0.0f, 0.5f, 0.0f);
    garden.seedingPlaybacks = garden.wateringPlaybacks = 3;
    // The spout sits ahead of the can's main bone.
    garden.waterCanOffset = Vector3(0.0f, 0.0f, 0.15f);
    Kit::SettingsText general;
    general.Add("GardenParameter", garden);
    return general.Text();
}

std::string Paths()
{
    Path path;
    // Cleared first so that the path holds the walk's points alone and its indices match the flags
    // in General.
    path.Clear();
    for (const Waypoint& point : Walk)
        path.AddPoint(point.at);
    Kit::SettingsText paths;
    paths.Add("Garden Path", path, true);
    return paths.Text();
}

// The garden sets where each spray starts and how much flows; the file
// gives the rest.
void Spray(ParticleSystem& spray, int particles, float size, float life, const Vector3& gravity, const Color& colour)
{
    spray.SetParticleTexture(SprayPicture);
    spray.SetMaxParticles(particles);
    spray.SetGenerateParticles(true);
    // Generating is on but the rate is zero, so nothing flows until the garden sets a rate.
    spray.SetEmissionRate(0.0f);
    spray.SetGravity(gravity);
    spray.SizeEmitter().SetEmitter(std::make_unique<LinearEmitter>(size, size * 0.3f));
    spray.DeltaSizeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(0.0f));
    spray.LifeTimeEmitter().SetEmitter(std::make_unique<LinearEmitter>(life, life * 0.25f));
    spray.SetFadeTimeFactors(0.1f, 0.3f);
    // The clear colour keeps the spray's own red, green and blue and drops only alpha, so the fade
    // changes opacity without shifting the tint: water goes 0, 0.8, 0.8, 0.
    Color clear = colour;
    clear.SetAlpha(0.0f);
    spray.SetFadeColors(clear, colour, colour, clear);
}

std::string Particles()
{
    ParticleSystem water(0, "");
    Spray(water, 300, 0.06f, 0.6f, Vector3(0.0f, -4.0f, 0.0f), Color(0.6f, 0.75f, 1.0f, 0.8f));
    ParticleSystem seeds(0, "");
    Spray(seeds, 100, 0.03f, 0.9f, Vector3(0.0f, -2.0f, 0.0f), Color(0.45f, 0.3f, 0.15f, 1.0f));
    Kit::SettingsText particles;
    particles.Add("wateringParticleSystem", water);
    particles.Add("seedingParticleSystem", seeds);
    return particles.Text();
}

} // namespace

bool WriteGarden(Kit::OutputFolder& garden)
{
    garden.Write("sector.txt", Sector());
    garden.Write("level.txt", Level());
    garden.Write("general.txt", General());
    garden.Write("paths.txt", Paths());
    garden.Write("particles.txt", Particles());
    // The yard's puff of smoke, tinted by each spray's colours.
    garden.Write("spray.tga", SmokePicture());
    // The single writes are not checked above, so this has to come after the last of them to
    // answer for them all.
    return garden.AllWritten();
}
