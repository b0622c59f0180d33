/*
 * Checks how the game settings turn quality and screen size into a render texture size, how ground
 * types are named, and what a reset leaves alone. The first two tests need no sound, while the
 * reset test starts the sound engine, because the volumes end up in its groups.
 */
#include "Game/Services/GameSettings.h"
#include "Library/Audio/SoundEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSettings, RenderTexturesFollowQualityAndScreen)
{
    struct Case
    {
        int quality, width, height, size;
    };
    // The sizes follow the largest power of two below the shorter side, halved for quality 1 and
    // quartered for quality 0: a side of 768 gives 512, then 256 and 128. The power must be
    // smaller than the side, so 256 gives 128. Quality 7 gives the same 256 as quality 1.
    const Case cases[] = {
        { 2, 1024, 768, 512 },
        { 2, 640, 480, 256 },
        { 1, 1024, 768, 256 },
        { 0, 1024, 768, 128 },
        { 2, 256, 256, 128 }, // a power of two halves
        { 2, 800, 600, 512 },
        { 7, 1024, 768, 256 },
    };
    GameSettings settings;
    for (const Case& c : cases) {
        settings.SetQuality(c.quality);
        settings.SetScreenSize(c.width, c.height);
        EXPECT_EQ(settings.GetRenderTextureSize(), c.size) << c.quality << " " << c.width << "x" << c.height;
    }
}

TEST(GameSettings, GroundTypesHaveNamesFromZeroToEight)
{
    EXPECT_STREQ(GroundTypeName(0), "Undefined");
    EXPECT_STREQ(GroundTypeName(4), "Stone");
    EXPECT_STREQ(GroundTypeName(8), "Water2");
    EXPECT_EQ(GroundTypeName(9), nullptr);
    EXPECT_EQ(GroundTypeName(-1), nullptr);
}

TEST(GameSettings, ResetKeepsLanguageAndControlsAndSetsTheSoundGroups)
{
    GameSettings settings;
    settings.SetMusicVolume(0.2f);
    settings.SetQuality(0);
    settings.SetLanguage(4);
    settings.SetAlternativeControls(true);
    SoundEngine::Instance()->Init();
    SoundEngine::Instance()->SetPlayerVolumes(0.3f, 0.6f);
    EXPECT_EQ(SoundEngine::Instance()->GetGroupSettings(0).volume, 0.3f);
    EXPECT_EQ(SoundEngine::Instance()->GetGroupSettings(4).volume, 0.6f);
    settings.Reset();
    EXPECT_EQ(settings.GetMusicVolume(), 1.0f);
    EXPECT_EQ(settings.GetQuality(), 2);
    EXPECT_EQ(settings.GetLanguage(), 4);
    EXPECT_TRUE(settings.UsesAlternativeControls());
    EXPECT_EQ(SoundEngine::Instance()->GetGroupSettings(1).volume, 1.0f);
    EXPECT_FALSE(settings.ShadowsAvailable()) << "no graphics device";
    SoundEngine::Instance()->Shutdown();
}

} // namespace
