// Terrain areas: invisible walls along a closed polygon that stop what
// comes from their front only, the editor's way-point operations, and what
// reading the settings does.
#include "Game/World/TerrainArea.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Ray.h"
#include "Support/ConsoleCapture.h"
#include "Support/QueuedSerializer.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class TerrainAreaTest : public TerrainTest
{
protected:
    // Reads the area with these way points.
    static void Read(TerrainArea& area, const std::vector<Vector3>& points, bool reverseWinding = false)
    {
        QueuedSerializer settings;
        settings.bools["Reverse Winding"] = { reverseWinding };
        settings.ints["Num WayPoints"] = { int(points.size()) };
        for (size_t i = 0; i < points.size(); ++i) {
            char label[32];
            std::snprintf(label, sizeof label, "way point %02d", int(i));
            settings.vectors[label] = { points[i] };
        }
        area.Serialize(settings, "Fence");
    }

    static std::vector<Vector3> Triangle()
    {
        return { Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 10.0f) };
    }
};

// The middle of each side of the triangle and the way out of it.
struct Side
{
    const char* name;
    Vector3 middle;
    Vector3 outward;
};
const float Diagonal = std::sqrt(0.5f);
const Side Sides[] = {
    { "(0,0)-(10,0)", Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f) },
    { "(10,0)-(10,10)", Vector3(10.0f, 0.0f, 5.0f), Vector3(1.0f, 0.0f, 0.0f) },
    { "closing (10,10)-(0,0)", Vector3(5.0f, 0.0f, 5.0f), Vector3(-Diagonal, 0.0f, Diagonal) },
};

TEST_F(TerrainAreaTest, EverySideBlocksFromOneSideOnlyAndReverseWindingFromTheOther)
{
    for (const bool reversed : { false, true }) {
        TerrainArea area;
        Read(area, Triangle(), reversed);
        for (const Side& side : Sides) {
            // Without reverse winding the walls face out of the polygon.
            const Vector3 front = reversed ? side.outward * -1.0f : side.outward;
            const std::string label = std::string(side.name) + (reversed ? " reversed" : "");
            std::vector<CollisionContact> contacts;
            EXPECT_TRUE(area.CollideSphere(Sphere(side.middle + front * 0.5f, 1.0f), contacts)) << label;
            // The sphere at the wall's middle meets both of its triangles.
            ASSERT_EQ(contacts.size(), 2u) << label;
            for (const CollisionContact& contact : contacts) {
                EXPECT_NEAR((contact.normal - front).Length(), 0.0f, 1e-4f) << label;
                EXPECT_NEAR(contact.depth, 0.5f, 1e-4f) << label;
            }
            EXPECT_TRUE(area.IntersectsSphere(Sphere(side.middle + front * 0.5f, 1.0f))) << label;
            EXPECT_FALSE(area.CollideSphere(Sphere(side.middle - front * 0.5f, 1.0f), contacts)) << label;
            EXPECT_FALSE(area.IntersectsSphere(Sphere(side.middle - front * 0.5f, 1.0f))) << label;

            // A ray entering through the front hits the wall where it
            // crosses it; one leaving through the back passes.
            const Ray entering(side.middle + front * 2.0f, front * -1.0f, 4.0f);
            EXPECT_TRUE(area.IntersectsRay(entering)) << label;
            CollisionContact hit;
            ASSERT_TRUE(area.IntersectRay(entering, hit)) << label;
            EXPECT_NEAR((hit.point - side.middle).Length(), 0.0f, 1e-3f) << label;
            EXPECT_NEAR((hit.normal - front).Length(), 0.0f, 1e-4f) << label;
            EXPECT_NEAR(hit.depth, 2.0f, 1e-3f) << label << ": how far the ray's end lies behind the wall";
            const Ray leaving(side.middle - front * 2.0f, front, 4.0f);
            EXPECT_FALSE(area.IntersectsRay(leaving)) << label;
            EXPECT_FALSE(area.IntersectRay(leaving, hit)) << label;
        }
    }
}

TEST_F(TerrainAreaTest, OnlyWallsStopSpheresAndEdgesStopWalkersFromBothSides)
{
    TerrainArea area;
    Read(area, Triangle());
    // A sphere on the walls' top edge meets it from above: a floor contact,
    // dropped.
    std::vector<CollisionContact> contacts;
    EXPECT_FALSE(area.CollideSphere(Sphere(Vector3(5.0f, 100.5f, -0.2f), 1.0f), contacts));
    // Beyond the bounds nothing is asked.
    EXPECT_FALSE(area.CollideSphere(Sphere(Vector3(30.0f, 0.0f, 5.0f), 1.0f), contacts));

    // A walker's capsule half a unit from the first wall, on either side,
    // is pushed away from it by what it overlaps the wall's edge capsule.
    for (const float z : { -0.4f, 0.4f }) {
        contacts.clear();
        const Capsule2D walker(Vector2(5.0f, z), Vector2(1.0f, 0.0f), 0.5f, 0.3f);
        ASSERT_TRUE(area.CollideShape(walker, contacts)) << z;
        ASSERT_EQ(contacts.size(), 1u) << z;
        EXPECT_NEAR(contacts[0].normal.z, z < 0.0f ? -0.15f : 0.15f, 1e-4f) << z;
        EXPECT_EQ(contacts[0].normal.y, 0.0f);
        EXPECT_NEAR(contacts[0].depth, 0.15f, 1e-4f) << z;
    }
    contacts.clear();
    EXPECT_FALSE(area.CollideShape(Capsule2D(Vector2(5.0f, 2.0f), Vector2(1.0f, 0.0f), 0.5f, 0.3f), contacts));
}

TEST_F(TerrainAreaTest, ReadingRegistersTheAreaWithBoundsFromFarBelowToFarAbove)
{
    const int before = manager->GetElementCount();
    TerrainArea area;
    Read(area, Triangle());
    Read(area, Triangle());
    EXPECT_EQ(manager->GetElementCount(), before + 1) << "listed once";
    EXPECT_TRUE(area.GetBounds().min == Vector3(0.0f, -1000.0f, 0.0f));
    EXPECT_TRUE(area.GetBounds().max == Vector3(10.0f, 1000.0f, 10.0f));
    EXPECT_EQ(area.GetArchetype(), nullptr);

    // A damaged count is kept in range, with a line naming the area.
    for (const auto& [count, kept] : { std::pair { -3, 0 }, std::pair { 1 << 30, TerrainArea::MaxWayPoints } }) {
        QueuedSerializer damaged;
        damaged.ints["Num WayPoints"] = { count };
        ConsoleCapture console;
        area.Serialize(damaged, "Fence");
        EXPECT_EQ(area.GetPointCount(), kept);
        EXPECT_EQ(console.Text(),
            "TerrainArea Fence: Num WayPoints " + std::to_string(count) + " is outside 0..1024, using "
                + std::to_string(kept) + "\n");
    }
}

TEST_F(TerrainAreaTest, TheEditorMovesInsertsAndRemovesPointsAndKeepsThree)
{
    SaveGround("Meadow");
    Kit::LevelText level;
    level.Add("TerrainSector", "Field", "Meadow", Vector3(0.0f, 2.0f, 0.0f));
    LoadLevel(level);
    TerrainArea area;
    Read(area, Triangle());

    Quiet([&] { area.SetPoint(0, Vector3(4.0f, 7.0f, 4.0f)); }); // the tree takes the area
    EXPECT_TRUE(*area.GetPoint(0) == Vector3(4.0f, 2.0f, 4.0f)) << "snapped to the ground";
    area.SetPoint(1, Vector3(40.0f, 7.0f, 4.0f));
    EXPECT_TRUE(*area.GetPoint(1) == Vector3(40.0f, -1000.0f, 4.0f)) << "no ground there";
    QueuedSerializer loose;
    loose.bools["Snap to ground"] = { false };
    area.Serialize(loose, "Fence");
    area.SetPoint(1, Vector3(12.0f, 7.0f, 4.0f));
    EXPECT_TRUE(*area.GetPoint(1) == Vector3(12.0f, 7.0f, 4.0f));

    area.InsertPointAfter(0);
    ASSERT_EQ(area.GetPointCount(), 4);
    EXPECT_TRUE(*area.GetPoint(1) == Vector3(8.0f, 4.5f, 4.0f)) << "the midpoint";
    area.InsertPointAfter(3);
    EXPECT_TRUE(*area.GetPoint(4) == Vector3(13.0f, 0.0f, 13.0f)) << "after the last: three on in x and z";
    for (int i = 0; i < 4; ++i)
        area.RemovePoint(0);
    EXPECT_EQ(area.GetPointCount(), TerrainArea::MinWayPoints);

    // The bounds follow the points at the next update.
    area.Update(0.0f);
    EXPECT_EQ(area.GetBounds().max.x, 13.0f);
}

} // namespace
