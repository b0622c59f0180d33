// Footsteps: which event a step plays by kind, foot and ground, how loud and
// where it is heard, when a foot counts as coming down, what the settings
// lists read as, and that a deleted model is never watched again. No sound
// event is loaded, so each step the effects play shows as the sound
// engine's "voice is missing: <name>".
#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/GameModel.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Support/ConsoleCapture.h"
#include "Support/QueuedSerializer.h"
#include "tests/Game/Data/SettingsText.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

namespace {

using Effects = CourtyardMovementEffects;

// The names a play asked the sound engine for, in order.
std::vector<std::string> Played(ConsoleCapture& console)
{
    // Collects whatever follows each marker up to the line's end. Repeats are kept, so a step that
    // played twice shows as two entries.
    std::vector<std::string> names;
    const std::string& text = console.Text();
    const std::string marker = "voice is missing: ";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const size_t start = at + marker.size();
        // Without a line end, find gives npos, and npos minus start is a count past the end of the
        // text, which substr cuts to what is left.
        names.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return names;
}

// Reads the sound lists: key ("Horse Grass") -> value as written in a file.
void ReadLists(const std::map<std::string, std::string>& lists, float maxDistance = 12.0f)
{
    // Keys absent from lists are not put into the settings, and such a list keeps its old entries.
    // Tests therefore count on the Clear in SetUp for empty lists to start from.
    QueuedSerializer settings;
    // Written on every read, so a test that names no distance hears steps up to 12 units away.
    settings.floats["Max Distance"] = { maxDistance };
    for (const auto& [key, value] : lists)
        settings.strings[key] = { value };
    Effects::Instance()->Serialize(settings, "MovementEffects");
}

GroundInfo Ground(int first, int second, float alpha)
{
    // The tint's alpha chooses between the two types: below a half the first counts, from a half
    // on the second.
    GroundInfo ground;
    ground.groundType1 = first;
    ground.groundType2 = second;
    ground.tint.a = alpha;
    return ground;
}

// The effects are one shared instance that outlives each test, so every test clears them before
// and after itself.
class MovementEffectsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clear also drops the listener, so it has to come before SetListener; the other way round
        // no step would be heard.
        effects->Clear();
        effects->SetListener(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -5.0f));
    }
    void TearDown() override { effects->Clear(); }

    Effects* effects = Effects::Instance();
};

TEST_F(MovementEffectsTest, AHorseListIsReadInGroupsOfFourAndOneGroupIsPickedPerStep)
{
    // Eight entries make two groups, 0 to 3 and 4 to 7; the hoof number is the place within the
    // group.
    ReadLists({ { "Horse Grass", "g0, g1, g2, g3, g4, g5, g6, g7" }, { "Horse Dirt", "d0, d1, d2, d3, d4, d5" } });
    // Alpha 0 keeps to type 1, the grass list, although the second type, dirt, has sounds of its
    // own that would show up as "d" names.
    const GroundInfo grass = Ground(1, 2, 0.0f);
    for (int foot = 0; foot < 4; ++foot) {
        std::set<std::string> heard;
        // Seeding makes the random picks the same on every run. Over sixteen seeds both groups
        // have to turn up, and nothing else.
        for (int seed = 0; seed < 16; ++seed) {
            SetSeed(seed);
            ConsoleCapture console;
            effects->PlayFootstep(Effects::HorseWalker, Vector3(1.0f, 0.0f, 0.0f), foot, grass);
            for (const std::string& name : Played(console))
                heard.insert(name);
        }
        // Hoof 1, for instance, may play g1 or g5: the group's start, 0 or 4, plus the hoof.
        const std::set<std::string> expected = { "g" + std::to_string(foot), "g" + std::to_string(foot + 4) };
        EXPECT_EQ(heard, expected) << "hoof " << foot;
    }
    // Six entries hold one whole group: hoof 3 plays entry 3.
    ConsoleCapture console;
    // Were d4 and d5 counted as a second group, hoof 3 could ask for entry 7 of six. With one
    // group there is nothing to pick, so no seed is set.
    effects->PlayFootstep(Effects::HorseWalker, Vector3(1.0f, 0.0f, 0.0f), 3, Ground(2, 0, 0.0f));
    EXPECT_EQ(Played(console), std::vector<std::string> { "d3" });
}

TEST_F(MovementEffectsTest, AFootPlaysItsEntryOfTheGroundUnderIt)
{
    // Avatar lists are not grouped: foot 0 plays the first entry and foot 1 the second, so "spare"
    // is not among the expected names. The horse list is one group in which just the first hoof
    // has a name.
    ReadLists({ { "Avatar Grass", "right, left, spare" }, { "Avatar Dirt", "dirtRight, dirtLeft" },
        { "Avatar Undefined", "none0, none1" }, { "Avatar Water2", "deep0, deep1" }, { "Horse Grass", "hoof, , , " } });
    struct Case
    {
        Effects::WalkerKind kind;
        int foot;
        GroundInfo ground;
        std::vector<std::string> played;
    };
    // Type 0 reads the Undefined list, 1 Grass, 2 Dirt and 8, the last, Water2; so 42 ends at
    // Water2 and -5 at Undefined. Type 3 was given no list here. A person shares the avatar's
    // lists.
    const Case cases[] = {
        { Effects::AvatarWalker, 1, Ground(1, 2, 0.0f), { "left" } },
        { Effects::AvatarWalker, 0, Ground(1, 2, 0.0f), { "right" } },
        { Effects::PersonWalker, 1, Ground(1, 2, 0.0f), { "left" } },
        // An alpha of a half picks the second ground type.
        { Effects::AvatarWalker, 0, Ground(1, 2, 0.5f), { "dirtRight" } },
        { Effects::AvatarWalker, 0, Ground(1, 2, 0.49f), { "right" } },
        // Level data out of range takes the nearest list.
        { Effects::AvatarWalker, 1, Ground(42, 0, 0.0f), { "deep1" } },
        { Effects::AvatarWalker, 1, Ground(-5, 0, 0.0f), { "none1" } },
        // An empty entry, an empty list and an unknown kind play nothing.
        { Effects::HorseWalker, 2, Ground(1, 0, 0.0f), {} },
        { Effects::HorseWalker, 0, Ground(3, 0, 0.0f), {} },
        { Effects::WalkerKind(7), 0, Ground(1, 0, 0.0f), {} },
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the names compared come from this one step.
        ConsoleCapture console;
        effects->PlayFootstep(c.kind, Vector3(1.0f, 0.0f, 0.0f), c.foot, c.ground);
        EXPECT_EQ(Played(console), c.played) << c.kind << " foot " << c.foot << " type " << c.ground.groundType1;
    }
}

TEST_F(MovementEffectsTest, VolumeFallsToNothingAtTheMaxDistanceAndPanFollowsTheSide)
{
    // No sounds are needed here: HearAt works from the listener and the max distance of 12 alone.
    ReadLists({});
    struct Case
    {
        Vector3 position;
        // A centred sound keeps its volume but gets pan 0, wherever it is.
        bool centred;
        bool heard;
        float volume;
        float pan;
    };
    // The camera is behind the listener, looking along +z: +x is on the
    // right of the screen, and pan -1 is full left.
    const Case cases[] = {
        { Vector3(0.0f, 0.0f, 0.0f), false, true, 1.0f, 0.0f },
        { Vector3(0.0f, 0.0f, 6.0f), false, true, 0.5f, 0.0f },
        { Vector3(3.0f, 0.0f, 0.0f), false, true, 0.75f, 0.5f },
        { Vector3(-3.0f, 0.0f, 0.0f), false, true, 0.75f, -0.5f },
        { Vector3(-3.0f, 0.0f, 0.0f), true, true, 0.75f, 0.0f },
        { Vector3(12.0f, 0.0f, 0.0f), false, true, 0.0f, 0.5f },
        { Vector3(12.5f, 0.0f, 0.0f), false, false, 0.0f, 0.0f },
    };
    for (const Case& c : cases) {
        // No case expects -1 for either value, so a field that HearAt left unwritten would show.
        Effects::Hearing hearing { -1.0f, -1.0f };
        ASSERT_EQ(effects->HearAt(c.position, c.centred, hearing), c.heard) << c.position.x << " " << c.position.z;
        if (!c.heard)
            continue;
        EXPECT_FLOAT_EQ(hearing.volume, c.volume) << c.position.x << " " << c.position.z;
        EXPECT_NEAR(hearing.pan, c.pan, 1e-6f) << c.position.x << " " << c.position.z;
    }

    // Nothing is heard between Clear and the next listener.
    effects->Clear();
    Effects::Hearing hearing {};
    EXPECT_FALSE(effects->HearAt(Vector3(1.0f, 0.0f, 0.0f), false, hearing));
    // ResetListener alone brings hearing back, without a SetListener; just the fact of being heard
    // is checked, not the volume or pan.
    effects->ResetListener();
    EXPECT_TRUE(effects->HearAt(Vector3(1.0f, 0.0f, 0.0f), false, hearing));
}

TEST_F(MovementEffectsTest, AMaxDistanceOfNothingIsRaisedSoAStepUnderfootIsStillAVolume)
{
    // With a range of 0, a step at the listener would divide 0 by 0 for its volume. Zero and
    // negative readings are both raised to MinMaxDistance, and the console names the setting.
    for (float read : { 0.0f, -4.0f }) {
        ConsoleCapture console;
        ReadLists({}, read);
        EXPECT_EQ(effects->GetMaxDistance(), Effects::MinMaxDistance) << read;
        EXPECT_TRUE(console.Contains("Max Distance")) << read;
        Effects::Hearing hearing {};
        ASSERT_TRUE(effects->HearAt(Vector3(0.0f, 0.0f, 0.0f), false, hearing));
        // Distance 0 gives exactly 1, so the compare can be exact; a volume that is not a number
        // would fail it.
        EXPECT_EQ(hearing.volume, 1.0f);
        EXPECT_EQ(hearing.pan, 0.0f);
    }
}

TEST_F(MovementEffectsTest, ListsSplitAtEveryCommaAndAreWrittenBackJoined)
{
    // Spaces, tabs and line ends around a name are trimmed. An empty text reads as an empty list,
    // not as a list of one empty name.
    ReadLists({ { "Horse Grass", " a,\tb ,c\n" }, { "Avatar Water2", "x,,y" }, { "Avatar Stone", "" } });
    EXPECT_EQ(effects->GetHorseSounds(1), (Effects::SoundList { "a", "b", "c" }));
    // The empty entry keeps its place because the foot is an index into the list: dropping it
    // would move "y" from 2 to 1.
    EXPECT_EQ(effects->GetAvatarSounds(8), (Effects::SoundList { "x", "", "y" }));
    EXPECT_TRUE(effects->GetAvatarSounds(4).empty());
    EXPECT_TRUE(effects->GetHorseSounds(0).empty()) << "a key the settings lack keeps its list";

    // Writing joins with a comma and a space, so "x,,y" comes back as "x, , y", which splits into
    // the same three entries.
    const std::string text = WriteSettings(*effects, "MovementEffects");
    EXPECT_NE(text.find("Horse Grass"), std::string::npos) << text;
    EXPECT_NE(text.find("a, b, c"), std::string::npos) << text;
    EXPECT_NE(text.find("x, , y"), std::string::npos) << text;

    effects->Clear();
    for (int type = 0; type < Effects::GroundTypeCount; ++type)
        EXPECT_TRUE(effects->GetHorseSounds(type).empty() && effects->GetAvatarSounds(type).empty()) << type;
}

// A walker with every foot bone the effects look for, all standing lifted;
// its "strider_step" (1 s) puts the right front hoof down (y 0) and the
// left ball of the foot forward (z 0.5) half way through.
class WalkingTest : public SinewTest
{
protected:
    void SetUp() override
    {
        SinewTest::SetUp();
        // What is written under "common" is loaded through "<CP>", so both files must be written
        // before the Load calls below.
        folder.Write("common/models/strider/strider.sn2", StriderBytes());
        folder.Write("common/animations/strider_step.sn2", StepBytes());
        ASSERT_NE(Load("<CP>/models/strider/strider.sn2"), nullptr);
        ASSERT_NE(Load("<CP>/animations/strider_step.sn2"), nullptr);
        // Cleared before the listener and the lists are set, since Clear empties both.
        effects->Clear();
        effects->SetListener(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -5.0f));
        ReadLists({ { "Horse Grass", "hoofR, hoofL, heelR, heelL" }, { "Avatar Grass", "footR, footL" } });
    }
    void TearDown() override
    {
        effects->Clear();
        SinewTest::TearDown();
    }

    std::unique_ptr<GameModel> NewStrider(const Vector3& at)
    {
        // The caller owns the model. Both ground types are grass, so the tint's alpha makes no
        // difference, and the step repeats so that a second stride can be heard.
        auto strider = std::make_unique<GameModel>(scene->FindModelTemplate("Strider")->Instantiate());
        strider->SetTransform(Matrix4::Translation(at));
        strider->GetGround() = Ground(1, 1, 0.0f);
        strider->PlayAnimation("strider_step", true, 1.0f);
        return strider;
    }

    // The models step on by dt, then the effects listen.
    std::vector<std::string> Walk(const std::vector<GameModel*>& models, int frames, float dt = 0.25f)
    {
        // At the default 0.25 s a stride takes four frames, and its second frame lands on the
        // half-way pose. The effects must run after the models, or they would judge the pose of
        // the frame before.
        ConsoleCapture console;
        for (int i = 0; i < frames; ++i) {
            for (GameModel* model : models)
                model->Update(dt);
            effects->Update(dt);
        }
        return Played(console);
    }

    Effects* effects = Effects::Instance();

private:
    static Kit::Rig StriderRig()
    {
        Kit::Rig rig("Strider");
        // All six stand 0.5 up, the height that the clip's -0.5 key takes away again. A horse is
        // watched by four of them, an avatar by the last two.
        for (const char* foot : { "bjToe1_R", "bjToe1_L", "bjBall_R", "bjBall_L", "bjRightBall_r", "bjLeftBall_r" })
            rig.Add(foot, "Strider", Vector3(0.0f, 0.5f, 0.0f));
        return rig;
    }
    static std::string StriderBytes()
    {
        Kit::ModelFile file("strider.scene");
        // The mesh and the model both take the rig that AddRig returned, the one held by the file.
        const Kit::Rig& rig = file.AddRig(StriderRig());
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
        file.AddModel(rig, { file.AddMesh("Body", body, { file.Material("Coat") }, rig) });
        return file.Bytes();
    }
    static std::string StepBytes()
    {
        // The toe goes from 0.5 to 0 at half time and back by the end. The left ball keeps its
        // height and just reaches forward, which is what sounds for an avatar.
        Kit::Clip step("step", 1.0f);
        step.Key("bjToe1_R", 0.0f, {}).Key("bjToe1_R", 0.5f, { {}, Vector3(0.0f, -0.5f, 0.0f) });
        step.Key("bjToe1_R", 1.0f, {});
        step.Key("bjLeftBall_r", 0.0f, {}).Key("bjLeftBall_r", 0.5f, { {}, Vector3(0.0f, 0.0f, 0.5f) });
        step.Key("bjLeftBall_r", 1.0f, {});
        Kit::ModelFile file("step.anim");
        file.AddAnimation(step, StriderRig(), "Strider");
        return file.Bytes();
    }
};

TEST_F(WalkingTest, AFootSoundsOnceWhenItComesDownAndNeverInTheFirstFrame)
{
    std::unique_ptr<GameModel> horse = NewStrider(Vector3(2.0f, 0.0f, 0.0f));
    std::unique_ptr<GameModel> avatar = NewStrider(Vector3(0.0f, 0.0f, 1.0f));
    // Both models run the same clip, so the kind alone decides which bones are watched and which
    // list is read. Walkers are served in the order added, hence "hoofR" before "footL" below.
    effects->AddWalker(horse.get(), Effects::HorseWalker);
    effects->AddWalker(avatar.get(), Effects::AvatarWalker);
    // An avatar has two feet; the slots it does not use hold -1.
    EXPECT_EQ(effects->GetWalker(1).footBones[2], -1);
    EXPECT_EQ(Walk({ horse.get(), avatar.get() }, 1), std::vector<std::string> {}) << "0.25 s: every foot lifted";
    EXPECT_EQ(Walk({ horse.get(), avatar.get() }, 1), (std::vector<std::string> { "hoofR", "footL" })) << "0.5 s";
    EXPECT_EQ(Walk({ horse.get(), avatar.get() }, 1), std::vector<std::string> {}) << "0.75 s: still down, or up";
    // Three frames reach 1.0, 1.25 and 1.5 s, and just the last has the feet down again.
    EXPECT_EQ(Walk({ horse.get(), avatar.get() }, 3), (std::vector<std::string> { "hoofR", "footL" }))
        << "the next stride";
}

TEST_F(WalkingTest, AWalkerBeyondTheMaxDistanceIsNotWatchedAndADeletedModelLeaves)
{
    // 30 units away is beyond the range of 12, so its hoof comes down unheard although it runs the
    // same clip.
    std::unique_ptr<GameModel> far = NewStrider(Vector3(30.0f, 0.0f, 0.0f));
    std::unique_ptr<GameModel> replaced = NewStrider(Vector3(1.0f, 0.0f, 0.0f));
    effects->AddWalker(far.get(), Effects::HorseWalker);
    effects->AddWalker(replaced.get(), Effects::HorseWalker);
    // A kind the effects do not know has no feet to watch.
    effects->AddWalker(replaced.get(), Effects::WalkerKind(7));
    EXPECT_EQ(effects->GetWalker(2).footBones, (std::array<int, 4> { -1, -1, -1, -1 }));
    EXPECT_EQ(Walk({ far.get(), replaced.get() }, 2), std::vector<std::string> { "hoofR" });

    replaced.reset();
    // The replaced model stood in two of the three entries, as a horse and as kind 7; deleting it
    // takes out both.
    ASSERT_EQ(effects->GetWalkerCount(), 1);
    EXPECT_EQ(effects->GetWalker(0).model, far.get());
    effects->RemoveWalker(far.get());
    EXPECT_EQ(effects->GetWalkerCount(), 0);
}

} // namespace
