// The terrain manager started around each test, its folder "levels" below
// the archetype tests' temporary folder, and levels read as the world
// states read them: files of terrain elements written through the
// elements' own settings, read into casts while archetypes load deferred,
// then loaded in one pass and sorted into the quadtree.
#pragma once

#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainManager.h"
#include "tests/Library/World/ArchetypeFixture.h"
#include "tools/Kit/LevelText.h"

#include <functional>
#include <string>

class TerrainTest : public ArchetypeTest
{
protected:
    static constexpr int LevelCasts = 7;

    void SetUp() override
    {
        ArchetypeTest::SetUp();
        manager->Init();
        manager->SetTerrainPath("levels");
    }

    void TearDown() override
    {
        Quiet([this] {
            CastManager::Instance()->RemoveCasts(LevelCasts);
            manager->Exit();
        });
        ArchetypeTest::TearDown();
    }

    // A flat ground sector of size x size units from (0, 0, 0), of height
    // 0, saved as "<CP>\models\<name>.sn2"; walkable 1 or 0.
    void SaveGround(const std::string& name, float size = 16.0f, int walkable = 1)
    {
        Kit::Geometry grid;
        grid.AddHeightField(
            Vector3(0.0f, 0.0f, 0.0f), size, 4, [](float, float) { return 0.0f; }, 0, Kit::Skin::Rigid(0));
        ArchetypeModel ground(name);
        ground.Settings().Int("ISWALKABLE", walkable).Int("GROUNDTYPE1", 3);
        ground.Lod(name + "L0", Vector3(), grid);
        Save(ground, name);
    }

    // A unit cube "Box" (one LOD, "0,1000") and a sphere trigger volume
    // "Volume" of radius 1.
    void SaveBoxAndVolume()
    {
        ArchetypeModel box("Box");
        box.Lod("BoxL0");
        Save(box, "Box");
        ArchetypeModel volume("Volume");
        volume.Bone("COL_Sphere", Vector3()).Float("RADIUS", 2.0f);
        Save(volume, "Volume");
    }

    // The level as "levels/<cast>.txt", read into a cast of that name the
    // way a world state does; what reading and loading printed.
    std::string LoadLevel(const Kit::LevelText& level, const std::string& cast = "Level")
    {
        return LoadLevelText(level.Text(), cast);
    }
    std::string LoadLevelText(const std::string& text, const std::string& cast = "Level")
    {
        folder.Write("levels/" + cast + ".txt", text);
        return Quiet([&] {
            manager->SetDeferredLoading(true);
            const std::string path = "levels/" + cast + ".txt";
            CastManager* casts = CastManager::Instance();
            casts->LoadSettings(casts->CreateCast(cast.c_str(), path.c_str(), LevelCasts), path.c_str());
            manager->LoadArchetypes();
            manager->SetDeferredLoading(false);
            manager->BuildQuadtree(true);
        });
    }

    template <class T = TerrainElement> T* Find(const char* name) const
    {
        return dynamic_cast<T*>(FindTerrainElement(name));
    }

    TerrainManager* manager = TerrainManager::Instance();
};
