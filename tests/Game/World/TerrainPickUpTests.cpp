// Bonus pick-ups and riding obstacles: what their settings say and how a
// pick-up is found, drawn and reached.
#include "Game/Data/GameData.h"
#include "Game/World/TerrainObstacle.h"
#include "Game/World/TerrainPickUp.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TerrainPickUpTest : public TerrainTest
{
protected:
    static constexpr int Collected = 7;
    static constexpr int Waiting = 8;

    void SetUp() override
    {
        TerrainTest::SetUp();
        // Set before a level is loaded, so that Carrot's bonus already counts as collected when
        // Carrot is read.
        Quiet([] { GameData::Instance()->SetBonusPickedUp(Collected, true); });
        SaveBoxAndVolume();
    }

    void TearDown() override
    {
        // The profile is a singleton and outlives the test, so both flags are taken back here;
        // Waiting is raised by the proxy test.
        GameData::Instance()->SetBonusPickedUp(Collected, false);
        GameData::Instance()->SetBonusPickedUp(Waiting, false);
        TerrainTest::TearDown();
    }

    // The text with the field's value replaced (its first appearance after
    // the object's name).
    static std::string With(std::string text, const std::string& object, const std::string& field,
        const std::string& from, const std::string& to)
    {
        // The search starts at the object's quoted name but does not end with the object. So the
        // old value must be the one this object really holds, spelled as the level text spells it,
        // or a later object's field is found. A missing object gives npos as the start, which
        // finds nothing and fails the check.
        const size_t at = text.find("\"" + field + "\" " + from, text.find("\"" + object + "\""));
        EXPECT_NE(at, std::string::npos) << field;
        // The 3 stands for the two quotes and the blank: "Bonus Id" with the value 0 takes 8 + 3 +
        // 1 = 12 characters.
        if (at != std::string::npos)
            text.replace(at, field.size() + 3 + from.size(), "\"" + field + "\" " + to);
        return text;
    }

    // Pick-ups "Carrot" (of the collected bonus), "Apple" (waiting) and
    // "Horseshoe" (a proxy of the waiting bonus), each a box.
    void LoadPickUps()
    {
        Kit::LevelText level;
        level.Add("TerrainPickUp", "Carrot", "Box", Vector3(0.0f, 1.0f, 0.0f));
        level.Add("TerrainPickUp", "Apple", "Box", Vector3(10.0f, 1.0f, 0.0f));
        level.Add("TerrainPickUp", "Horseshoe", "Box", Vector3(20.0f, 1.0f, 0.0f));
        std::string text = With(level.Text(), "Carrot", "Bonus Id", "0", std::to_string(Collected));
        text = With(text, "Apple", "Bonus Id", "0", std::to_string(Waiting));
        text = With(text, "Horseshoe", "Bonus Id", "0", std::to_string(Waiting));
        text = With(text, "Horseshoe", "Is Proxy", "0", "1");
        LoadLevelText(text);
    }
};

TEST_F(TerrainPickUpTest, ACollectedBonusIsHiddenAndNeverReachedAndAProxyIsReachedWhenCollected)
{
    LoadPickUps();
    const TerrainPickUp* carrot = Find<TerrainPickUp>("Carrot");
    const TerrainPickUp* apple = Find<TerrainPickUp>("Apple");
    const TerrainPickUp* horseshoe = Find<TerrainPickUp>("Horseshoe");
    ASSERT_TRUE(carrot != nullptr && apple != nullptr && horseshoe != nullptr);
    EXPECT_FALSE(carrot->IsVisible());
    EXPECT_FALSE(carrot->IsReached(Vector3(0.0f, 1.0f, 0.0f)));

    EXPECT_TRUE(apple->IsVisible());
    EXPECT_TRUE(apple->IsReached(Vector3(11.4f, 1.0f, 0.0f)));
    EXPECT_FALSE(apple->IsReached(Vector3(11.6f, 1.0f, 0.0f))) << "beyond 1.5";

    EXPECT_TRUE(horseshoe->IsProxy());
    EXPECT_FALSE(horseshoe->IsReached(Vector3(20.0f, 1.0f, 0.0f))) << "not by coming near";
    Quiet([] { GameData::Instance()->SetBonusPickedUp(Waiting, true); });
    // The place asked about is 70 units from the horseshoe, so distance plays no part for a proxy.
    // The flag was raised after loading, and the answer changes without another reading or update.
    EXPECT_TRUE(horseshoe->IsReached(Vector3(-50.0f, 0.0f, 0.0f)));
}

TEST_F(TerrainPickUpTest, APickUpSpinsAndBobsWhereItStandsWithoutMovingItsBounds)
{
    LoadPickUps();
    TerrainPickUp* apple = Find<TerrainPickUp>("Apple");
    ASSERT_NE(apple, nullptr);
    // Kept as a copy, so that the last check compares with the bounds from before the update.
    const AABB bounds = apple->GetBounds();
    apple->SelectLod(Vector3(10.0f, 1.0f, -5.0f), true);
    ASSERT_FALSE(apple->IsFarCulled());
    apple->Update(0.3f);
    // The expected height and turn are worked out from the pick-up's own time and not from the 0.3
    // s passed in, so that time need not start at 0. At t = 0.3 the bob would be sin(1.5) x 0.1,
    // about 0.0997, and the turn about 0.47 radians.
    const float t = apple->GetTime();
    const Matrix4& drawn = apple->GetRenderMatrix();
    EXPECT_NEAR(drawn.GetTranslation().y, 1.0f + std::sin(5.0f * t) * 0.1f, 1e-5f);
    EXPECT_NEAR(drawn.GetTranslation().x, 10.0f, 1e-5f);
    // A quarter turn a second about y: the element's x axis turned by t x pi / 2.
    const float angle = t * 1.57079633f;
    const Vector3 xAxis = drawn.GetRotation().GetRow0();
    EXPECT_NEAR(xAxis.x, std::cos(angle), 1e-5f);
    // The sign is left open, so a turn in either direction passes. sin(angle) itself stays
    // positive only while t is below 2 s, half a turn.
    EXPECT_NEAR(std::fabs(xAxis.z), std::sin(angle), 1e-5f);
    EXPECT_TRUE(apple->GetBounds().min == bounds.min && apple->GetBounds().max == bounds.max);
}

TEST_F(TerrainPickUpTest, AnObstacleTellsTheRiderHowToTakeIt)
{
    Kit::LevelText level;
    level.Add("TerrainObstacle", "Hedge", "Box", Vector3());
    level.Add("TerrainObstacle", "Log", "Box", Vector3(5.0f, 0.0f, 0.0f));
    // Hedge keeps the values the level kit writes, and Log gets two of them replaced. Hedge comes
    // first in the text, but With starts at Log's name and so leaves it alone.
    std::string text = With(level.Text(), "Log", "JumpType", "0", "3");
    text = With(text, "Log", "Distance", "8.200000", "5.500000");
    LoadLevelText(text);
    const TerrainObstacle* hedge = Find<TerrainObstacle>("Hedge");
    const TerrainObstacle* log = Find<TerrainObstacle>("Log");
    ASSERT_TRUE(hedge != nullptr && log != nullptr);
    EXPECT_TRUE(hedge->IsObstacle());
    EXPECT_FLOAT_EQ(hedge->GetAngle(), 0.785398163f);
    EXPECT_FLOAT_EQ(hedge->GetDistance(), 8.2f);
    EXPECT_FLOAT_EQ(hedge->GetThreshold(), 0.4f);
    EXPECT_EQ(hedge->GetJumpType(), TerrainObstacle::Low);
    EXPECT_EQ(log->GetJumpType(), TerrainObstacle::Wide);
    EXPECT_FLOAT_EQ(log->GetDistance(), 5.5f);
}

} // namespace
