/*
 * Starts a stall script by name with a filled set of arguments, then looks into the parameters of
 * the script behind it to check that each value set arrived under the key the scripts read. A
 * second test asks for an unknown name and expects null.
 */
#include "Game/Horses/Stall.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/Places/Scripts/StallScriptMaker.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(StallScriptMakerTest, TheStallsArgumentsReachTheScriptUnderTheScriptsNames)
{
    Stall stall;
    StallScript::Arguments arguments;
    arguments.stall = &stall;
    arguments.horseId = 2;
    arguments.itemId = 1;
    arguments.eatTime = 59.0f;
    // The array counts from 0 and the script's names from 1, so index 2 must arrive as wayPoint3.
    arguments.wayPoints[2] = Vector3(1.0f, 2.0f, 3.0f);
    arguments.target = Vector3(3.0f, 0.0f, 0.0f);
    arguments.targetOrientation = Matrix3::RotationY(1.0f);
    arguments.horseAnim = "GenericHorse_SnortA";
    arguments.bucketAnimEnd = "Bucket_tip_end";
    // The registered maker, as the stalls find it.
    std::unique_ptr<StallScript> made = StallScript::Start("ScriptCourtyardUseFoodAndWater", arguments);
    ASSERT_NE(made, nullptr);
    // The cast is unchecked and holds only while this name is registered with a StallScriptMaker.
    ScriptParameters& p = static_cast<StallScriptMaker&>(*made).GetScript().GetParameters();
    EXPECT_EQ(p.GetObject<Stall>("stall"), &stall);
    EXPECT_EQ(p.ints["horseId"], 2);
    EXPECT_EQ(p.ints["itemId"], 1);
    EXPECT_EQ(p.floats["eatTime"], 59.0f);
    EXPECT_EQ(p.positions["wayPoint3"], Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(p.positions["target"], Vector3(3.0f, 0.0f, 0.0f));
    // Both sides go through GetRotationY, so its sign and rounding cancel out.
    EXPECT_EQ(p.orientations["target_orientation"].GetRotationY(), Matrix3::RotationY(1.0f).GetRotationY());
    EXPECT_EQ(p.strings["horseAnim"], "GenericHorse_SnortA");
    EXPECT_EQ(p.strings["bucketAnimEnd"], "Bucket_tip_end");
    // Uses count because operator[] would insert the missing key.
    EXPECT_EQ(p.models.count("avatar"), 0u) << "no avatar given: none set";
    EXPECT_FALSE(made->IsFinished());
}

TEST(StallScriptMakerTest, AnUnknownNameStartsNothing)
{
    ConsoleCapture quiet;
    EXPECT_EQ(StallScript::Start("ScriptCourtyardNoSuchThing", StallScript::Arguments()), nullptr);
}

} // namespace
