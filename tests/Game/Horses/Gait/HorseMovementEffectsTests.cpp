// A ridden horse's hoof effects: which ground's particles a touch-down
// throws up and how often, which hoof sound plays and how loud, the head
// wind of the gait, what the settings lists read as, and that the effects
// come and go with the cast.
#include "Game/Horses/Gait/HorseMovementEffects.h"
#include "Game/Horses/Gait/RidingAnimationState.h"

#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/QueuedSerializer.h"
#include "tests/Game/Data/SettingsText.h"
#include "tests/Library/Graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Effects = HorseMovementEffects;

// These numbers index the effect tables and have gaps. The tests also use 0, named Undefined in
// the cast, and 3, named Mud.
enum Ground
{
    Grass = 1,
    Dirt = 2,
    Water = 6,
    Water2 = 8,
};

// The effects over the null devices, in a cast of their own, with every
// sound event the tests name known to the sound engine.
class HoofTest : public GraphicsTest
{
protected:
    // The order matters: the sound engine is started before it is given the event list, and the
    // cast must exist before the effects, which take it in their constructor.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        SoundEngine::Instance()->Init();
        auto* list = new AudioEventList;
        for (const char* name : { "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "d0", "d1", "d2", "w0", "w1", "w2",
                 "w3", "v0", "v1", "v2", "v3" })
            list->AddEvent(name);
        SoundEngine::Instance()->AddEventList(list);
        cast = CastManager::Instance()->CreateCast("RidingState", "", CastManager::CurrentState);
        effects = std::make_unique<Effects>(cast);
    }

    // Undone in reverse: the effects leave the cast while it still exists, and the event list is
    // popped before the engine shuts down. A test may already have reset the effects; a second
    // reset does nothing.
    void TearDown() override
    {
        effects.reset();
        CastManager::Instance()->RemoveCast(cast);
        SoundEngine::Instance()->PopEventList();
        SoundEngine::Instance()->Shutdown();
        GraphicsTest::TearDown();
    }

    // Sound lists and room for particles, for the walk.
    void Give(int ground, std::vector<String> sounds, int gait = 0)
    {
        // The gait is a table row, not a state: 0 is the walk, 1 the trot, 2 the canter and 3 the
        // gallop.
        MovementParticle& effect = effects->GetEffect(ground, gait);
        effect.soundEffects = std::move(sounds);
        effect.system.SetMaxParticles(16);
        effect.system.Init();
    }

    // What each voice played since mark was asked for: name -> volume.
    std::vector<std::pair<std::string, float>> PlayedSince(int mark) const
    {
        // Voices are counted from the mark on, in the order they were released, so sounds of
        // earlier touch-downs stay out of the result.
        std::vector<std::pair<std::string, float>> played;
        const SoundEngine* engine = SoundEngine::Instance();
        for (int i = mark; i < engine->GetReleasedVoiceCount(); ++i) {
            const SoundEngine::Voice* voice = engine->GetReleasedVoice(i);
            played.emplace_back(voice->GetEvent().GetName(), voice->GetVolumeFactor());
        }
        return played;
    }

    static int Mark() { return SoundEngine::Instance()->GetReleasedVoiceCount(); }
    int Live(int ground, int gait = 0) { return effects->GetEffect(ground, gait).system.GetLiveCount(); }
    // Lets every hoof's emit pause run out.
    void Wait() { effects->Update(Matrix4(), Gait::STOPPED, 0.1f); }

    Cast* cast = nullptr;
    std::unique_ptr<Effects> effects;
};

TEST_F(HoofTest, ATouchDownBetweenTwoGroundsThrowsTheHeavierOnesDustAndPlaysBothAsLoudAsTheirShares)
{
    Give(Grass, { "g0", "g1", "g2", "g3" });
    Give(Dirt, { "d0", "d1", "d2" });
    // This 0.1 s is longer than both the 1/60 s emit pause and the 0.05 s for which a step stays
    // fresh, so just the hoof that comes down next throws.
    Wait();
    const int mark = Mark();
    // The blend is the second ground's share and the rest is the first's, here 0.5 each. Hoof 1
    // picks the name at index 1 of each list.
    effects->OnHoofDown(Grass, Dirt, 0.5f, Vector3(1.0f, 0.0f, 2.0f), 1, Gait::WALK);
    EXPECT_EQ(Live(Grass), 0);
    EXPECT_EQ(Live(Dirt), 1) << "from a blend of one half on, the second ground";
    const auto played = PlayedSince(mark);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], std::make_pair(std::string("g1"), 0.5f));
    EXPECT_EQ(played[1], std::make_pair(std::string("d1"), 0.5f));

    Wait();
    const int mark2 = Mark();
    // A blend of 0.25 leaves 0.75 for the first ground, which now also throws the particle.
    effects->OnHoofDown(Grass, Dirt, 0.25f, Vector3(), 3, Gait::WALK);
    EXPECT_EQ(Live(Grass), 1);
    const auto quarter = PlayedSince(mark2);
    ASSERT_EQ(quarter.size(), 2u);
    EXPECT_EQ(quarter[0], std::make_pair(std::string("g3"), 0.75f));
    EXPECT_EQ(quarter[1], std::make_pair(std::string("d2"), 0.25f)) << "three names: hoof 3 plays the last";
}

TEST_F(HoofTest, EightNamesAreTwoVariantsOfFourHooves)
{
    Give(Grass, { "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7" });
    std::set<std::string> heard;
    // The variant is drawn at random, so one seed would show just one of them. Sixteen fixed seeds
    // bring up both and keep the result repeatable. For hoof 2 the choices are index 2 and index 2
    // + 4 = 6.
    for (int seed = 0; seed < 16; ++seed) {
        SetSeed(uint32_t(seed));
        const int mark = Mark();
        effects->OnHoofDown(Grass, Grass, 0.0f, Vector3(), 2, Gait::TROT);
        // The trot has its own effect, without sounds.
        EXPECT_TRUE(PlayedSince(mark).empty());
        // The start of a walk uses the walk's effect, the one given sounds above. The mark is
        // still the one from before the trot's touch-down, so the single voice counts for both
        // calls.
        effects->OnHoofDown(Grass, Grass, 0.0f, Vector3(), 2, Gait::WALK_START);
        const auto played = PlayedSince(mark);
        ASSERT_EQ(played.size(), 1u) << "the other half has no volume";
        heard.insert(played[0].first);
    }
    EXPECT_EQ(heard, (std::set<std::string> { "g2", "g6" }));
}

TEST_F(HoofTest, InWaterBothWaterEffectsPlayInFull)
{
    Give(Water, { "w0", "w1", "w2", "w3" });
    Give(Water2, { "v0", "v1", "v2", "v3" });
    Wait();
    const int mark = Mark();
    // With a blend of 1 the first share is 0, so each call can play one sound at most, at full
    // volume.
    effects->OnHoofDown(Water, Water, 1.0f, Vector3(), 0, Gait::GALLOP);
    effects->OnHoofDown(Water2, Water2, 1.0f, Vector3(), 0, Gait::GALLOP);
    // The gallop's effects have no sounds of their own: give them some.
    EXPECT_TRUE(PlayedSince(mark).empty());
    Give(Water, { "w0", "w1", "w2", "w3" }, 3);
    Give(Water2, { "v0", "v1", "v2", "v3" }, 3);
    // Lets any pause started by the two silent touch-downs run out, so that the next one can
    // throw.
    Wait();
    const int mark2 = Mark();
    // No time passes between these two calls. The pause belongs to the hoof and not to the ground,
    // so the first call uses up hoof 0's turn and the second throws nothing, yet its sound still
    // plays in full.
    effects->OnHoofDown(Water, Water, 1.0f, Vector3(), 0, Gait::GALLOP);
    effects->OnHoofDown(Water2, Water2, 1.0f, Vector3(), 0, Gait::GALLOP);
    const auto played = PlayedSince(mark2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], std::make_pair(std::string("w0"), 1.0f));
    EXPECT_EQ(played[1], std::make_pair(std::string("v0"), 1.0f));
    EXPECT_EQ(Live(Water, 3), 1);
    EXPECT_EQ(Live(Water2, 3), 0) << "the first touch-down's particle was within 1/60 s";
}

TEST_F(HoofTest, AHoofThrowsAgainOnlyAfterMoreThanItsEmitPauseAndOthersJoinWhileTheirStepIsFresh)
{
    // An empty sound list is enough here, since just the particles are counted.
    Give(Grass, {});
    Wait();
    effects->OnHoofDown(Grass, Grass, 0.0f, Vector3(), 0, Gait::WALK);
    EXPECT_EQ(Live(Grass), 1) << "hoof 0 down; the others stepped long ago";
    effects->Update(Matrix4(), Gait::WALK, 0.016f);
    effects->OnHoofDown(Grass, Grass, 0.0f, Vector3(), 0, Gait::WALK);
    EXPECT_EQ(Live(Grass), 1) << "0.016 s is not more than 1/60 s";
    effects->Update(Matrix4(), Gait::WALK, 0.002f);
    // Hoof 0 last threw 0.016 + 0.002 = 0.018 s ago, which is more than 1/60 s (about 0.0167 s),
    // so it throws again along with hoof 1: 1 + 2 = 3. The refused touch-down at 0.016 s therefore
    // must not restart the pause, or the count would be 2.
    effects->OnHoofDown(Grass, Grass, 0.0f, Vector3(), 1, Gait::WALK);
    EXPECT_EQ(Live(Grass), 3) << "hoof 0 within its 0.05 s and hoof 1 just now";
}

TEST_F(HoofTest, AGroundOrHoofFromOutsideTheTablesIsBroughtIn)
{
    Give(Water2, { "v0", "v1", "v2", "v3" });
    Give(0, { "g0", "g1", "g2", "g3" });
    Wait();
    const int mark = Mark();
    // Ground 12 is brought down to 8 and ground -3 up to 0, so hoof 2 plays v2 and g2.
    effects->OnHoofDown(12, -3, 0.5f, Vector3(), 2, Gait::WALK);
    // Grass has no sounds in this test, so the calls with hooves 4 and -1 add no voice to the two
    // above.
    effects->OnHoofDown(Grass, Grass, 0.5f, Vector3(), 4, Gait::WALK);
    effects->OnHoofDown(Grass, Grass, 0.5f, Vector3(), -1, Gait::WALK);
    const auto played = PlayedSince(mark);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, "v2");
    EXPECT_EQ(played[1].first, "g2");
}

TEST_F(HoofTest, OnlyTheHeadWindOfTheGaitBlows)
{
    for (int gait = 0; gait < Effects::GaitCount; ++gait) {
        ParticleSystem& wind = effects->GetHeadWind(gait);
        wind.SetMaxParticles(64);
        // At 100 a second, the ten updates of 0.02 s below make up to about 20 particles, well
        // within the room for 64.
        wind.SetEmissionRate(100.0f);
        wind.Init();
    }
    for (int i = 0; i < 10; ++i)
        effects->Update(Matrix4::Translation(Vector3(5.0f, 0.0f, 0.0f)), Gait::CANTER, 0.02f);
    EXPECT_GT(effects->GetHeadWind(2).GetLiveCount(), 0);
    // The wind is moved to the matrix passed to the update, so it travels with the horse.
    EXPECT_EQ(effects->GetHeadWind(2).GetTransform()->GetTranslation().x, 5.0f);
    for (int gait : { 0, 1, 3 })
        EXPECT_EQ(effects->GetHeadWind(gait).GetLiveCount(), 0) << gait;
    // One update of 0.02 s is enough for about two particles. The walk's wind had none until now,
    // as the loop above has just checked.
    effects->Update(Matrix4(), Gait::QUICK_START, 0.02f);
    EXPECT_GT(effects->GetHeadWind(0).GetLiveCount(), 0) << "every state that is no gait blows the walk's";
}

TEST_F(HoofTest, TheEffectsAreNamedInTheCastAndLeaveItWithTheHorse)
{
    EXPECT_EQ(cast->GetMemberCount(), Effects::EffectCount + Effects::GaitCount);
    // A name is built from the ground and then the gait. Comparing addresses shows that each name
    // leads to the very object the getter returns, so a shifted table would be noticed.
    EXPECT_EQ(cast->FindNamed("MovementEffect|Undefined|Walk"), &effects->GetEffect(0, 0));
    EXPECT_EQ(cast->FindNamed("MovementEffect|Water2|Gallop"), &effects->GetEffect(Water2, 3));
    EXPECT_EQ(cast->FindNamed("MovementEffect|Mud|Canter"), &effects->GetEffect(3, 2));
    EXPECT_EQ(cast->FindNamed("MovementEffect|HeadWind|Trot"), &effects->GetHeadWind(1));
    effects.reset();
    EXPECT_EQ(cast->GetMemberCount(), 0);
}

TEST(MovementParticles, TheSoundListIsReadAtCommasAndTrimmedAndWrittenJoined)
{
    MovementParticle effect;
    QueuedSerializer settings;
    // The tab and the line break stand around the commas on purpose: the trimming has to cover
    // more than spaces.
    settings.strings["soundEffects"] = { " hoofA,\thoofB ,\nhoofC" };
    settings.floats["emitDuration"] = { 0.2f };
    effect.Serialize(settings, "MovementEffect|Grass|Walk");
    EXPECT_EQ(effect.soundEffects, (std::vector<String> { "hoofA", "hoofB", "hoofC" }));
    EXPECT_EQ(effect.emitDuration, 0.2f);
    // The settings hold no such value, so the default stays.
    EXPECT_EQ(effect.particlesPerSecond, 60.0f);
    EXPECT_NE(WriteSettings(effect, "MovementEffect|Grass|Walk").find("hoofA, hoofB, hoofC"), std::string::npos);
}

} // namespace
