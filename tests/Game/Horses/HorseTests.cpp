/*
 * Checks a horse built directly on a model, without the manager or a slot: what it holds from the
 * start, and how its collision box follows its transform. The box is given as an offset and half
 * sizes in the horse's own axes, and setting it must leave the horse where it is.
 */
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Horses/Horse.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"

#include <memory>

namespace {

using HorseTest = CritterTest;

TEST_F(HorseTest, TheActivitiesBoxTurnsWithTheHorseAndMovesNothing)
{
    Horse horse(NewModel("Critter"));
    Matrix4 placed = Matrix4::RotationY(HalfPi);
    placed.SetTranslation(10.0f, 0.0f, 5.0f);
    horse.SetTransform(placed);

    // The offset (0, 1, 2) turns into (2, 1, 0); added to the place (10, 0, 5) it puts the centre
    // at (12, 1, 5).
    horse.UpdateCollisionBox(0.1f, Vector3(0.0f, 1.0f, 2.0f), Vector3(1.0f, 1.5f, 3.0f));

    const OrientedBox& box = horse.GetCollisionBox();
    // A quarter turn faces the horse along +x: the offset's z goes there.
    EXPECT_NEAR(box.GetCenter().x, 12.0f, 1e-5f);
    EXPECT_NEAR(box.GetCenter().y, 1.0f, 1e-5f);
    EXPECT_NEAR(box.GetCenter().z, 5.0f, 1e-5f);
    EXPECT_EQ(box.GetHalfExtents(), Vector3(1.0f, 1.5f, 3.0f));
    Vector3 axes[3];
    box.GetAxes(axes);
    EXPECT_NEAR(axes[0].Dot(placed.GetRotation().GetRow0()), 1.0f, 1e-5f);
    EXPECT_EQ(horse.GetTransform()->GetTranslation(), Vector3(10.0f, 0.0f, 5.0f));
}

TEST_F(HorseTest, ANewHorseHasNoSlotAndADefaultBox)
{
    Horse horse(NewModel("Critter"));
    EXPECT_EQ(horse.GetSlotIndex(), -1);
    EXPECT_EQ(horse.GetHorseData(), nullptr);
    EXPECT_FALSE(horse.IsSaddled());
    EXPECT_EQ(horse.GetCollisionBox().GetHalfExtents(), Vector3(0.5f, 1.0f, 0.5f));
}

} // namespace
