// The sample yard's casts of the feeding and ball games as the games read
// them: the bag and the largest bowl stand whole on the screen and apart,
// and the ball game finds the place it names.
#include "Game/Activities/FeedingParameter.h"
#include "Game/Activities/PlayBallParameter.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/IPositionable.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

const char* const Sample = FENHAVEN_SAMPLE_DIR;

struct Box
{
    float left, top, right, bottom;

    bool OnScreen() const { return left >= 0.0f && top >= 0.0f && right <= 800.0f && bottom <= 600.0f; }
    bool Meets(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

Box Centred(const Vector2& at, float width, float height)
{
    return { at.x - width / 2.0f, at.y - height / 2.0f, at.x + width / 2.0f, at.y + height / 2.0f };
}

class SampleFeedingAndBall : public testing::Test
{
protected:
    void SetUp() override
    {
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
    }
    void TearDown() override
    {
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        FileSystem::Instance()->RemoveAlias("<CP>");
    }

    // The cast read from its file with the objects registered under their
    // names; true when everything was found.
    static Cast* Load(
        const char* name, const char* file, std::initializer_list<std::pair<const char*, Object*>> objects)
    {
        CastManager* casts = CastManager::Instance();
        Cast* cast = casts->CreateCast(name, file, CastManager::CurrentState);
        for (const auto& [objectName, object] : objects)
            cast->Add(object, objectName, false);
        ConsoleCapture console;
        casts->LoadSettings(cast, cast->GetSettingsPath().CStr());
        const std::string printed = console.Text();
        EXPECT_EQ(printed.find("not found"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("Failed to load"), std::string::npos) << printed;
        return cast;
    }

    WorkingFolder working { Sample };
};

TEST_F(SampleFeedingAndBall, TheBagAndTheBowlStandWholeAndApart)
{
    FeedingParameter parameter;
    ProgressBar bar;
    Load("Feeding", "<CP>/levels/courtyard/feeding.txt",
        { { "FeedingParameter", &parameter }, { "Progress bar", &bar } });
    const Box bag = Centred(parameter.foodBagPosition, 196.0f, 256.0f);
    const Box bowl = Centred(parameter.foodBowlPosition, 224.0f, 128.0f); // the largest of the three
    EXPECT_TRUE(bag.OnScreen());
    EXPECT_TRUE(bowl.OnScreen());
    EXPECT_FALSE(bag.Meets(bowl));
}

TEST_F(SampleFeedingAndBall, TheBallGameFindsWhereTheAvatarThrows)
{
    PlayBallParameter parameter;
    const Cast* cast
        = Load("PlayBall", "<CP>/levels/courtyard/PlayBall.txt", { { "PlayBall Parameters", &parameter } });
    ASSERT_GT(parameter.avatarPositionElementName.Length(), 0);
    const auto* place = dynamic_cast<const IPositionable*>(cast->FindNamed(parameter.avatarPositionElementName.CStr()));
    ASSERT_NE(place, nullptr);
    const Matrix4& m = *place->GetTransform();
    // On the yard's ground, three sectors of 64 around the practice.
    EXPECT_LT(std::fabs(m.m[12]), 96.0f);
    EXPECT_LT(std::fabs(m.m[14]), 96.0f);
    EXPECT_FLOAT_EQ(m.m[13], 0.0f);
}

} // namespace
