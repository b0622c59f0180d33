/*
 * Checks that starting the main program brings up the sound engine and its samples, and that
 * leaving it shuts the samples down again.
 */
#include "Support/StateFixture.h"

#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/CastManager.h"

namespace {

using AudioStartUp = StateFixture;

TEST_F(AudioStartUp, TheMainProgramStartsTheSoundAndShutsItDown)
{
    StartOn("First");
    EXPECT_TRUE(SoundEngine::Instance()->IsInitialized());
    EXPECT_TRUE(SampleManager::Instance()->IsInitialized()) << "SDL's dummy driver stands in for the speakers";
    EXPECT_EQ(SoundEngine::Instance()->GetGroupSettings(1).volume, 1.0f);
    // The engine is also an element of the "misc" cast, so it can be found by name.
    EXPECT_EQ(CastManager::Instance()->GetCast("misc")->FindNamed("SoundEngine"), SoundEngine::Instance());
    program.Exit();
    EXPECT_FALSE(SampleManager::Instance()->IsInitialized());
    EXPECT_EQ(SampleManager::Instance()->GetDevice(), nullptr);
}

} // namespace
