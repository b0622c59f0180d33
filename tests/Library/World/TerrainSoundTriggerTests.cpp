// A sound trigger: it plays while the avatar stands in its sphere, once per
// entry or again after a pause, louder towards its middle and panned to
// the side it lies on.
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Platform/Sound/NullSoundDevice.h"
#include "Library/World/TerrainSoundTrigger.h"
#include "Support/QueuedSerializer.h"
#include "tests/Library/Audio/SoundFiles.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The avatar as the triggers see it: a place and a heading.
class Avatar : public IPositionable
{
public:
    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override { transform = m; }
    void MoveTo(const Vector3& p, float turnY = 0.0f)
    {
        transform = Matrix4::RotationY(turnY);
        transform.SetTranslation(p.x, p.y, p.z);
    }

    Matrix4 transform;
};

class TerrainSoundTriggerTest : public TerrainTest
{
protected:
    static constexpr int Rate = 22050;

    void SetUp() override
    {
        TerrainTest::SetUp();
        // The volume: "Trigger_Sphere", radius 1, scaled by the element.
        ArchetypeModel sphere(TerrainSoundTrigger::VolumeArchetype);
        sphere.Bone("COL_Sphere", Vector3()).Float("RADIUS", 1.0f);
        Save(sphere, TerrainSoundTrigger::VolumeArchetype);
        // "brook": a tenth of a second of tone.
        SoundFiles::Wav wav;
        wav.rate = Rate;
        wav.data = SoundFiles::PcmBytes(SoundFiles::Tone(Rate / 10, 1, Rate, 440.0f, 0.5f), 16);
        folder.Write("common/brook.wav", SoundFiles::WavBytes(wav));
        folder.Write("common/Sfx/Yard.txt", "\"brook\" \"<CP>\\brook.wav\"\n");
        SetSeed(3);
        Quiet([] {
            SoundEngine::Instance()->Init();
            SampleManager::Instance()->UseDevice(std::make_unique<Snd::NullSoundDevice>(Rate));
            SampleManager::Instance()->Init(nullptr);
            AudioRegistry::Instance()->LoadAudioGroup("Yard", "<CP>\\settings\\yard.txt", 0);
        });
    }

    void TearDown() override
    {
        trigger.reset();
        Quiet([] {
            AudioRegistry::Instance()->Shutdown();
            SoundEngine::Instance()->Shutdown();
            SampleManager::Instance()->Shutdown();
        });
        TerrainTest::TearDown();
    }

    // A trigger of scale 20 at the origin playing "brook", read with these
    // settings.
    TerrainSoundTrigger& Make(bool playOnce, float minAgain, float maxAgain, bool avatarView = true)
    {
        QueuedSerializer settings;
        settings.vectors["Scaling"] = { Vector3(20.0f, 20.0f, 20.0f) };
        settings.strings["Archetype"] = { TerrainSoundTrigger::VolumeArchetype };
        settings.strings["Sound"] = { "brook" };
        settings.floats["RadiusFull"] = { 1.0f };
        settings.floats["MinPlayAgainTime"] = { minAgain };
        settings.floats["MaxPlayAgainTime"] = { maxAgain };
        settings.bools["PlayOnce"] = { playOnce };
        settings.bools["AvatarView"] = { avatarView };
        Quiet([&] {
            trigger = std::make_unique<TerrainSoundTrigger>();
            trigger->Serialize(settings, "Brook");
        });
        return *trigger;
    }

    // One frame of dt seconds: the triggers, then the sound.
    void Frame(float dt)
    {
        manager->UpdateTriggers(dt, &avatar);
        SoundEngine::Instance()->Update(dt);
        static_cast<Snd::NullSoundDevice&>(*SampleManager::Instance()->GetDevice()).Mix(int(dt * Rate));
    }

    bool Playing() const { return trigger->GetVoice() != nullptr && trigger->GetVoice()->IsPlaying(); }

    // The times, counted from the first frame, at which the sound started.
    std::vector<float> Starts(float seconds, float dt)
    {
        std::vector<float> starts;
        bool was = false;
        for (float time = 0.0f; time < seconds; time += dt) {
            Frame(dt);
            if (Playing() && !was)
                starts.push_back(time);
            was = Playing();
        }
        return starts;
    }

    std::unique_ptr<TerrainSoundTrigger> trigger;
    Avatar avatar;
};

TEST_F(TerrainSoundTriggerTest, PlayOncePlaysOncePerEntry)
{
    TerrainSoundTrigger& brook = Make(true, 0.0f, 0.0f);
    EXPECT_TRUE(brook.IsTrigger());
    avatar.MoveTo(Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Starts(3.0f, 0.05f).size(), 1u) << "the tenth of a second ended long ago";

    avatar.MoveTo(Vector3(40.0f, 0.0f, 0.0f));
    Frame(0.05f);
    EXPECT_EQ(brook.GetVoice(), nullptr) << "leaving releases the voice";
    avatar.MoveTo(Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Starts(1.0f, 0.05f).size(), 1u) << "entering again plays it again";
}

TEST_F(TerrainSoundTriggerTest, WithoutPlayOnceTheSoundRestartsFiveToTenSecondsAfterItEnded)
{
    Make(false, 5.0f, 10.0f);
    avatar.MoveTo(Vector3(2.0f, 0.0f, 0.0f));
    const float dt = 0.05f;
    const std::vector<float> starts = Starts(60.0f, dt);
    ASSERT_GE(starts.size(), 4u);
    EXPECT_LT(starts[0], 2.0f * dt) << "the first entry plays at once";
    for (size_t i = 1; i < starts.size(); ++i) {
        // The tone lasts a tenth of a second; a frame either way for when
        // the engine notices.
        const float pause = starts[i] - starts[i - 1] - 0.1f;
        EXPECT_GE(pause, 5.0f - 2.0f * dt) << i;
        EXPECT_LE(pause, 10.0f + 2.0f * dt) << i;
    }
}

TEST_F(TerrainSoundTriggerTest, TheVolumeFallsLinearlyFromTheFullRadiusToAQuarterOfTheScale)
{
    TerrainSoundTrigger& brook = Make(false, 5.0f, 10.0f);
    // Full within 1, silent at 20 x 0.25 = 5.
    const struct
    {
        float distance;
        float volume;
    } cases[] = { { 0.0f, 1.0f }, { 1.0f, 1.0f }, { 2.0f, 0.75f }, { 3.0f, 0.5f }, { 5.0f, 0.0f }, { 8.0f, 0.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR(brook.ComputeVolume(c.distance), c.volume, 1e-5f) << c.distance;

    avatar.MoveTo(Vector3(0.0f, 0.0f, 3.0f));
    Frame(0.05f);
    Frame(0.05f);
    ASSERT_NE(brook.GetVoice(), nullptr);
    EXPECT_NEAR(brook.GetVoice()->GetVolumeFactor(), 0.5f, 1e-5f) << "set on the voice each frame";

    // Where the full radius meets the silent one there is no slope.
    brook.SetScale(Vector3(4.02f, 4.02f, 4.02f));
    EXPECT_EQ(brook.ComputeVolume(1.003f), 0.0f);
}

TEST_F(TerrainSoundTriggerTest, ThePanTellsOnWhichSideOfTheAvatarTheSoundLies)
{
    TerrainSoundTrigger& brook = Make(false, 5.0f, 10.0f);
    const float Pi = 3.14159265f;
    const struct
    {
        Vector3 at;
        float turnY;
        float pan;
    } cases[] = {
        { Vector3(3.0f, 0.0f, 0.0f), 0.0f, -1.0f }, // the trigger on the avatar's left
        { Vector3(3.0f, 0.0f, 0.0f), Pi, 1.0f }, // turned round: on its right
        { Vector3(0.0f, 0.0f, 3.0f), 0.0f, 0.0f }, // straight behind
        { Vector3(0.005f, 0.0f, 0.0f), 0.0f, 0.0f }, // too close to have a side
    };
    for (const auto& c : cases) {
        avatar.MoveTo(c.at, c.turnY);
        manager->UpdateTriggers(0.05f, &avatar);
        const float distance = std::sqrt(brook.GetDistanceSquared());
        EXPECT_NEAR(brook.ComputePan(distance), c.pan, 1e-4f) << c.at.x << " " << c.at.z << " " << c.turnY;
    }
}

} // namespace
