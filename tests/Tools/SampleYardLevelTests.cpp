// The practice yard's level in the sample, as the yard loads it: every cast
// of its table read through the game's own objects without a warning, every
// trigger the yard and its objects ask for standing in the level, and every
// element, path, position and blocker a cast names found.
#include "Tools/SampleYardFixture.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Horses/Paddock.h"
#include "Game/Horses/Stall.h"
#include "Game/World/CastLookup.h"
#include "Game/World/Path.h"
#include "Game/World/TerrainArea.h"
#include "Game/World/TerrainSign.h"
#include "Game/World/TriggerElement.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"
#include "Tools/OpenBox.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

// What no part of loading the yard may print.
const char* const Complaints[] = { "***ERROR: ", "***WARNING: ", "Failed to load", "Could not find Text",
    "Factory: could not create", "Could not create Dynamic Object", " not found", "not valid" };
// The lines of the log that complain.
std::vector<std::string> ComplaintsIn(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto has = [&line](const char* part) { return line.find(part) != std::string::npos; };
        if (std::any_of(std::begin(Complaints), std::end(Complaints), has))
            found.push_back(line);
    }
    return found;
}

// The yard's casts with the files they read.
const char* const LevelCasts[][2] = {
    { "CourtyardState", "CourtyardState.txt" },
    { "CourtyardState_Objects", "CourtyardState_Objects.txt" },
    { "Sector", "sector.txt" },
    { "Level", "level.txt" },
    { "Trigger", "trigger.txt" },
    { "Particles", "particles.txt" },
    { "Blocker", "blocker.txt" },
    { "Signs", "signs.txt" },
    { "NPCPaths", "NPCPaths.txt" },
    { "NPCs", "NPCs.txt" },
    { "General", "general.txt" },
    { "Stables", "stables.txt" },
    { "Positions", "positions.txt" },
    { "Paths", "paths.txt" },
    { "Paddock", "paddock.txt" },
    { "OverviewMap", "overviewMap.txt" },
    { "ExaminationTreatment", "examinationtreatment_pc.txt" },
    { "Cleaning", "cleaning.txt" },
    { "Feeding", "feeding.txt" },
    { "Stroking", "stroking.txt" },
    { "PlayBall", "PlayBall.txt" },
    { "AnimalHouses", "AnimalHouses.txt" },
};

// The places the yard's context step asks for by name. The riding gates,
// the ways through them and the wardrobe are left out: the states they
// lead to are not in the sample, and an unknown state ends the game.
const char* const ContextTriggers[]
    = { "TriggerStable1", "TriggerSaddleRack", "TriggerPaddock", "TriggerFoodStore|TriggerFoodStoreHay",
          "TriggerFoodStore|TriggerFoodStoreOats", "TriggerFoodStore|TriggerFoodStorePellets", "FacilityTriggerPraxis",
          "FacilityTriggerStable", "FacilityTriggerTherapyHouse", "FacilityTriggerDogHouse", "FacilityTriggerCatHouse",
          "FacilityTriggerSmallAnimalHouse", "TriggerBed", "TriggerGateFieldsClose", "TriggerGateWoodsClose",
          "TriggerGateBeachClose", "TriggerInventoryStats", "TriggerMiniGameGarden1", "TriggerMiniGameGarden2",
          "TriggerCleaningModeStable", "TriggerCleaningModeDogHouse", "TriggerCleaningModeBirdHouse",
          "TriggerCleaningModeSmallAnimalHouse", "TriggerCleaningModeCatHouse", "TriggerTherapyTreatment1",
          "TriggerTherapyTreatment2", "TriggerGotoCity1" };

const char* const FacilitySigns[] = { "Praxis", "Stable", "TherapyHouse", "DogHouse", "CatHouse", "SmallAnimalHouse" };

Cast* CastNamed(const char* name)
{
    return CastManager::Instance()->GetCast(name);
}

// The first day's boxes are the profile's business, not the level's.
void SkipTheFirstDaysBox()
{
    GameData::Instance()->SetFirstPlayedShown("FirstDay", true);
}

} // namespace

TEST_F(SampleYard, EveryCastOfTheYardReadsThroughTheGamesObjectsWithoutAComplaint)
{
    SkipTheFirstDaysBox();
    std::string log;
    ASSERT_NE(Enter(log), nullptr) << log;
    EXPECT_NE(log.find("CourtyardState::EndInit"), std::string::npos) << log;
    for (const std::string& line : ComplaintsIn(log))
        ADD_FAILURE() << line;
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
    FileSystem* files = FileSystem::Instance();
    for (const auto& [name, file] : LevelCasts) {
        const Cast* cast = CastNamed(name);
        ASSERT_NE(cast, nullptr) << name;
        EXPECT_TRUE(files->Exists(cast->GetSettingsPath().CStr())) << name << ": " << cast->GetSettingsPath().CStr();
        EXPECT_NE(std::string(files->ResolvePath(cast->GetSettingsPath().CStr()).CStr()).find(file), std::string::npos)
            << name;
        EXPECT_GT(cast->GetMemberCount(), 0) << name;
    }
    // The yard's clock runs at its own pace, and three customers come.
    EXPECT_FLOAT_EQ(GameStateParameter::Instance()->GetTimeFactor(), 30.0f);
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTimeFactor(), 30.0f);
    EXPECT_EQ(NPCManager::Instance()->defaultCustomersPerDay, 3);
    EXPECT_EQ(NPCManager::Instance()->extraCustomersRandomMaximum, 0);
    EXPECT_EQ(NPCManager::Instance()->numberOfChairs, NPCManager::MaxChairs);
}

// The solid elements of the level a ball of the radius at the point
// touches.
std::string SolidsAt(const Vector3& point, float radius)
{
    const Sphere ball(point, radius);
    std::vector<TerrainElement*> near;
    TerrainManager::Instance()->QuerySphere(ball, near);
    std::string solids;
    for (TerrainElement* element : near) {
        std::vector<CollisionContact> contacts;
        if (element->CollideSphere(ball, contacts) && !contacts.empty())
            solids += std::string(element->GetName()) + " ";
    }
    return solids;
}

// Every trigger a loaded object or the context step names is a trigger of
// the level: a misspelt one would simply never answer. And the avatar can
// stand in each: no solid piece of the level fills its middle; nor any of
// the places the yard puts the avatar and its horse.
TEST_F(SampleYard, EveryTriggerTheYardAsksForStandsInTheLevel)
{
    SkipTheFirstDaysBox();
    std::string log;
    CourtyardState* yard = Enter(log);
    ASSERT_NE(yard, nullptr) << log;
    std::set<std::string> wanted(std::begin(ContextTriggers), std::end(ContextTriggers));
    const NPCManager& people = *NPCManager::Instance();
    for (int chair = 0; chair < people.numberOfChairs; ++chair)
        wanted.insert(people.GetChair(chair).triggerName.CStr());
    for (int house = 0; house < AnimalManager::HouseCount; ++house) {
        const AnimalHouse* animals = AnimalManager::Instance()->GetHouse(house);
        ASSERT_NE(animals, nullptr) << house;
        ASSERT_GT(animals->GetCageCount(), 0) << house;
        for (int cage = 0; cage < animals->GetCageCount(); ++cage)
            wanted.insert(animals->GetCage(cage)->GetTriggerName().CStr());
    }
    for (const Stall* stall : yard->GetStalls()) {
        wanted.insert(stall->GetSettings().doorTrigger.CStr());
        wanted.insert(stall->GetSettings().horseTrigger.CStr());
    }
    const Cast* objects = CastNamed("CourtyardState_Objects");
    ASSERT_NE(objects, nullptr);
    for (int i = 0; i < objects->GetMemberCount(); ++i) {
        if (const auto* element = dynamic_cast<const TriggerElement*>(objects->GetMemberAt(i).object))
            for (int t = 0; t < element->GetTriggerCount(); ++t)
                wanted.insert(element->GetTriggerName(t).CStr());
    }
    EXPECT_NE(FindCameraTriggerElementInCast("CourtyardState_Objects", "CameraTriggerPaddock"), nullptr);
    for (const std::string& name : wanted) {
        const TerrainElement* trigger = FindTerrainElementInCast("Trigger", name.c_str());
        ASSERT_NE(trigger, nullptr) << name;
        EXPECT_STREQ(trigger->GetClassName(), "TerrainTrigger") << name;
        const Vector3 middle = trigger->GetTransform()->GetTranslation() + Vector3(0.0f, 1.0f, 0.0f);
        EXPECT_EQ(SolidsAt(middle, 0.3f), "") << name;
    }
    // Nor does anything stand, and ground lies, where the day starts, the
    // customers meet, the avatar leaves an examination or comes back
    // through a gate with its horse.
    const CourtyardParameters& at = yard->GetParameters();
    const Vector3 places[] = { Vector3(-2.0025f, 0.0f, 12.153f), Vector3(5.234898f, 0.0f, 12.15993f),
        at.afterAnimalExamination.position, at.afterHorseExamination.position, at.afterInpatientTreatment.position,
        at.fieldsAvatarPosition, at.fieldsHorsePosition, at.woodsAvatarPosition, at.woodsHorsePosition,
        at.beachAvatarPosition, at.beachHorsePosition, at.cityAvatarPosition, at.cityHorsePosition,
        at.horseOutsidePaddock, at.horseAtPaddockDoor, at.horseInsidePaddock };
    for (const Vector3& place : places) {
        EXPECT_EQ(SolidsAt(place + Vector3(0.0f, 1.0f, 0.0f), 0.3f), "") << place.x << " " << place.z;
        EXPECT_NEAR(TerrainManager::Instance()->GetGroundHeight(place.x, place.z), 0.0f, 0.1f)
            << place.x << " " << place.z;
    }
}

// Every element of the level's terrain casts has its model, and every name
// a cast gives of an element, path or position is found where the game
// looks for it.
TEST_F(SampleYard, EveryElementHasItsModelAndEveryNamedPieceIsFound)
{
    SkipTheFirstDaysBox();
    std::string log;
    const CourtyardState* yard = Enter(log);
    ASSERT_NE(yard, nullptr) << log;
    for (const char* castName : { "Sector", "Level", "Trigger", "Particles", "Signs" }) {
        const Cast* cast = CastNamed(castName);
        ASSERT_NE(cast, nullptr) << castName;
        for (int i = 0; i < cast->GetMemberCount(); ++i) {
            const auto* element = dynamic_cast<const TerrainElement*>(cast->GetMemberAt(i).object);
            ASSERT_NE(element, nullptr) << castName << " " << i;
            EXPECT_NE(element->GetFirstLodMesh(), nullptr) << castName << ": " << element->GetName();
        }
    }
    EXPECT_GE(CastNamed("Level")->GetMemberCount(), 60);

    std::vector<std::string> levelPieces { "Praxis", "praxis_roof", "Therapy_interiorRoof", "SaddleCarry",
        "garden_flowers_a", "garden_flowers_b", "DoorFields", "DoorWoods", "DoorBeach" };
    for (const Cleaning::Trigger& trigger : Cleaning::Triggers)
        levelPieces.push_back(trigger.hayloft);
    const char* const bowls[] = { "BirdBowl_Food_", "CatBowl_Food_", "DogBowl_Food_", "SmallBowlFood_" };
    for (int house = 0; house < AnimalManager::HouseCount; ++house)
        for (int cage = 0; cage < AnimalManager::Instance()->GetHouse(house)->GetCageCount(); ++cage)
            levelPieces.push_back(String::FromFormat("%s%02d", bowls[house], cage).CStr());
    for (const Stall* stall : yard->GetStalls()) {
        levelPieces.push_back(stall->GetSettings().terrainElement.CStr());
        levelPieces.push_back(stall->GetSettings().terrainElementEmpty.CStr());
    }
    for (const std::string& name : levelPieces)
        EXPECT_NE(FindTerrainElementInCast("Level", name.c_str()), nullptr) << name;
    for (int straw = 0; straw < 4; ++straw) {
        const String name = String::FromFormat("Sector_Stable_StrawDirty0%d", straw);
        EXPECT_NE(FindTerrainElementInCast("Sector", name.CStr()), nullptr) << name.CStr();
    }
    for (const char* facility : FacilitySigns)
        EXPECT_NE(FindObjectInCast<TerrainSign>("Signs", facility), nullptr) << facility;
    for (int blocker = 1; blocker <= CourtyardState::HorseBlockerCount; ++blocker) {
        const String name = String::FromFormat("HorseBlocker%d", blocker);
        const auto* area = FindObjectInCast<TerrainArea>("Blocker", name.CStr());
        ASSERT_NE(area, nullptr) << name.CStr();
        EXPECT_GE(area->GetPointCount(), TerrainArea::MinWayPoints) << name.CStr();
    }

    std::vector<std::string> paths;
    for (const PaddockParameter::PathEntry& entry : Paddock::Instance()->GetParameter().paths)
        paths.push_back(entry.name.CStr());
    for (const Cleaning::Trigger& trigger : Cleaning::Triggers)
        paths.push_back(trigger.path);
    ASSERT_GE(paths.size(), 9u);
    for (const std::string& name : paths) {
        const Path* path = FindPathInCast("Paths", name.c_str());
        ASSERT_NE(path, nullptr) << name;
        EXPECT_GE(path->GetPointCount(), 2) << name;
    }
    for (const char* place : { "Paddock Avatar Outside Position", "Paddock Avatar Outside Position Alternative" })
        EXPECT_NE(FindPositionElementInCast("Positions", place), nullptr) << place;
    for (int house = 0; house < AnimalManager::HouseCount; ++house) {
        const AnimalHouse* animals = AnimalManager::Instance()->GetHouse(house);
        for (int cage = 0; cage < animals->GetCageCount(); ++cage) {
            const AnimalCage& at = *animals->GetCage(cage);
            for (const String* place :
                { &at.GetIdlePositionName(), &at.GetEatPositionName(), &at.GetDrinkPositionName() })
                EXPECT_NE(FindPositionElementInCast("AnimalHouses", place->CStr()), nullptr) << place->CStr();
        }
    }
}

// The ways the customers, the paddock's horses and the sweeping avatar
// follow cross no solid piece of the level: they are steered along them,
// and would walk through it.
TEST_F(SampleYard, TheWaysOfTheYardCrossNoSolidPiece)
{
    SkipTheFirstDaysBox();
    std::string log;
    ASSERT_NE(Enter(log), nullptr) << log;
    std::vector<const Path*> ways(
        NPCPathManager::Instance()->GetPaths().begin(), NPCPathManager::Instance()->GetPaths().end());
    const Cast* paths = CastNamed("Paths");
    ASSERT_NE(paths, nullptr);
    for (int i = 0; i < paths->GetMemberCount(); ++i)
        if (const auto* path = dynamic_cast<const Path*>(paths->GetMemberAt(i).object))
            ways.push_back(path);
    ASSERT_GE(ways.size(), 9u + 2u * (1u + NPCManager::MaxChairs));
    constexpr float Step = 0.5f;
    for (const Path* way : ways) {
        for (int leg = 1; leg < way->GetPointCount(); ++leg) {
            const Vector3 from = way->GetPoint(leg - 1);
            const Vector3 to = way->GetPoint(leg);
            const int steps = int((to - from).Length() / Step) + 1;
            for (int k = 0; k <= steps; ++k) {
                const Vector3 at = from + (to - from) * (float(k) / float(steps)) + Vector3(0.0f, 1.0f, 0.0f);
                const std::string solids = SolidsAt(at, 0.25f);
                EXPECT_EQ(solids, "") << way->GetName() << " at " << at.x << " " << at.z;
                if (!solids.empty())
                    break;
            }
        }
    }
}

// A day's first customer comes in from the town road, walks past the hub
// into the practice and sits down, about a minute after the schedule
// brings them: the yard's clock runs 30 times real time, and customers
// walk on their walk's root motion. (On some days the first customer comes
// before the reception opens at 8:45, looks around and, the practice being
// closed before 9:00, goes home: the fixture's seed gives a day whose first
// customer comes later.)
TEST_F(SampleYard, TheDaysFirstCustomerSitsDownSoonAfterComing)
{
    SkipTheFirstDaysBox();
    GameData::Instance()->SetDay(3);
    GameData::Instance()->SetTime(8, 0, 0);
    std::string log;
    ASSERT_NE(Enter(log), nullptr) << log;
    const NPCManager& people = *NPCManager::Instance();
    ASSERT_GT(people.GetScheduleCount(), 0);
    const float due = (people.GetScheduleEntry(0).time - 8.0f * 3600.0f) / 30.0f;
    constexpr float Frame = 1.0f / 30.0f;
    constexpr float WalkAtMost = 60.0f;
    float seconds = 0.0f;
    {
        ConsoleCapture quiet;
        while (people.GetChairsTaken() == 0 && seconds < due + WalkAtMost) {
            program.Update(Frame);
            seconds += Frame;
            AnswerAnOpenBox();
        }
    }
    EXPECT_GT(people.GetChairsTaken(), 0) << "due after " << due << " s, none sat by " << seconds << " s";
    EXPECT_GE(seconds, due);
}

// Every picture or model a file of the yard names by its path is in the
// sample.
TEST_F(SampleYard, EveryFileTheYardsCastsNameIsInTheSample)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> casts { "data/common/settings/CourtyardState.txt",
        "data/common/settings/CourtyardState_Objects.txt" };
    for (const auto& entry : fs::directory_iterator("data/common/levels/courtyard"))
        if (entry.path().extension() == ".txt")
            casts.push_back(entry.path());
    const std::regex named("\"([^\"]+\\.(tga|sn2))\"", std::regex::icase);
    int files = 0;
    for (const fs::path& cast : casts) {
        std::ifstream in(cast);
        const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            const String path = ImageReader::Instance()->ResolveProjectPath((*it)[1].str().c_str());
            EXPECT_TRUE(FileSystem::Instance()->Exists(path.CStr())) << cast << ": " << path.CStr();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}
