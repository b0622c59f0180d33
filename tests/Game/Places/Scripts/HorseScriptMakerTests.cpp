// The maker the script engine registers for the stalls, the paddock and the
// avatar: the script of the name, holding the owner's parameters.
#include "Game/Horses/Stall.h"
#include "Game/Places/Scripts/Script.h"
#include "Game/Places/Scripts/ScriptCourtyardUseFoodAndWater.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// Starts horse scripts by name through the registered factory and checks that a known name yields
// the right script type with each kind of parameter intact, while an unknown name yields null and
// a console message.
TEST(HorseScriptMakerTest, TheOwnersParametersReachTheNamedScript)
{
    Stall stall;
    ScriptParameters parameters;
    parameters.objects["stall"] = &stall;
    parameters.ints["itemId"] = 1;
    parameters.floats["eatTime"] = 59.0f;
    parameters.positions["target"] = Vector3(3.0f, 0.0f, 0.0f);
    parameters.orientations["target_orientation"] = Matrix3::RotationY(1.0f);
    parameters.strings["bucketAnimEnd"] = "Bucket_tip_end";
    // The registered maker, as the stalls find it.
    std::unique_ptr<HorseScript> made = HorseScript::Start("ScriptCourtyardUseFoodAndWater", parameters);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<ScriptCourtyardUseFoodAndWater*>(made.get()), nullptr);
    ScriptParameters& p = made->GetParameters();
    // The same address is expected, not a copy, so the stall must outlive the script that refers
    // to it.
    EXPECT_EQ(p.GetObject<Stall>("stall"), &stall);
    EXPECT_EQ(p.ints["itemId"], 1);
    EXPECT_EQ(p.floats["eatTime"], 59.0f);
    EXPECT_EQ(p.positions["target"], Vector3(3.0f, 0.0f, 0.0f));
    // Both sides go through the same matrix and angle calculation, so rounding cannot make them
    // differ.
    EXPECT_EQ(p.orientations["target_orientation"].GetRotationY(), Matrix3::RotationY(1.0f).GetRotationY());
    EXPECT_EQ(p.strings["bucketAnimEnd"], "Bucket_tip_end");
    EXPECT_EQ(p.models.count("avatar"), 0u) << "no avatar given: none set";
    EXPECT_FALSE(made->IsFinished());
}

TEST(HorseScriptMakerTest, AnUnknownNameStartsNothing)
{
    // Captures the console from here on, so the factory's report can be searched.
    ConsoleCapture quiet;
    EXPECT_EQ(HorseScript::Start("ScriptCourtyardNoSuchThing", ScriptParameters()), nullptr);
    EXPECT_TRUE(quiet.Contains("ScriptCourtyardNoSuchThing")) << "the factory reports it";
}

} // namespace
