// Customers and pedestrians over the null graphics device: a box on the
// people's skeleton stands in for the model of both people rows, and the
// critter for a person made directly; each species' model is a small box
// on its own root. The level has the NPC paths of a small yard,
// each two points long: "City" to "PraxisHub" and back, "PraxisHub" to
// every chair and back, and to two points of interest and back, plus one
// "FreeRoamingCity" stroll. The profile is a new game at 10:00 on day 1
// (weekday 1); the NPC manager has six chairs and two points of interest.
// Every test starts from the generator seeded with 11.
#pragma once

#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/ModelDescription.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"

#include <memory>
#include <string>
#include <vector>

// The people rows' model file: their skeleton's root and one box.
inline void WritePersonModel(const TempFolder& folder)
{
    Kit::ModelFile file("person.scene");
    const Kit::Rig& rig = file.AddRig(Kit::Rig::Biped("Avatar_SinewRootBone"));
    Kit::Geometry body;
    body.AddBox(Vector3(0.0f, 0.9f, 0.0f), Vector3(0.2f, 0.9f, 0.1f), 0, Kit::Skin::Rigid(0));
    file.AddModel(rig, { file.AddMesh("PersonBody", body, { file.Material("Body") }, rig) });
    folder.Write("common/models/Avatar_Generic_Model.sn2", file.Bytes());
}

// Every texture the people rows name, each one grey pixel, so that the
// manager's Init finds them all (a missing one would stand in as the
// default texture, which a release by name never finds).
inline void WritePeopleTextures(const TempFolder& folder)
{
    // An uncompressed 24-bit TGA of one pixel.
    const std::string pixel("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x18\0\x80\x80\x80", 21);
    const auto write = [&](const ModelDescription& row, const char* variant) {
        std::string file = std::string(row.texturePrefix) + variant + row.textureSuffix;
        file.replace(0, std::string("<CP>").size(), "common");
        folder.Write(file, pixel);
    };
    for (int type = 0; type <= 1; ++type) {
        const ModelDescription& row = *ModelDescription::Get(type);
        for (const auto& skin : row.skins)
            for (const char* variant : skin.variants)
                write(row, variant);
        for (const auto& group : row.groups)
            for (const auto& option : group.options)
                for (const auto& slot : option.slots)
                    for (const char* variant : slot.variants)
                        write(row, variant);
    }
}

// Every species' model file: its root and one box.
inline void WriteAnimalModels(const TempFolder& folder)
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        const std::string key = AnimalData::GetSpeciesKey(species);
        Kit::ModelFile file(key + ".scene");
        const Kit::Rig& rig = file.AddRig(Kit::Rig(key + "_SinewRootBone"));
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 0.2f, 0.0f), Vector3(0.2f, 0.2f, 0.3f), 0, Kit::Skin::Rigid(0));
        file.AddModel(rig, { file.AddMesh(key + "Body", body, { file.Material(key + "Fur") }, rig) });
        folder.Write("common/models/Animal_" + key + ".sn2", file.Bytes());
    }
}

class PeopleTest : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        WritePersonModel(folder);
        WritePeopleTextures(folder);
        WriteAnimalModels(folder);
        GameData& profile = *GameData::Instance();
        profile.ResetNewGame();
        profile.Clear();
        profile.SetDay(1);
        profile.SetTime(10, 0, 0);
        AddPath("City", "PraxisHub", Vector3(40.0f, 0.0f, 40.0f), Vector3(5.0f, 0.0f, 12.0f));
        AddPath("PraxisHub", "City", Vector3(5.0f, 0.0f, 12.0f), Vector3(40.0f, 0.0f, 40.0f));
        for (int chair = 0; chair < NPCManager::MaxChairs; ++chair) {
            const std::string name = "Chair" + std::to_string(chair);
            const Vector3 seat(float(chair), 0.0f, 20.0f);
            AddPath("PraxisHub", name.c_str(), Vector3(5.0f, 0.0f, 12.0f), seat);
            AddPath(name.c_str(), "PraxisHub", seat, Vector3(5.0f, 0.0f, 12.0f));
        }
        for (int point = 0; point < 2; ++point) {
            const std::string name = "PointOfInterest" + std::to_string(point);
            const Vector3 spot(-10.0f, 0.0f, float(point) * 5.0f);
            AddPath("PraxisHub", name.c_str(), Vector3(5.0f, 0.0f, 12.0f), spot);
            AddPath(name.c_str(), "PraxisHub", spot, Vector3(5.0f, 0.0f, 12.0f));
        }
        AddPath("FreeRoamingCity", "FreeRoamingCity", Vector3(-20.0f, 0.0f, -40.0f), Vector3(-20.0f, 0.0f, -60.0f));
        Cast* cast = CastManager::Instance()->CreateCast("NPCPaths", "", CastManager::CurrentState);
        for (auto& path : paths)
            cast->Add(path.get(), "path", false);
        NPCPathManager::Instance()->Init();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        NPCManager& manager = *NPCManager::Instance();
        manager.numberOfChairs = NPCManager::MaxChairs;
        manager.numberOfPointsOfInterest = 2;
        Quiet([&manager] { manager.Init(); });
        SetSeed(11);
    }

    void TearDown() override
    {
        Quiet([] { NPCManager::Instance()->Clear(); });
        NPCPathManager::Instance()->Clear();
        NPCManager& manager = *NPCManager::Instance();
        manager.enableCustomers = false;
        manager.enablePedestrians = false;
        manager.maximumPedestrians = 0;
        manager.numberOfChairs = 0;
        manager.numberOfPointsOfInterest = 0;
        CritterTest::TearDown();
    }

    NPC* NewNPC() { return new NPC(NewModel("Critter"), 0); }

    // Every path of that start and end held, as if other NPCs walked them.
    void HoldPaths(const char* start, const char* end)
    {
        for (auto& path : paths) {
            if (path->GetStartName() == start && path->GetEndName() == end)
                path->SetFree(false);
        }
    }

    std::vector<std::unique_ptr<NPCPath>> paths;

private:
    void AddPath(const char* start, const char* end, const Vector3& from, const Vector3& to)
    {
        auto path = std::make_unique<NPCPath>();
        path->SetStartName(start);
        path->SetEndName(end);
        path->Clear();
        path->AddPoint(from);
        path->AddPoint((from + to) * 0.5f);
        path->AddPoint(to);
        path->BuildCurve();
        paths.push_back(std::move(path));
    }
};
