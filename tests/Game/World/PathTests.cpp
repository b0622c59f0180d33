// Paths: the curve through the way points, what reading settings does to
// the lists, and the editor's way-point operations.
#include "Game/World/GuestPath.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "Support/ConsoleCapture.h"
#include "Support/QueuedSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads a path with these way points.
void Read(Path& path, const std::vector<Vector3>& points)
{
    QueuedSerializer settings;
    settings.ints["Num WayPoints"] = { int(points.size()) };
    for (size_t i = 0; i < points.size(); ++i) {
        char label[32];
        // The index is padded to two digits, so point 3 is queued as "way point 03". The label has
        // to match the one the path reads, or the point would not arrive.
        std::snprintf(label, sizeof label, "way point %02d", int(i));
        settings.vectors[label] = { points[i] };
    }
    path.Serialize(settings, "path");
}

TEST(Path, TheDefaultCurveRunsBetweenItsTwoPointsWithoutTouchingThem)
{
    Path path;
    QueuedSerializer nothing;
    path.Serialize(nothing, "path");
    ASSERT_EQ(path.GetCurvePointCount(), 7);
    // Each segment yields seven inner points and leaves out its ends. The values mirror about 5,
    // as 0.798828 + 9.201172 = 10, and lie closer together near the ends than in the middle.
    const float expected[7] = { 0.798828f, 1.984375f, 3.427734f, 5.0f, 6.572266f, 8.015625f, 9.201172f };
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(path.GetCurvePoint(i).z, expected[i], 1e-5f) << i;
        EXPECT_EQ(path.GetCurvePoint(i).x, 0.0f);
    }

    // Three points make two segments, hence 14 curve points. Index 3 is the middle of the first
    // seven; a straight line would give z = 2.5 there, so a larger value shows that the curve
    // bends.
    Read(path, { Vector3(0, 0, 0), Vector3(5, 0, 5), Vector3(10, 0, 0) });
    EXPECT_EQ(path.GetCurvePointCount(), 14);
    // Half way along a segment the curve passes between its two points.
    EXPECT_GT(path.GetCurvePoint(3).z, 2.5f);
}

TEST(Path, ReadingSettingsResizesTheWayPointsAndRebuildsTheCurve)
{
    Path path;
    // Six points are read first so that the next read has to shrink the list. Curve points left
    // over from the five old segments would show up in the count, which must be 3 * 7 = 21.
    Read(path, std::vector<Vector3>(6, Vector3(1, 0, 1)));
    Read(path, { Vector3(0, 0, 0), Vector3(0, 0, 3), Vector3(0, 0, 6), Vector3(0, 0, 9) });
    EXPECT_EQ(path.GetPointCount(), 4);
    EXPECT_EQ(path.GetCurvePointCount(), 21);

    // A guest path is a path under another name: the same curve.
    GuestPath guest;
    Read(guest, { Vector3(0, 0, 0), Vector3(0, 0, 3), Vector3(0, 0, 6), Vector3(0, 0, 9) });
    for (int i = 0; i < 21; ++i)
        EXPECT_TRUE(guest.GetCurvePoint(i) == path.GetCurvePoint(i)) << i;

    // Fewer than two points give no curve; a damaged count is kept in range.
    Read(path, { Vector3(0, 0, 0) });
    EXPECT_EQ(path.GetCurvePointCount(), 0);
    for (const auto& [count, kept] : { std::pair { -5, 0 }, std::pair { 1 << 30, Path::MaxWayPoints } }) {
        QueuedSerializer damaged;
        // Only the count is queued, without any point values, so the result depends on the
        // clamping alone: -5 becomes 0 and 1 << 30 becomes 1024.
        damaged.ints["Num WayPoints"] = { count };
        path.SetName("lane");
        std::string printed;
        {
            // The capture lives only for this read. Its text is copied out before the block ends,
            // and the checks run afterwards.
            ConsoleCapture console;
            path.Serialize(damaged, "lane");
            printed = console.Text();
        }
        EXPECT_EQ(path.GetPointCount(), kept);
        EXPECT_EQ(printed,
            "Path lane: Num WayPoints " + std::to_string(count) + " is outside 0..1024, using " + std::to_string(kept)
                + "\n");
    }
}

TEST(Path, TheEditorMovesInsertsAndRemovesWayPointsOnTheGround)
{
    Path path;
    Read(path, { Vector3(0, 0, 0), Vector3(4, 0, 2) });
    // SetPoint keeps x and z but replaces the given height of 3 with the ground's, which is -1000
    // where there is none.
    path.SetPoint(1, Vector3(6.0f, 3.0f, 2.0f));
    EXPECT_TRUE(*path.GetPoint(1) == Vector3(6.0f, -1000.0f, 2.0f)) << "no ground here";
    // The new point is the plain average of its neighbours, height included: half way between 0
    // and -1000 is -500, with no snapping to the ground.
    path.InsertPointAfter(0);
    ASSERT_EQ(path.GetPointCount(), 3);
    EXPECT_TRUE(*path.GetPoint(1) == Vector3(3.0f, -500.0f, 1.0f)) << "the midpoint";
    path.InsertPointAfter(2);
    EXPECT_TRUE(*path.GetPoint(3) == Vector3(9.0f, -1000.0f, 5.0f)) << "after the last: three on in x and z";
    // Removal moves the later points down by one, so the midpoint inserted at index 1 is now at
    // index 0 and three points remain.
    path.RemovePoint(0);
    EXPECT_TRUE(*path.GetPoint(0) == Vector3(3.0f, -500.0f, 1.0f));
    // The three points left would give 14 curve points if the edits rebuilt the curve; 7 is still
    // the count from the two points first read.
    EXPECT_EQ(path.GetCurvePointCount(), 7) << "the curve waits for the next settings read";
    // Unlike SetPoint, AddPoint leaves the height alone, so y stays 2.
    path.AddPoint(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(*path.GetPoint(3) == Vector3(1.0f, 2.0f, 3.0f)) << "added as given";
}

TEST(Path, LevelsMakePathsAndPositionsByClassName)
{
    for (const char* name : { "Path", "GuestPath", "PositionElement" }) {
        // The unique_ptr takes ownership of the object the factory returns, so each one is deleted
        // at the end of its pass.
        const std::unique_ptr<GameElementBase> made(GameElementFactory::Instance()->Create(name, true));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->GetClassName(), name);
    }
    PositionElement position;
    // With nothing queued, reading must leave the position with an identity transform.
    QueuedSerializer nothing;
    position.Serialize(nothing, "gate");
    EXPECT_TRUE(*position.GetTransform() == Matrix4::Identity);
}

} // namespace
